// SPDX-License-Identifier: MIT
// Components of one kind made one after another lie side by side, freed
// blocks are reused, and no two live components ever share memory, from any
// number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/ComponentPool.hpp"

using namespace engine;

namespace {

// A size no other component has, so blocks freed by earlier tests in the
// same process never come back here first.
struct Small : Behaviour {
    char odd[700] = {};
};
struct Huge : Behaviour {
    char payload[4096] = {};
};

}  // namespace

TEST(ComponentPool, OneKindSitsSideBySideAndFreedBlocksAreReused) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitiser takes every allocation itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitiser takes every allocation itself";
#endif
#endif
    std::vector<std::unique_ptr<Component>> made;
    for (int i = 0; i < 64; ++i) made.push_back(std::make_unique<Small>());
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < made.size(); ++i)
        adjacent += reinterpret_cast<std::uintptr_t>(made[i].get()) -
                        reinterpret_cast<std::uintptr_t>(made[i - 1].get()) ==
                    (sizeof(Small) + ComponentPool::kGranule - 1) / ComponentPool::kGranule *
                        ComponentPool::kGranule;
    EXPECT_GE(adjacent, made.size() - 2);  // a new slab may start once
    Component* freed = made[10].get();
    made[10].reset();
    auto again = std::make_unique<Small>();
    EXPECT_EQ(again.get(), freed);
    auto big = std::make_unique<Huge>();  // larger than any pool: the ordinary allocator
    big->payload[4095] = 1;
    EXPECT_EQ(big->payload[4095], 1);
}

TEST(ComponentPool, ThreadsNeverGetTheSameBlock) {
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::vector<void*>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&got, t] {
            for (int i = 0; i < kEach; ++i) {
                got[static_cast<std::size_t>(t)].push_back(ComponentPool::allocate(48));
                if (i % 3 == 0) {
                    ComponentPool::release(got[static_cast<std::size_t>(t)].back(), 48);
                    got[static_cast<std::size_t>(t)].pop_back();
                }
            }
        });
    for (auto& th : threads) th.join();
    std::set<void*> all;
    std::size_t count = 0;
    for (auto& v : got) {
        count += v.size();
        all.insert(v.begin(), v.end());
    }
    EXPECT_EQ(all.size(), count);
    for (auto& v : got)
        for (void* p : v) ComponentPool::release(p, 48);
}
