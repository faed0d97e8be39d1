// SPDX-License-Identifier: MIT
// Stored bindings read back: what stands is kept, a bad value leaves its
// action's default, and a set with two actions on one key goes back to the
// defaults for that device.
#include <gtest/gtest.h>

#include <functional>

#include "engine/prefs/PrefStore.hpp"
#include "level/PrefKeys.hpp"
#include "player/InputBindings.hpp"

using namespace treadfire;
using engine::Key;
using engine::PadButton;

// Writes raw ints into a PrefStore, loads InputBindings from it and compares the result with an
// expected set, which starts from the defaults and is changed through the setters. The first test
// runs a table of stored values, with a new store for each case so that nothing carries over. The
// second goes the whole way round: it changes bindings, saves them and loads them again.
TEST(InputBindingsTest, StoredBindingsLoadWithBadValuesFallingBack) {
    struct Case {
        const char* name;
        std::function<void(engine::PrefStore&)> store;
        std::function<void(InputBindings&)> expect;  // applied to the defaults
    };
    // Returns a closure, so a table row can name its value before its store exists. Capturing by
    // copy keeps the action and value after this call returns.
    auto set = [](Action a, auto value, bool pad = false) {
        return [=](engine::PrefStore& s) {
            const auto name = InputBindings::name(a);
            s.set_int(pad ? keys::bind_pad(name) : keys::bind_key(name), static_cast<int>(value));
        };
    };
    const Case cases[] = {
        {"nothing stored", [](engine::PrefStore&) {}, [](InputBindings&) {}},
        {"a swap stands",
         [&](engine::PrefStore& s) {
             set(Action::DriveUp, Key::Space)(s);
             set(Action::Fire, Key::W)(s);
         },
         [](InputBindings& b) {
             // A key held by another action is refused, so the swap needs a spare: Fire moves to
             // F, which frees Space for DriveUp, which in turn frees W for Fire.
             b.set_key(Action::Fire, Key::F);
             b.set_key(Action::DriveUp, Key::Space);
             b.set_key(Action::Fire, Key::W);
         }},
        {"no such key", set(Action::Fire, 500), [](InputBindings&) {}},
        {"a fixed key", set(Action::Fire, Key::Escape), [](InputBindings&) {}},
        {"a float where an int belongs",
         [](engine::PrefStore& s) { s.set_float(keys::bind_key("fire"), 9.0f); },
         [](InputBindings&) {}},
        {"no such pad button", set(Action::Fire, -3, true), [](InputBindings&) {}},
        {"a clash of keys keeps the pad buttons",
         [&](engine::PrefStore& s) {
             set(Action::DriveUp, Key::Q)(s);  // turret left's
             set(Action::Fire, PadButton::B, true)(s);
         },
         [](InputBindings& b) { b.set_pad(Action::Fire, PadButton::B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PrefStore store{""};
        c.store(store);
        InputBindings want;
        c.expect(want);
        EXPECT_EQ(InputBindings::load(store), want);
    }
}

TEST(InputBindingsTest, SavedBindingsReadBackTheSame) {
    InputBindings b;
    ASSERT_TRUE(b.set_key(Action::TurretLeft, Key::LeftShift).ok());
    ASSERT_TRUE(b.set_pad(Action::Pause, PadButton::Y).ok());
    // The refusal changes nothing, so the same call can be made twice: once for the reason, once
    // for the action that holds E.
    EXPECT_EQ(b.set_key(Action::Fire, Key::E).refusal, InputBindings::Refusal::Taken);
    EXPECT_EQ(b.set_key(Action::Fire, Key::E).other, Action::TurretRight);
    engine::PrefStore store{""};
    b.save(store);
    EXPECT_EQ(InputBindings::load(store), b);
}

// The second player's set lives beside the first's under its own keys: the
// arrows are its defaults and free to bind there, and the two sets never
// read each other's stored values.
TEST(InputBindingsTest, TheSecondPlayersSetIsKeptApartAndMayUseTheArrows) {
    InputBindings second = InputBindings::second_player();
    EXPECT_EQ(second.key(Action::DriveUp), Key::Up);
    EXPECT_EQ(second.key(Action::Fire), Key::Enter);
    EXPECT_EQ(InputBindings().set_key(Action::Fire, Key::Left).refusal,
              InputBindings::Refusal::Reserved);
    ASSERT_TRUE(second.set_key(Action::DriveUp, Key::I).ok());
    ASSERT_TRUE(second.set_key(Action::Fire, Key::Up).ok());
    EXPECT_EQ(second.set_key(Action::Pause, Key::Escape).refusal, InputBindings::Refusal::Reserved);

    engine::PrefStore store{""};
    second.save(store);
    EXPECT_EQ(InputBindings::load_second(store), second);
    EXPECT_EQ(InputBindings::load(store), InputBindings()) << "the first set is untouched";
    EXPECT_EQ(store.get_int("bind2_key_fire", 0), static_cast<int>(Key::Up));
}
