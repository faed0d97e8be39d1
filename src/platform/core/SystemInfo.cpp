// SPDX-License-Identifier: MIT
#include "engine/core/SystemInfo.hpp"

#include <sys/utsname.h>

#include <fstream>

#include "engine/core/Log.hpp"

#ifndef TREADFIRE_BUILD_TYPE
// Builds the lines that describe the program and the machine: version, compiler and build type,
// then kernel and distribution. header_lines() puts them together from two helpers, and a part
// that cannot be found out is replaced by a plain phrase or left off.
#define TREADFIRE_BUILD_TYPE "unknown build type"
#endif

namespace engine {

namespace {

std::string compiler() {
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well.
    return str("clang ", __clang_major__, '.', __clang_minor__, '.', __clang_patchlevel__);
#elif defined(__GNUC__)
    return str("GCC ", __GNUC__, '.', __GNUC_MINOR__, '.', __GNUC_PATCHLEVEL__);
#else
    return "an unknown compiler";
#endif
}

// PRETTY_NAME from os-release, without its quotes; empty when not known.
std::string distribution() {
    // The first file that has the entry wins. A file that cannot be opened yields no lines, so the
    // loop moves on to the next.
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("PRETTY_NAME=")) continue;
            std::string v = line.substr(12);
            // The length test keeps a lone quote from counting as both ends. A quoted "Linux 5"
            // has 9 characters, of which the middle 7 are kept.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> SystemInfo::header_lines() {
    std::vector<std::string> lines;
    lines.push_back(str("treadfire ", TREADFIRE_VERSION));
    lines.push_back(str("build: ", compiler(), ", ", TREADFIRE_BUILD_TYPE));
    utsname u{};
    std::string system = ::uname(&u) == 0
                             ? str(u.sysname, ' ', u.release, ' ', u.version, ' ', u.machine)
                             : std::string("unknown (uname failed)");
    if (std::string d = distribution(); !d.empty()) system += str(" (", d, ")");
    lines.push_back("system: " + system);
    return lines;
}

}  // namespace engine
