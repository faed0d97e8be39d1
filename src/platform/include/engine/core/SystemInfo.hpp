// SPDX-License-Identifier: MIT
#pragma once
// What a bug report needs to know about the program and the machine it runs
// on, as lines for the head of the log.
#include <string>
#include <vector>

namespace engine {

class SystemInfo {
public:
    // "treadfire VERSION", "build: COMPILER VERSION, BUILD TYPE" and
    // "system: " with the kernel's uname and, where it is known, the
    // distribution's name.
    static std::vector<std::string> header_lines();
};

}  // namespace engine
