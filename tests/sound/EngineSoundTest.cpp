// SPDX-License-Identifier: MIT
// The player's engine hum: pitch and volume follow the speed, and the hum
// runs only while the level does and the tank lives.
#include <cmath>
#include <limits>

#include "level/LevelFixture.hpp"
#include "player/TankController.hpp"
#include "sound/EngineSound.hpp"
#include "templates/PlayerTankTemplates.hpp"

using namespace treadfire;
using treadfire::testing::LevelFixture;

namespace {

// Expected values are built from the component's own fields, so retuning them keeps the table
// valid. Pitch grows linearly with speed / cruise_speed up to a ratio of 1.6; share goes from
// idle_share at rest to 1 at cruise and stays there. With an idle_share of 0.4, half speed would
// give (1 + 0.4) * 0.5 = 0.7. Negative and NaN speeds count as standing.
TEST(EngineSoundThrottle, RisesWithSpeedWithinBounds) {
    const content::EngineSound hum;
    const float cruise = hum.cruise_speed;
    struct Case {
        const char* name;
        float speed;
        float pitch;
        float share;
    } cases[] = {
        {"standing", 0.0f, hum.idle_pitch, hum.idle_share},
        {"half speed", cruise * 0.5f, hum.idle_pitch + hum.pitch_per_cruise * 0.5f,
         (1.0f + hum.idle_share) * 0.5f},
        {"cruise", cruise, hum.idle_pitch + hum.pitch_per_cruise, 1.0f},
        {"speed bonus: higher, no louder", cruise * 1.5f,
         hum.idle_pitch + hum.pitch_per_cruise * 1.5f, 1.0f},
        {"far past any bonus: capped", cruise * 100.0f,
         hum.idle_pitch + hum.pitch_per_cruise * 1.6f, 1.0f},
        {"backwards sign is no speed", -3.0f, hum.idle_pitch, hum.idle_share},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), hum.idle_pitch, hum.idle_share},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = hum.throttle(c.speed);
        EXPECT_NEAR(t.pitch, c.pitch, 1e-5f);
        EXPECT_NEAR(t.share, c.share, 1e-5f);
    }
}

// Runs the hum in a real level. The tank template has to be set before start_level(), which builds
// the level from it.
class EngineSoundTest : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        level.tank = content::player_tank_template();
        start_level();
    }
    engine::AudioSource* hum() {
        engine::GameObject* o = find("EngineSound");
        return o ? o->get_component<engine::AudioSource>() : nullptr;
    }
};

TEST_F(EngineSoundTest, IdlesWhileTheTankStandsAndStopsWhenItIsDestroyed) {
    seconds(0.5);  // the start screen: the tank stands, its engine idles
    ASSERT_NE(hum(), nullptr);
    ASSERT_TRUE(hum()->is_playing());
    EXPECT_TRUE(hum()->loop);
    // The idle pitch is read from the live component, so the check follows its tuning.
    const content::EngineSound& engine =
        *find("EngineSound")->get_component<content::EngineSound>();
    EXPECT_NEAR(hum()->pitch, engine.idle_pitch, 0.01f);
    const float idle = hum()->volume;
    EXPECT_GT(idle, 0.0f);

    world.find_object_of_type<TankController>()->Explode();
    seconds(1.0);
    // The sound's object must outlast the tank: it is still found, only silent.
    ASSERT_NE(hum(), nullptr);
    EXPECT_FALSE(hum()->is_playing());
}

TEST_F(EngineSoundTest, RisesWhenTheTankDrivesAndFallsSilentWhenTheLevelFreezes) {
    gameplay().StartGameOn();
    seconds(0.5);
    ASSERT_TRUE(hum()->is_playing());
    const content::EngineSound& engine =
        *find("EngineSound")->get_component<content::EngineSound>();
    // Measured while standing, as the base for the louder check below, which then needs no
    // absolute volume.
    const float idle_volume = hum()->volume;
    EXPECT_NEAR(hum()->pitch, engine.idle_pitch, 0.01f);
    input().push_key(engine::Key::W, true);
    seconds(1.0);
    // More than the pitch at half of cruise speed, so a second of driving must take the tank past
    // that.
    EXPECT_GT(hum()->pitch, engine.idle_pitch + engine.pitch_per_cruise * 0.5f);
    EXPECT_GT(hum()->volume, idle_volume * 1.5f);
    input().push_key(engine::Key::W, false);

    // The tank is not blown up here, so the silence has to come from the pause.
    gameplay().PauseButton();
    seconds(1.0);
    EXPECT_FALSE(hum()->is_playing());
}

}  // namespace
