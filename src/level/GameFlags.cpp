// SPDX-License-Identifier: MIT
#include "level/GameFlags.hpp"

namespace treadfire {

// Builds one entry per flag: its name, the placeholder for its value, the help text and a parser.
// A parser returns true to accept the value, or false after putting a message into its error
// argument. The lambdas hold the shared pointer by value, so the GameFlags object lives at least
// as long as the table. Values are checked before they are stored, so a refused one leaves the
// earlier setting as it was.
std::vector<engine::GameFlag> GameFlags::table(const std::shared_ptr<GameFlags>& into) {
    return {
        {"--autoplay", "", "the computer plays (attract mode)",
         [into](const std::string&, std::string&) { return into->autoplay = true; }},
            {"--levels", "N", "with --headless --autoplay: play up to N levels",
             [into](const std::string& v, std::string& error) {
                 int n = 0;
                 // Parsed into a local first: "0" is a number but fails the lower bound, and
                 // levels then keeps its old value. "5" passes and is stored.
                 if (!engine::parse_int(v, n) || n < 1) {
                     error = "expected a number of at least 1: " + v;
                     return false;
                 }
                 into->levels = n;
                 return true;
             }},
            {"--bot-input", "DEVICE", "with --autoplay: the bot plays by touch, pad, keys or mouse",
             [into](const std::string& v, std::string& error) {
                 // Static, so the list is built once, at the first use of the flag.
                 static const std::pair<const char*, BotInput> names[] = {
                     {"touch", BotInput::Touch},
                     {"pad", BotInput::Pad},
                     {"keys", BotInput::Keys},
                     {"mouse", BotInput::Mouse}};
                 // The match is exact and case-sensitive: "pad" is found, "Pad" falls through to
                 // the error. The comma in the return stores the device first and then yields
                 // true.
                 for (auto& [name, device] : names)
                     if (v == name) return into->bot_input = device, true;
                 error = "expected touch, pad, keys or mouse: " + v;
                 return false;
             }},
            {"--players", "N", "levels for 1 or 2 players (with --autoplay, a bot each)",
             [into](const std::string& v, std::string& error) {
                 int n = 0;
                 // Both ends are allowed, so 1 and 2 pass while 0 and 3 are refused with the same
                 // message as text that is no number.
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
                 // Has no value until parse_ad_mode succeeds, so it is read only on that path.
                 // Storing it also makes the optional hold a value, which is how the rest of the
                 // game can tell that the flag was given.
                 engine::AdMode mode;
                 if (engine::parse_ad_mode(v, mode)) return into->ads = mode, true;
                 error = "expected ready, none or fail: " + v;
                 return false;
             }},
#endif
            {"--difficulty", "D", "easy, normal or hard for this run (the saved choice stays)",
             [into](const std::string& v, std::string& error) {
                 // An empty result means the word was not recognised; the optional in GameFlags
                 // then stays unset and the stored choice applies.
                 if (auto d = parse_difficulty(v)) return into->difficulty = *d, true;
                 error = "expected easy, normal or hard: " + v;
                 return false;
             }},
            {"--level", "FILE|CODE", "open this map file or level code first (a link's code too)",
             [into](const std::string& v, std::string& error) {
                 // The parser's own error string is handed on, so a refusal carries the reader's
                 // message and not one made here.
                 auto level = CommandLineLevel::read(v, error);
                 if (!level) return false;
                 into->level = std::move(level);
                 return true;
             }},
            // The browser's page passes the code of a #level= link: a bad
            // one is told in a sentence and the game starts as usual.
            {"--level-link", "CODE", "as --level CODE, but a bad code is told and the game starts",
             [into](const std::string& v, std::string&) {
                 // A local string, because this message must not reach the command line's error:
                 // it is reworded below for the player.
                 std::string error;
                 if (auto level = CommandLineLevel::read_code(v, error)) {
                     into->level = std::move(level);
                     return true;
                 }
                 // Keeps what follows the first ": ", skipping those two characters. An error of
                 // "code: too short" becomes "The level in this link cannot be opened: too short."
                 // Without a ": " the whole error is used.
                 const std::size_t reason = error.find(": ");
                 into->level_link_refused =
                     "The level in this link cannot be opened: " +
                     (reason == std::string::npos ? error : error.substr(reason + 2)) + ".";
                 // True even though the code was refused, because false would reject the command
                 // line. The level is left untouched and level_link_refused carries the news.
                 return true;
             }},
            {"--stress-scale", "F",
             "the stress arena's enemies, shells and debris, F times as many",
             [into](const std::string& v, std::string& error) {
                 double f = 0.0;
                 // The bounds themselves pass: 0.1 and 8 are accepted, 0.05 and 8.5 are not.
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
