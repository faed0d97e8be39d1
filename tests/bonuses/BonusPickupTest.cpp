// SPDX-License-Identifier: MIT
// Pickups: each kind's effect on the shared bars and flags, the label, the
// collector, removal, and the tank upgrade.
#include <gtest/gtest.h>

#include "../weapons/ArenaFixture.hpp"
#include "bonuses/Bonus_Scr.hpp"
#include "destruction/Brick.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/TextMesh.hpp"
#include "level/GameLayers.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"
#include "templates/BonusTemplates.hpp"
#include "templates/DestructibleTemplates.hpp"
#include "templates/PlayerTankTemplates.hpp"
#include "weapons/AirStrike.hpp"

using namespace treadfire;

namespace {

// Starts each test without the speed bonus and with the tank model index at 0, the two values an
// earlier pickup could have changed. The helpers spawn a pickup by kind and read back the label
// that rises when it is taken.
struct BonusPickupTest : arena::ArenaFixture {
    BonusPickupTest() {
        player_state().IsSpeedBonus = false;
        player_state().Current_status_tank = 0;
    }
    // The reference is good only while the pickup lives; it removes itself some time after being
    // taken, or when nobody takes it.
    Bonus_Scr& pickup(int kind, glm::vec3 at = {0, 0.5f, 0}) {
        auto& o = world.spawn(content::bonus_pickup_template(kind), at);
        return *o.get_component<Bonus_Scr>();
    }
    std::string rising_label() const {
        // Destroyed objects can still be in the list, so they are skipped; otherwise an old label
        // could be read for a new one.
        for (auto* o : world.all_objects())
            if (o->name() == "BonusText" && !o->destroyed())
                if (auto* t = o->get_component<engine::TextMesh>()) return t->text;
        return "<none>";
    }
};

struct EffectCase {
    const char* name;
    int kind;
    float life, armor;  // before
    float life_after, armor_after;
    bool armor_flag, speed_flag, stop_time;
    const char* label;
};

TEST_F(BonusPickupTest, EachKindAppliesItsEffectAndLabel) {
    // Energy adds 10 and shield adds 30, both capped at 30: 12 + 10 = 22, but 25 + 10 stops at 30;
    // -1 + 30 = 29, but 5 + 30 stops at 30. Gold and secrets leave both bars as they were.
    const EffectCase cases[] = {
        {"energy+ capped at 30", 2, 25, 0, 30, 0, false, false, false, "[ ENERGY+ ]"},
        {"energy+ adds number", 2, 12, 0, 22, 0, false, false, false, "[ ENERGY+ ]"},
        {"shield from -1 gives 29", 10, 30, -1, 30, 29, true, false, false, "[ SHIELD ]"},
        {"shield from 5 caps at 30", 10, 30, 5, 30, 30, true, false, false, "[ SHIELD ]"},
        {"speed", 11, 30, 0, 30, 0, false, true, false, "[ SPEED ]"},
        {"stop time", 9, 30, 0, 30, 0, false, false, true, "[ STOP TIME ]"},
        {"gold shows its amount", 1, 20, 3, 20, 3, false, false, false, "[ GOLD ] + 5"},
        {"secrets does nothing", 0, 20, 3, 20, 3, false, false, false, "[ SECRETS ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world, so bars and flags are set afresh for each. Otherwise the
        // shield flag from one row would still be on in the next.
        player_state().ALL_LIFE_BAR = c.life;
        player_state().ALL_ARMOR_BAR = c.armor;
        player_state().IsArmorTank = false;
        player_state().IsSpeedBonus = false;
        gameplay->BonusStopTime = true;
        Bonus_Scr& b = pickup(c.kind);
        frame();
        b.Take();
        EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, c.life_after);
        EXPECT_FLOAT_EQ(player_state().ALL_ARMOR_BAR, c.armor_after);
        EXPECT_EQ(player_state().IsArmorTank, c.armor_flag);
        EXPECT_EQ(player_state().IsSpeedBonus, c.speed_flag);
        // The flag runs the other way round: it is true in normal play, and taking the stop-time
        // pickup makes it false.
        EXPECT_EQ(gameplay->BonusStopTime, !c.stop_time);
        EXPECT_EQ(rising_label(), c.label);
        seconds(3.5);  // pickup and label gone
        EXPECT_EQ(rising_label(), "<none>");
    }
}

TEST_F(BonusPickupTest, OnlyTheCollectorTakesItOnceAndUntakenItVanishesAt11s) {
    Bonus_Scr& b = pickup(11, {3, 0.5f, 0});
    // Both bodies get the same layer, shape and trigger setting and differ in their tag, so the
    // tag is what decides who collects.
    auto make_sensor = [&](const char* tag, glm::vec3 at) -> engine::GameObject& {
        auto& o = world.create(tag);
        o.set_tag(tag);
        o.set_layer(GameLayers::Player);
        o.transform().set_position(at);
        o.add_component<engine::SphereCollider>().set_trigger(true);
        return o;
    };
    auto& hull = make_sensor("Player", {0, 0.5f, 0});
    step(2);
    hull.transform().set_position({3, 0.5f, 0});  // the tank body itself does not collect
    step(3);
    EXPECT_FALSE(b.taken());
    auto& sensor = make_sensor("BonusTriggers", {3, 0.5f, 0});
    step(3);
    EXPECT_TRUE(b.taken());
    EXPECT_TRUE(player_state().IsSpeedBonus);
    // Only the box is hidden at once. The pickup object is still there, which is why a second
    // touch has to be tried below.
    EXPECT_FALSE(b.BoxR->active_self());
    // Moving out and back in makes a new contact with the pickup already taken.
    sensor.transform().set_position({10, 0.5f, 0});
    step(2);
    sensor.transform().set_position({3, 0.5f, 0});
    step(2);
    EXPECT_EQ(count_named("BonusText"), 1);  // not taken twice

    // The Ref turns false once the object is destroyed, so it can be tested after the pickup has
    // gone. The two waits bracket the limit: still there at 10.8 s, gone by 11.2 s.
    engine::Ref<engine::GameObject> untaken = &pickup(2, {-5, 0.5f, 0}).game_object();
    seconds(10.8);
    EXPECT_TRUE(untaken);
    seconds(0.4);
    EXPECT_FALSE(untaken);
}

TEST_F(BonusPickupTest, UpgradeBringsModelZeroThenOneAndKeepsArmor) {
    auto& cam = world.create("Camera follow");
    auto& look = cam.add_component<LooK_AT_PLAYER>();
    engine::GameObject* tank = &world.spawn(content::player_tank_basic(), {0, 0.3f, 0});
    // The camera follows the tank it is given here, so the upgrade has to point it at the
    // replacement.
    look.Player = tank;
    frame(2);
    // Takes one upgrade and checks what holds whichever model arrives: life is refilled from 7 to
    // full, armor stays at 12 and the speed bonus stays on. It returns the new tank's name.
    auto take_upgrade = [&] {
        player_state().ALL_LIFE_BAR = 7;
        player_state().ALL_ARMOR_BAR = 12;
        player_state().IsSpeedBonus = true;
        // The pickup lies at height 0, so a tank that took over the pickup's height would fail the
        // check for 0.3 below.
        pickup(7, {4, 0, 4}).Take();
        frame(8);
        auto* t = world.find_object_of_type<TankController>();
        // Exactly one: the old tank must be gone and the new one in place.
        EXPECT_EQ(world.find_objects_of_type<TankController>().size(), 1u);
        EXPECT_FLOAT_EQ(player_state().ALL_LIFE_BAR, kFullBar);
        EXPECT_FLOAT_EQ(player_state().ALL_ARMOR_BAR, 12);
        EXPECT_TRUE(player_state().IsSpeedBonus);
        EXPECT_EQ(look.Player.get(), t ? &t->game_object() : nullptr);
        EXPECT_FLOAT_EQ(t->transform().position().y, 0.3f);  // the tank's own height
        return t ? t->game_object().name() : std::string("<none>");
    };
    // The index picks the model and then moves on, stopping at the last. From 0 it brings
    // PlayerTank and becomes 1; from 1 it brings PlayerTankUpgraded and stays 1.
    EXPECT_EQ(take_upgrade(), "PlayerTank");
    EXPECT_EQ(player_state().Current_status_tank, 1);
    EXPECT_EQ(take_upgrade(), "PlayerTankUpgraded");
    EXPECT_EQ(player_state().Current_status_tank, 1);
    player_state().Current_status_tank = 0;  // what a restart does
    EXPECT_EQ(take_upgrade(), "PlayerTank");
}

TEST_F(BonusPickupTest, UpgradeNeverTakesAWreckOrLeavesNoTank) {
    auto& tank = world.spawn(content::player_tank_basic(), {0, 0.3f, 0});
    frame(2);
    Bonus_Scr& b = pickup(7);
    b.Tanks_players.clear();  // no model to bring: the tank stays
    b.Take();
    frame(8);
    EXPECT_FALSE(tank.destroyed());
    // The wreck keeps its TankController, so a search by type still finds it; the upgrade must
    // leave that very one in place.
    tank.get_component<TankController>()->Explode();
    pickup(7).Take();
    frame(8);
    EXPECT_EQ(world.find_object_of_type<TankController>(), tank.get_component<TankController>());
}

TEST_F(BonusPickupTest, BrickPickupsLieStraightAboveTheBrickAndCanBeTaken) {
    // Crumble level bricks until one leaves a pickup: it comes turned to lie
    // flat, and its lift must still go up, not sideways.
    const glm::vec3 at{0.5f, 0.0f, 3.5f};
    const engine::Template brick = content::brick_wall_template(1, content::brick_bonus_list());
    Bonus_Scr* b = nullptr;
    // Whether a brick leaves a pickup is a matter of chance, so up to 100 are broken, and the loop
    // ends at the first find.
    for (int i = 0; i < 100 && !b; ++i) {
        world.spawn(brick, at).get_component<Brick>()->Add_Damage_Brick(1);
        frame();
        b = world.find_object_of_type<Bonus_Scr>();
    }
    ASSERT_NE(b, nullptr) << "no brick left a pickup";
    // Same x and z as the brick. A lift applied along the turned pickup's own axes would show up
    // as a sideways shift.
    const glm::vec3 lying{at.x, 0.5f + content::lifted_pickup_height, at.z};
    EXPECT_LT(glm::distance(b->transform().position(), lying), 1e-4f);
    frame(30);  // spinning keeps it in place
    EXPECT_LT(glm::distance(b->transform().position(), lying), 1e-4f);

    // A tank driving onto it takes it; the holder goes once it has gone.
    engine::Ref<engine::GameObject> holder = b->transform().parent()->game_object();
    world.spawn(content::player_tank_basic(), {at.x, 0.3f, at.z});
    frame(5);
    EXPECT_TRUE(b->taken());
    seconds(15);
    EXPECT_FALSE(holder);
}

TEST_F(BonusPickupTest, AirStrikeAndShellsSpawnTheirEffect) {
    pickup(8, {2, 0.5f, 3}).Take();
    frame();
    auto* strike = world.find_object_of_type<AirStrike>();
    ASSERT_NE(strike, nullptr);
    // No tank here: the bomber stays 25 over and beside the pickup.
    EXPECT_FLOAT_EQ(strike->yy, 25.5f);
    EXPECT_FLOAT_EQ(strike->transform().position().x, 27.0f);
    pickup(6).Take();
    frame();
    EXPECT_EQ(count_named("Bonus_Bullet"), 8);
}

TEST_F(BonusPickupTest, LabelsFollowTheLanguage) {
    struct Case {
        int language, kind;
        const char* label;
    };
    // The last row goes back to English, to show that a label follows the current setting and not
    // the first one used.
    for (const Case c :
         {Case{1, 11, "[ СКОРОСТЬ ]"}, Case{1, 1, "[ ЗОЛОТО ] + 5"}, Case{0, 11, "[ SPEED ]"}}) {
        SCOPED_TRACE(c.label);
        game_settings().PEREVOD = c.language;
        Bonus_Scr& b = pickup(c.kind);
        frame();
        EXPECT_EQ(b.TextBonus->text, c.label);  // on the ground
        b.Take();
        EXPECT_EQ(rising_label(), c.label);
        // Waits until this label has gone, so that the next row doesn't read it.
        seconds(3.5);
    }
    // The setting outlives this test's world, so it is put back by hand.
    game_settings().PEREVOD = 0;
    // The last argument is the language: 0 for English, 1 for Russian.
    EXPECT_EQ(Bonus_Scr::label_for(7, 0, 0), "[ UPGRADE ]");
    EXPECT_EQ(Bonus_Scr::label_for(7, 0, 1), "[ УЛУЧШЕНИЕ ]");
}

// Light label text carries a dark, nearly opaque rim, on the ground and as
// it rises: it has to read on snow and sand as well as on grass.
TEST_F(BonusPickupTest, LabelsAreRimmedInDarkOnTheGroundAndRising) {
    // Brightness as the eye weighs it, green most and blue least. Comparing this and not the hue
    // is what tells light text from a dark rim.
    auto luma = [](glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (int kind = 0; kind < bonus_kind_count; ++kind) {
        SCOPED_TRACE(kind);
        Bonus_Scr& b = pickup(kind);
        frame();
        const engine::TextMesh& ground = *b.TextBonus;
        EXPECT_GE(ground.outline.a, 0.8f);
        EXPECT_GE(ground.color.a, 1.0f);
        EXPECT_GT(luma(ground.color) - luma(ground.outline), 0.35f);
        b.Take();
        const engine::TextMesh* rising = nullptr;
        // Takes the last live label found; the wait at the end of each pass leaves only the
        // current one.
        for (auto* o : world.all_objects())
            if (o->name() == "BonusText" && !o->destroyed())
                rising = o->get_component<engine::TextMesh>();
        ASSERT_NE(rising, nullptr);
        EXPECT_EQ(rising->outline, ground.outline);
        EXPECT_EQ(rising->outline_width, ground.outline_width);
        seconds(3.5);
    }
}

// The language is application-wide: a test that played in Russian before this one
// must not leave the next arena speaking it.
TEST(ArenaFixtureTest, StartsInEnglishWhateverTheLastTestChose) {
    game_settings().PEREVOD = 1;
    {
        // A gtest fixture is abstract until TestBody is defined. Built directly like this it never
        // runs SetUp, so the language must be reset by the constructor.
        struct Fresh : arena::ArenaFixture {
            void TestBody() override {}
        } fresh;
        EXPECT_EQ(game_settings().PEREVOD, 0);
    }
    game_settings().PEREVOD = 0;
}

}  // namespace

TEST_F(BonusPickupTest, TheGroundLabelShowsOnlyNearTheTank) {
    auto& tank = world.spawn(content::player_tank_basic(), {0, 0.3f, 0});
    // The tank starts 1.5 from this pickup and about 6.1 from the other. After its move it is
    // about 4.6 from the first and 1 from the second, so the range at which labels show must lie
    // between 1.5 and 4.6.
    engine::TextMesh* near = pickup(10, {1.5f, 0.5f, 0}).TextBonus.get();
    engine::TextMesh* far = pickup(11, {6, 0.5f, 1}).TextBonus.get();
    ASSERT_TRUE(near && far);
    frame(21);  // the tank is looked up on the 20th frame
    EXPECT_TRUE(near->enabled());
    EXPECT_FALSE(far->enabled());
    tank.transform().set_position({6, 0.3f, 0});
    // One frame is enough this time, because the tank has already been found and only the distance
    // has changed.
    frame(1);
    EXPECT_FALSE(near->enabled());
    EXPECT_TRUE(far->enabled());
}
