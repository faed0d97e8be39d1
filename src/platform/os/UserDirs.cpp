// SPDX-License-Identifier: MIT
#include "engine/os/UserDirs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/os/Settings.hpp"
#include "platform/core/LibraryGaps.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Appended to directories chosen from the environment or the home, but not to one given to
// resolve(), which is used as it stands.
constexpr const char* app_dir = "treadfire";

// A directory and what chose it, for messages.
struct Found {
    fs::path path;
    std::string origin;
};

// Also compared by from_environment() to detect this case, so home() must return it unaltered as
// the origin.
constexpr std::string_view no_home = "the current folder (HOME is unset and the user has no home)";

Found home() {
    if (const char* h = std::getenv("HOME"); h && *h) return {h, "$HOME"};
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return {pw->pw_dir, "the user's home (HOME is unset)"};
    // Absolute, so that the files stay put whatever the current folder later is.
    std::error_code ec;
    return {fs::current_path(ec), std::string(no_home)};
}

// A relative value counts as unset. With the variable set to /x the result is /x/treadfire; unset,
// with HOME=/home/u and ".config", it is /home/u/.config/treadfire.
Found xdg(const char* variable, const fs::path& fallback_under_home) {
    if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute())
        return {fs::path(v) / app_dir, str('$', variable)};
    Found h = home();
    return {h.path / fallback_under_home / app_dir, std::move(h.origin)};
}

bool same_directory(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    // equivalent() needs existing paths; this also compares directories not created yet, resolving
    // whatever leading part exists.
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// A rename that never replaces; across file systems a copy, then the old
// file goes. A crash in between leaves both, never neither.
bool move_file(const fs::path& from, const fs::path& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Saved at once, since later calls may overwrite errno.
    const int err = errno;
    std::error_code ec;
    if (err == EXDEV) {
        // With no copy options an existing target is an error, so this branch does not replace
        // either.
        if (!fs::copy_file(from, to, fs::copy_options::none, ec)) {
            why = ec.message();
            return false;
        }
        fs::remove(from, ec);
        return true;
    }
    if (err == EINVAL || err == ENOSYS) {
        // The file system cannot refuse to replace; look before renaming.
        if (fs::exists(fs::symlink_status(to, ec))) {
            why = "the target appeared meanwhile";
            return false;
        }
        if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    // errno comes from whichever rename failed last: the first one, or the plain one tried after
    // EINVAL or ENOSYS.
    why = std::error_code(errno, std::generic_category()).message();
    return false;
}

void move_old(const fs::path& from_dir, const fs::path& to_dir, const std::string& name) {
    const fs::path from = from_dir / name, to = to_dir / name;
    std::error_code ec;
    // The link itself is examined, so a symbolic link under the old name stays where it is, as
    // does a missing file.
    if (!fs::is_regular_file(fs::symlink_status(from, ec))) return;
    // Must come before the target check: in a shared directory the file would be found as its own
    // target and warned about.
    if (same_directory(from_dir, to_dir)) return;
    if (fs::exists(fs::symlink_status(to, ec))) {
        log_warning(str("kept ", from.string(), " where it is: ", to.string(),
                        " is there already and is the one used"));
        return;
    }
    // An error here is not reported separately; the move then fails and logs its reason.
    fs::create_directories(to_dir, ec);
    std::string why;
    if (move_file(from, to, why))
        log_info(str("moved ", from.string(), " to ", to.string()));
    else
        log_warning(str("could not move ", from.string(), " to ", to.string(), ": ", why));
}

}  // namespace

UserDirs UserDirs::from_environment() {
    Found data = xdg("XDG_DATA_HOME", fs::path(".local") / "share");
    Found config = xdg("XDG_CONFIG_HOME", ".config");
    Found state = xdg("XDG_STATE_HOME", fs::path(".local") / "state");
    UserDirs dirs{data.path, config.path, state.path, data.origin};
    // One warning is enough even if several directories fell back. With all three variables set to
    // absolute paths, home() is never consulted and nothing is warned.
    for (const Found* f : {&data, &config, &state})
        if (f->origin == no_home) {
            dirs.warning = str("HOME is unset and the user has no home: files go under ",
                               home().path.string(), " (set HOME to keep them elsewhere)");
            break;
        }
    return dirs;
}

// Reads the environment at each call, so a directory passed to resolve() has no effect on it.
std::filesystem::path UserDirs::cache_dir() {
    return xdg("XDG_CACHE_HOME", ".cache").path;
}

UserDirs UserDirs::resolve(const std::string& dir) {
    if (dir.empty()) return from_environment();
    return {dir, dir, dir, "--data-dir"};
}

// Does nothing when the three directories are the same, as after resolve() with a directory.
void UserDirs::move_old_files() const {
    move_old(data, config, Settings::file_name);
    move_old(data, state, log_name);
    move_old(data, state, str(log_name, ".1"));
}

fs::path UserDirs::settings_file() const {
    const fs::path here = config / Settings::file_name, old = data / Settings::file_name;
    std::error_code ec;
    // The old place is used only while the new one has no file, for instance after a failed move;
    // with neither present, the new path is returned.
    if (!fs::exists(here, ec) && fs::exists(old, ec)) return old;
    return here;
}

std::string UserDirs::describe() const {
    return str("data ", data.string(), ", config ", config.string(), ", state ", state.string());
}

}  // namespace engine
