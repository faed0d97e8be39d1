// SPDX-License-Identifier: MIT
#pragma once
// Names of the heavy one-off jobs a frame ran (a scene built, a GL program
// compiled, a texture painted), so `--stats` can say what its slowest frames
// were doing. Nothing is kept unless someone listens.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FrameNotes {
public:
    static void listen(bool on);
    static bool listening();
    // Called by the main thread as a job starts; cheap when nobody listens.
    static void note(std::string_view what);
    // The notes since the last take, in order.
    static std::vector<std::string> take();
};

}  // namespace engine
