// SPDX-License-Identifier: MIT
#include "player/FirstHints.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "bonuses/Bonus_Scr.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "level/BotAtWheel.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
#include "player/DeviceHints.hpp"
#include "player/InputBindings.hpp"
#include "player/StartPrompt.hpp"
#include "player/TankController.hpp"
#include "weapons/Cannon.hpp"

namespace treadfire {

using engine::InputDevice;

namespace {

// Teaches the controls one step at a time by watching the tank each frame and showing a line until
// the player has done what it says. Each late frame first checks which lessons were just
// completed, then picks the next one and hands it to show, which builds the text and updates the
// line and its backing. Completed lessons are bits in learnt_, read from the preferences at start
// and written back as each is learnt. Move, Aim and Fire are completed in that order, while the
// pickup lesson can cut in whenever a pickup is near.
constexpr float kMovedFar = 1.0f;  // world units from the start: the tank was driven
constexpr float kAimTurn = 0.5f;   // radians the turret turned against the hull
constexpr float kMaxWidth = 1100.0f;

std::string words(const char* key, int language) {
    const char* t = engine::languages().text(key, language);
    return t ? t : "";
}

// The lesson's sentence with the device's controls where its "{}" stands.
std::string sentence(const char* key, const std::string& controls, int language) {
    std::string s = words(key, language);
    const auto at = s.find("{}");
    if (at != std::string::npos) s.replace(at, 2, controls);
    return s;
}

// Angle over the ground in radians, -pi..pi: 0 along +z and pi/2 along +x. Height is ignored.
float heading(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return std::atan2(f.x, f.z);
}

// The smallest turn between two headings, 0..pi.
float turn_between(float a, float b) {
    float d = std::fmod(std::fabs(a - b), glm::two_pi<float>());
    return d > glm::pi<float>() ? glm::two_pi<float>() - d : d;
}

}  // namespace

std::string FirstHints::text(Lesson lesson, InputDevice device, engine::PadFamily family,
                             const InputBindings& b, bool aim_stick, int l,
                             const InputBindings* second) {
    using engine::PadFamily;
    const bool pad = device == InputDevice::Pad, touch = device == InputDevice::Touch;
    // The second set of bindings counts only on the keyboard; with any other device it is ignored,
    // even when given.
    const bool shared = device == InputDevice::Keys && second;
    auto turret_keys = [l](const InputBindings& k) {
        return DeviceHints::key_label(k.key(Action::TurretLeft), l) + " " +
               DeviceHints::key_label(k.key(Action::TurretRight), l);
    };
    switch (lesson) {
        case Move: {
            std::string keys = DeviceHints::drive_keys(b, l);
            // Alone, the arrows drive too; shared, they are the second player's.
            if (shared)
                keys += " / " + DeviceHints::drive_keys(*second, l);
            else if (device == InputDevice::Keys)
                keys += " / ↑←↓→";
            return sentence("hints.first_move", pad || touch ? words("hints.left_stick", l) : keys,
                            l);
        }
        case Aim: {
            std::string how;
            if (shared)
                how = turret_keys(b) + " / " + turret_keys(*second);
            else if (device == InputDevice::Keys)
                how = turret_keys(b);
            else if (device == InputDevice::Mouse)
                how = words("hints.mouse", l);
            else if (pad || aim_stick)
                how = words("hints.right_stick", l);
            else
                how = words("hints.tap", l);
            return sentence("hints.first_aim", how, l);
        }
        case Fire: {
            std::string how;
            if (shared)
                how = DeviceHints::key_label(b.key(Action::Fire), l) + " / " +
                      DeviceHints::key_label(second->key(Action::Fire), l);
            else if (device == InputDevice::Keys)
                how = DeviceHints::key_label(b.key(Action::Fire), l);
            else if (device == InputDevice::Mouse)
                how = words("hints.click", l);
            else if (pad)
                how = DeviceHints::pad_label(b.pad(Action::Fire), family, l) + " / " +
                      (family == PadFamily::PlayStation ? "R2"
                       : family == PadFamily::Nintendo  ? "ZR"
                                                        : "RT");
            else
                how = words("hints.tap", l);
            return sentence("hints.first_fire", how, l);
        }
        case Bonus:
            return words("hints.first_bonus", l);
    }
    return "";
}

void FirstHints::on_start() {
    // Clamped so that a stored number outside 0..15 cannot bring in bits that stand for no lesson,
    // which would keep learnt_ from ever equalling all_lessons.
    learnt_ = std::clamp(prefs().get_int(keys::first_hints, 0), 0, all_lessons);
    show(0);
}

// Sets the lesson's bit and saves at once, so it is kept even if the level is left early. With
// Move known, learning Aim gives 1 | 2 = 3.
void FirstHints::learnt(Lesson lesson) {
    learnt_ |= lesson;
    prefs().set_int(keys::first_hints, learnt_);
    prefs().save();
}

void FirstHints::on_late_frame() {
    auto* gameplay = world().find_object_of_type<Gameplay>();
    auto* tank = world().find_object_of_type<TankController>();
    // A bot at the wheel, or everything learnt: nothing to teach.
    if (world().system<BotAtWheel>() || learnt_ == all_lessons || !gameplay || !tank ||
        !gameplay->isPlaying()) {
        show(0);
        return;
    }
    const glm::vec3 at = tank->transform().position();
    // The start is taken on the first frame of play, not in on_start, so the distance is measured
    // from where the tank stands when the player gains control.
    if (!moved_from_) {
        moved_from_ = true;
        start_ = at;
    }
    // Distance over the ground only, so a change in height does not count as driving.
    auto far = [](glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    };
    if (!(learnt_ & Move) && far(at, start_) > kMovedFar) learnt(Move);

    Cannon* gun = tank->cannon.get();
    engine::GameObject* hull = tank->body.get();
    // Waits for Move, so the reference angle is taken when the aim lesson begins and turret turns
    // made before it do not count. The angle is the turret's against the hull's: steering that
    // turns both alike leaves it unchanged.
    if (!(learnt_ & Aim) && (learnt_ & Move) && gun && hull) {
        const float against = heading(gun->transform()) - heading(hull->transform());
        if (!aim_from_set_) {
            aim_from_set_ = true;
            aim_from_ = against;
        } else if (turn_between(against, aim_from_) > kAimTurn) {
            learnt(Aim);
        }
    }
    // The gun has no fired event here, so a shot is recognised by its traces: a reload under way
    // or fewer shots left than a full row.
    if (!(learnt_ & Fire) && (learnt_ & Aim) && gun &&
        (gun->reloading() || gun->shots_left() < gun->maxShootsInRow))
        learnt(Fire);

    bool pickup_near = false;
    for (Bonus_Scr* bonus : world().find_objects_of_type<Bonus_Scr>())
        if (far(bonus->transform().position(), at) < bonusRange) pickup_near = true;
    // The pickup's line stays until the pickup is taken, gone or left behind.
    if (!(learnt_ & Bonus) && shown_ == Bonus && !pickup_near) learnt(Bonus);

    // A near pickup goes first, as it may not stay; otherwise the first unlearnt lesson in order
    // is taken. With learnt_ at 9 (Move and Bonus) that is Aim, and with nothing left next stays 0
    // and the line is hidden.
    int next = 0;
    if (!(learnt_ & Bonus) && pickup_near)
        next = Bonus;
    else
        for (int lesson : {Move, Aim, Fire})
            if (!(learnt_ & lesson)) {
                next = lesson;
                break;
            }
    show(next);
}

// Called every frame. The text is rebuilt each time, so a switch of device, language or binding
// shows at once, but the elements are only rewritten when the string differs.
void FirstHints::show(int lesson) {
    shown_ = lesson;
    engine::Text* t = line.get();
    engine::Image* back = backing.get();
    std::string s;
    if (lesson != 0 && t) {
        auto* input = world().system<engine::Input>();
        // Without an input system the touch wording is used, which needs no key or button names.
        const InputDevice device = input ? input->last_device() : InputDevice::Touch;
        const engine::PadFamily family = input ? input->pad_family() : engine::PadFamily{};
        const bool aim_stick = prefs().get_int(keys::control_type, 1) == 2;
        const bool shared = level_state(world()).players.size() > 1;
        s = text(static_cast<Lesson>(lesson), device, family, InputBindings::current(), aim_stick,
                 game_settings().PEREVOD, shared ? &InputBindings::current(1) : nullptr);
    }
    if (t) t->set_enabled(!s.empty());
    if (back) back->set_enabled(!s.empty());
    // Enabling is done above this return, because hiding the line and showing the same text must
    // work even when the string is unchanged.
    if (s == shown_text_) return;
    shown_text_ = s;
    if (!t) return;
    t->text = s;
    // Fitted after the new text is set, as the backing is sized to the text element.
    if (back && !s.empty()) StartPrompt::fit_backing(*back, *t, kMaxWidth);
}

void FirstHints::inspect(engine::Inspector& in) {
    in.field("learnt", learnt_);
    in.field("shown", shown_);
    in.field("text", shown_text_);
}

}  // namespace treadfire
