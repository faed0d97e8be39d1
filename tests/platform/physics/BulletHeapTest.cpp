// SPDX-License-Identifier: MIT
// Bullet's allocations: small ones packed by size, big or over-aligned ones
// and anything made before the heap took over freed as Bullet would.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/physics/BulletHeap.hpp"

using engine::detail::BulletHeap;

namespace {

bool aligned(const void* p, int alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(alignment) == 0;
}

TEST(BulletHeap, BlocksAreAlignedApartAndReused) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    // Small sizes on the packed path, the largest packed size, one past it,
    // and an alignment the packed path does not give.
    const Case cases[] = {{1, 16},    {16, 16},   {17, 16},   {56, 16}, {700, 16},
                          {1024, 16}, {1025, 16}, {4096, 16}, {64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes aligned to " << c.alignment);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 300; ++i) {  // past a page for the larger packed sizes
            auto* p = static_cast<unsigned char*>(BulletHeap::allocate(c.size, c.alignment));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(aligned(p, c.alignment));
            std::memset(p, i & 0xff, c.size);
            blocks.push_back(p);
        }
        for (int i = 0; i < 300; ++i)
            for (std::size_t b = 0; b < c.size; ++b)
                ASSERT_EQ(blocks[static_cast<std::size_t>(i)][b], i & 0xff) << "block " << i;
        // The packed path hands the block just freed back first.
        BulletHeap::release(blocks.back());
        void* again = BulletHeap::allocate(c.size, c.alignment);
        if (c.size <= 1024 && c.alignment <= 16) {
            EXPECT_EQ(again, blocks.back());
        }
        blocks.back() = static_cast<unsigned char*>(again);
        for (unsigned char* p : blocks) BulletHeap::release(p);
    }
    BulletHeap::release(nullptr);
}

TEST(BulletHeap, FreesWhatBulletsDefaultMade) {
    // Bullet's default layout: the malloc'd pointer just below the block.
    auto* real = static_cast<char*>(std::malloc(64 + sizeof(void*) + 15));
    ASSERT_NE(real, nullptr);
    const auto at = reinterpret_cast<std::uintptr_t>(real + sizeof(void*));
    auto* block = reinterpret_cast<char*>((at + 15) & ~std::uintptr_t{15});
    reinterpret_cast<void**>(block)[-1] = real;
    BulletHeap::release(block);  // a fault here shows under the sanitizers
}

}  // namespace
