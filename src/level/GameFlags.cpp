// SPDX-License-Identifier: MIT
#include "level/GameFlags.hpp"

namespace treadfire {

std::vector<engine::GameFlag> GameFlags::table(const std::shared_ptr<GameFlags>& into) {
    return {
        {"--autoplay", "", "the computer plays (attract mode)",
         [into](const std::string&, std::string&) { return into->autoplay = true; }},
            {"--levels", "N", "with --headless --autoplay: play up to N levels",
             [into](const std::string& v, std::string& error) {
                 int n = 0;
                 if (!engine::parse_int(v, n) || n < 1) {
                     error = "expected a number of at least 1: " + v;
                     return false;
                 }
                 into->levels = n;
                 return true;
             }},
            {"--bot-input", "DEVICE", "with --autoplay: the bot plays by touch, pad, keys or mouse",
             [into](const std::string& v, std::string& error) {
                 static const std::pair<const char*, BotInput> names[] = {
                     {"touch", BotInput::Touch},
                     {"pad", BotInput::Pad},
                     {"keys", BotInput::Keys},
                     {"mouse", BotInput::Mouse}};
                 for (auto& [name, device] : names)
                     if (v == name) return into->bot_input = device, true;
                 error = "expected touch, pad, keys or mouse: " + v;
                 return false;
             }},
            {"--players", "N", "levels for 1 or 2 players (with --autoplay, a bot each)",
             [into](const std::string& v, std::string& error) {
                 int n = 0;
                 if (!engine::parse_int(v, n) || n < 1 || n > 2) {
                     error = "expected 1 or 2: " + v;
                     return false;
                 }
                 into->players = n;
                 return true;
             }},
            {"--bot-weak", "",
             "with --autoplay: the first bot plays weaker (slow, a third of its shots)",
             [into](const std::string&, std::string&) { return into->bot_weak = true; }},
            {"--live-menu", "", "with --headless: an arena plays behind the menu, as in the window",
             [into](const std::string&, std::string&) { return into->live_menu = true; }},
#if TREADFIRE_ADS
            {"--ads", "MODE", "ad stand-in answers ready, none or fail (as a configured network)",
             [into](const std::string& v, std::string& error) {
                 engine::AdMode mode;
                 if (engine::parse_ad_mode(v, mode)) return into->ads = mode, true;
                 error = "expected ready, none or fail: " + v;
                 return false;
             }},
#endif
            {"--stress-scale", "F",
             "the stress arena's enemies, shells and debris, F times as many",
             [into](const std::string& v, std::string& error) {
                 double f = 0.0;
                 if (!engine::parse_double(v, f) || f < 0.1 || f > 8.0) {
                     error = "expected a factor from 0.1 to 8: " + v;
                     return false;
                 }
                 into->stress_scale = f;
                 return true;
             }},
    };
}

}  // namespace treadfire
