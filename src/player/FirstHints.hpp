// SPDX-License-Identifier: MIT
#pragma once
// The first level teaches: once the level runs, a short line says how to
// move until the tank moves, then how to aim until the turret turns, then
// how to fire until the first shot; the first time a pickup lies near, a
// line says to drive over it, until it is gone. The words are the device's
// own (keys, pad, mouse or touch), in the chosen language. What was learnt
// is kept in the preferences, so each line shows once per player, not once
// per level. The line sits low on the screen, clear of the tank, and never
// takes a press.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace treadfire {

class InputBindings;

class FirstHints : public engine::Behaviour {
public:
    // The lessons, one bit each in the kept preference.
    enum Lesson : int { Move = 1, Aim = 2, Fire = 4, Bonus = 8 };
    static constexpr int all_lessons = Move | Aim | Fire | Bonus;

    engine::Ref<engine::Text> line;
    engine::Ref<engine::Image> backing;
    float bonusRange = 9.0f;  // world units over the ground: a pickup in view near the tank

    // The line for a lesson with a device; empty for none. With `second`,
    // two players share the keyboard and the line names both players' keys.
    static std::string text(Lesson lesson, engine::InputDevice device, engine::PadFamily family,
                            const InputBindings& bindings, bool aim_stick, int language,
                            const InputBindings* second = nullptr);

    void on_start() override;
    void on_late_frame() override;
    void inspect(engine::Inspector& in) override;

private:
    void learnt(Lesson lesson);
    void show(int lesson);

    int learnt_ = 0;
    int shown_ = 0;            // the lesson on screen, 0 for none
    bool moved_from_ = false;  // the tank's start is taken
    glm::vec3 start_{0.0f};
    float aim_from_ = 0.0f;  // turret angle to the hull when the aim lesson began
    bool aim_from_set_ = false;
    std::string shown_text_;
};

}  // namespace treadfire
