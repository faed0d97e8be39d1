// SPDX-License-Identifier: MIT
#pragma once
// Runs a scenario script against the App, one command per line:
//   scene NAME | frames N | seconds S | tap X Y | click NAME | key NAME [down|up]
//   touch down|move ID X Y | touch down|move ID @NAME [DX DY] | touch up ID
//   mouse move X Y | mouse down|up [left|right]
//   pad [2] add | pad [2] remove | pad [2] button NAME [down|up] | pad [2] axis NAME VALUE
//   ads ready|none|fail | dump FILE | screenshot FILE | quit
// '#' starts a comment, and a UTF-8 byte order mark may open the file. Input
// commands apply to the next frame that runs. A wait is at most a day (86400
// seconds, or 86400000 frames, a day at the shortest frame time).
// Keys take Input's names (SDL's scancode names); the pad is a virtual pad
// fed into Input as SDL's would be, with SDL's button and axis names, and
// "pad 2 ..." a second one (a second player's; "pad 1 ..." is the first).
// A malformed line, unknown command or missing object stops the run with
// "script:LINE: message" on stderr and exit code 3; control and stray binary
// bytes of the script are shown in the message as \xNN.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class App;

class ScenarioRunner {
public:
    struct Command {
        int line = 0;
        std::vector<std::string> words;
    };

    // Parses the whole script first, so a malformed line fails before anything runs.
    bool load_file(const std::string& path, std::string& error);
    bool load_text(const std::string& text, std::string& error);

    // Returns the exit code: 0 at quit or the end of the script, 3 on error.
    int run(App& app);
    const std::string& error() const { return error_; }

    // The runner's virtual pads' ids in Input: the first, and the second's after it.
    static constexpr int pad_id = 1000;

private:
    // `pads`: whether each of the script's pads is plugged in at this line.
    bool check(const Command& c, std::array<bool, 2>& pads, std::string& error) const;
    // A pad command's pad (0 or 1), its number taken out of the words.
    static int take_pad_number(std::vector<std::string>& words);
    bool execute(App& app, const Command& c);
    bool fail(const Command& c, const std::string& message);
    std::vector<Command> commands_;
    std::string error_;
};

}  // namespace engine
