// SPDX-License-Identifier: MIT
#include "player/DeviceHints.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/lang/Languages.hpp"
#include "level/InGameTexts.hpp"
#include "player/InputBindings.hpp"

namespace treadfire {

using engine::InputDevice;
using engine::Key;
using engine::PadButton;
using engine::PadFamily;

namespace {

// Turns the active input device, the pad's family and the bound keys into short texts in the
// chosen language. Everything here is static and keeps no state between calls, so each result
// depends on the arguments and the language tables alone. The prompt and the two strips are built
// from the same smaller pieces: key_label and pad_label name a single control, and drive_keys
// merges four key labels into one. Texts are UTF-8, so an arrow or a pad symbol takes several
// bytes, which matters wherever characters are counted.
constexpr std::size_t kStartPrompt = 11;  // the in-level text of the touch prompt
constexpr const char* kGap = "   •   ";

// A missing text comes back as null, and building a std::string from null is undefined, so it
// becomes an empty string. A strip then loses a word instead of crashing.
std::string words(const char* key, int language) {
    const char* t = engine::languages().text(key, language);
    return t ? t : "";
}

// Makes a printable label from an engine name: page_down would read PAGE DOWN. The cast to
// unsigned char is needed because std::toupper is undefined for negative values other than EOF,
// which a plain char can hold.
std::string upper(std::string_view s) {
    std::string out;
    for (char c : s)
        out += c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// What a key or button is called, then what it does.
std::string pair(const std::string& what, const char* action_key, int language) {
    return what + "  " + words(action_key, language);
}

}  // namespace

// Keys with a translated name or an arrow glyph are picked out first; the others fall through to
// the engine's own name in capitals, which is the same in every language. Both Enter keys share
// one label.
std::string DeviceHints::key_label(Key k, int language) {
    switch (k) {
        case Key::Space:
            return words("keys.space", language);
        case Key::Enter:
        case Key::KeypadEnter:
            return words("keys.enter", language);
        case Key::Escape:
            return words("keys.escape", language);
        case Key::Up:
            return "↑";
        case Key::Down:
            return "↓";
        case Key::Left:
            return "←";
        case Key::Right:
            return "→";
        default:
            return upper(engine::key_name(k));
    }
}

// PlayStation symbols are chosen first, and families without a name of their own for a button get
// the Xbox-style one. An unknown family therefore still gets a usable label, such as LB for the
// left shoulder.
std::string DeviceHints::pad_label(PadButton b, PadFamily f, int language) {
    const bool ps = f == PadFamily::PlayStation, nin = f == PadFamily::Nintendo;
    // Nintendo pads read by their letters: SDL names their buttons by label.
    switch (b) {
        case PadButton::A:
            return ps ? "✕" : "A";
        case PadButton::B:
            return ps ? "○" : "B";
        case PadButton::X:
            return ps ? "□" : "X";
        case PadButton::Y:
            return ps ? "△" : "Y";
        case PadButton::LeftShoulder:
            return ps ? "L1" : nin ? "L" : "LB";
        case PadButton::RightShoulder:
            return ps ? "R1" : nin ? "R" : "RB";
        case PadButton::LeftStick:
            return ps ? "L3" : "LS";
        case PadButton::RightStick:
            return ps ? "R3" : "RS";
        case PadButton::Start:
            if (nin) return "+";
            if (ps) return words("pad.options", language);
            return words(f == PadFamily::Xbox ? "pad.menu" : "pad.start", language);
        case PadButton::Back:
            if (nin) return "−";
            if (ps) return words("pad.share", language);
            return words(f == PadFamily::Xbox ? "pad.view" : "pad.back", language);
        case PadButton::Guide:
            return words("pad.home", language);
        case PadButton::DpadUp:
            return words("pad.dpad", language) + " ↑";
        case PadButton::DpadDown:
            return words("pad.dpad", language) + " ↓";
        case PadButton::DpadLeft:
            return words("pad.dpad", language) + " ←";
        case PadButton::DpadRight:
            return words("pad.dpad", language) + " →";
        case PadButton::Touchpad:
            return words("pad.touchpad", language);
        case PadButton::Misc1:
            return words("pad.extra", language);
        case PadButton::Paddle1:
        case PadButton::Paddle2:
        case PadButton::Paddle3:
        case PadButton::Paddle4:
            // The number comes from the distance to Paddle1, so the four paddles must stay
            // consecutive in the enum: Paddle3 is 2 after Paddle1, plus 1 gives 3.
            return words("pad.paddle", language) + " " +
                   std::to_string(static_cast<int>(b) - static_cast<int>(PadButton::Paddle1) + 1);
        default:
            return upper(engine::pad_button_name(b));
    }
}

// Builds both forms in one pass, the labels run together and the labels joined by slashes, and
// picks one at the end. The default keys give WASD; with Space on DriveUp the result is the Space
// label followed by /A/S/D, since run together the names could not be told apart.
std::string DeviceHints::drive_keys(const InputBindings& b, int language) {
    std::string one, joined;
    bool letters = true;
    // The order is up, left, down, right, not the enum's up, down, left, right, so that the
    // defaults read WASD and not WSAD.
    for (Action a : {Action::DriveUp, Action::DriveLeft, Action::DriveDown, Action::DriveRight}) {
        const std::string k = key_label(b.key(a), language);
        // One glyph each (a letter or an arrow) reads as one word.
        const auto glyphs = std::count_if(k.begin(), k.end(), [](char c) {
            // Counts UTF-8 characters by skipping continuation bytes, which have the form
            // 10xxxxxx. The up arrow is the three bytes E2 86 91, of which only E2 counts, so it
            // is one glyph.
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        letters = letters && glyphs == 1;
        one += k;
        joined += (joined.empty() ? "" : "/") + k;
    }
    return letters ? one : joined;
}

std::string DeviceHints::start_prompt(InputDevice device, PadFamily family, const InputBindings& b,
                                      int language) {
    switch (device) {
        case InputDevice::Keys:
            // No space is put between the sentence and the label, so the translated text has to
            // end with its own.
            return words("level.press_to_start", language) +
                   key_label(b.key(Action::Fire), language);
        case InputDevice::Pad:
            return words("level.press_to_start", language) +
                   pad_label(PadButton::A, family, language);
        case InputDevice::Mouse:
            return words("level.click_to_start", language);
        case InputDevice::Touch:
        default: {
            // Touch, and any device value not listed, takes the level's own text instead of a
            // language key; null becomes empty here too.
            const char* t = in_game_text(kStartPrompt, language);
            return t ? t : "";
        }
    }
}

std::string DeviceHints::shared_keys_strip(const InputBindings& first, const InputBindings& second,
                                           int language) {
    // One lambda builds both halves, so the two players' parts keep the same order: drive, turret,
    // fire.
    auto half = [language](const char* who, const InputBindings& b) {
        return words(who, language) + "  " + drive_keys(b, language) + " · " +
               key_label(b.key(Action::TurretLeft), language) + " " +
               key_label(b.key(Action::TurretRight), language) + " · " +
               key_label(b.key(Action::Fire), language);
    };
    return half("coop.p1", first) + "      " + half("coop.p2", second);
}

std::string DeviceHints::controls_strip(InputDevice device, PadFamily family,
                                        const InputBindings& b, int language) {
    const int l = language;
    // Escape is listed next to the bound pause key because InputBindings reserves it: no rebinding
    // can take it away. It is used by the keyboard and mouse strips.
    const std::string pause_keys =
        key_label(b.key(Action::Pause), l) + " / " + key_label(Key::Escape, l);
    switch (device) {
        case InputDevice::Keys:
            return pair(drive_keys(b, l) + " / ↑←↓→", "hints.move", l) + kGap +
                   pair(key_label(b.key(Action::TurretLeft), l) + " " +
                            key_label(b.key(Action::TurretRight), l),
                        "hints.turret", l) +
                   kGap + pair(key_label(b.key(Action::Fire), l), "hints.fire", l) + kGap +
                   pair(pause_keys, "hints.pause", l);
        case InputDevice::Mouse:
            return pair(drive_keys(b, l), "hints.move", l) + kGap +
                   pair(words("hints.mouse", l), "hints.aim", l) + kGap +
                   pair(words("hints.click", l), "hints.fire", l) + kGap +
                   pair(pause_keys, "hints.pause", l);
        case InputDevice::Pad: {
            const bool ps = family == PadFamily::PlayStation;
            // The trigger is a fixed label beside the bound fire button; it is not looked up in
            // the bindings.
            const std::string trigger = ps ? "R2" : family == PadFamily::Nintendo ? "ZR" : "RT";
            return pair(words("hints.left_stick", l), "hints.move", l) + kGap +
                   pair(words("hints.right_stick", l), "hints.aim", l) + kGap +
                   pair(pad_label(b.pad(Action::Fire), family, l) + " / " + trigger, "hints.fire",
                        l) +
                   kGap + pair(pad_label(b.pad(Action::Pause), family, l), "hints.pause", l);
        }
        case InputDevice::Touch:
        default:
            return "";
    }
}

}  // namespace treadfire
