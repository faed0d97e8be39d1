// SPDX-License-Identifier: MIT
#include "engine/os/OsServices.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/os/WebPage.hpp"

// Carries out the game's requests to the system around it: opening web addresses, quitting,
// changing the screen mode and setting the clipboard. open_url checks an address with url_problem,
// then hands it to a set launcher, the browser page or spawn(), which starts a program without
// waiting for it. Those children stay in children_ until reap(), run from begin_frame and the
// destructor, finds them ended. Screen requests go to screen_ if there is one and otherwise to
// headless_.
extern char** environ;

namespace engine {

namespace {

// Only s is lowered, so prefix must be given in lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // may hold.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool is_alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A host of dot-separated labels (letters, digits, inner hyphens), which
// also covers dotted IPv4.
std::string host_problem(std::string_view host) {
    if (host.empty()) return "no host";
    // DNS allows 253 characters for a written name and 63 for a label.
    if (host.size() > 253) return "host name too long";
    std::size_t start = 0;
    while (true) {
        auto dot = host.find('.', start);
        std::string_view label =
            host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // "a..b", ".a" and "a." each produce an empty label and are refused here.
        if (label.empty() || label.size() > 63) return "bad host name";
        if (label.front() == '-' || label.back() == '-') return "bad host name";
        for (char c : label)
            if (!is_alnum(c) && c != '-') return "bad character in host name";
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return {};
}

// For log lines: no control characters, bounded length.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

OsServices::OsServices(World& world, Settings settings)
    : world_(world), settings_(std::move(settings)), headless_(world) {}

OsServices::~OsServices() {
    // Does not wait: children still running are left to finish by themselves.
    reap();
}

// Returns an empty string if the address may be opened, otherwise the reason, which open_url logs.
std::string OsServices::url_problem(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > max_url_length) return "address too long";
    std::size_t rest;
    if (starts_with_nocase(url, "https://"))
        rest = 8;
    else if (starts_with_nocase(url, "http://"))
        rest = 7;
    else
        return "only http: and https: addresses are opened";
    // The address reaches the browser as one argument with no shell between,
    // so '&', '!', ';' and the like are ordinary address characters. What an
    // address may not hold unescaped (quotes, angle brackets, backslash and
    // the rest) is refused, and so is a space, which would split it in a
    // handler's command line; brackets only ever frame an IPv6 host, which
    // is not taken.
    constexpr std::string_view not_in_address = "\"<>\\^`{|}[]";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "space, control or non-ASCII character";
        if (not_in_address.find(c) != std::string_view::npos)
            return std::string("character '") + c + "' must be percent-encoded";
    }
    std::string_view authority = url.substr(rest);
    // After the scheme, "host:8080/a?b" is cut to "host:8080", which then splits into host and
    // port. With no '/', '?' or '#' the whole rest is the authority.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "user name in address";
    std::string_view host = authority;
    if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // Five digits at most keep value below 100000, so it cannot overflow before the range
        // check.
        if (port.empty() || port.size() > 5) return "bad port";
        int value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return "bad port";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "bad port";
    }
    return host_problem(host);
}

bool OsServices::open_url(std::string_view url) {
    if (std::string why = url_problem(url); !why.empty()) {
        log_warning(str("open_url: refused \"", printable(url), "\": ", why));
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", std::string(url)};
    // A set launcher takes the place of both real ways and gets the full argument list, program
    // name first.
    bool started = launcher_           ? launcher_(argv)
                   : web::in_browser() ? web::open_in_browser(url)
                                       : spawn(argv);
    if (started) log_info(str("open_url: ", url));
    // For spawn(), true means that the program was started, not that a page was opened.
    return started;
}

std::string OsServices::other_game_url(int index) const {
    if (index < 0 || index > 3) return {};
    // Index 0..3 reads the settings numbered 1..4.
    return settings_.get(str(Settings::other_game_url_prefix, index + 1));
}

void OsServices::set_launcher(Launcher launcher) {
    launcher_ = std::move(launcher);
}

void OsServices::quit() {
    world_.request_quit();
}

bool OsServices::set_resolution(int width, int height, bool fullscreen) {
    if (width < 1 || height < 1 || width > max_resolution || height > max_resolution) {
        log_warning(str("set_resolution: refused ", width, "x", height, ": each side must be 1..",
                        max_resolution));
        return false;
    }
    // Without a screen the request goes to headless_, so callers need not know whether there is
    // one.
    ScreenControl& s = screen_ ? *screen_ : static_cast<ScreenControl&>(headless_);
    return s.set_resolution({width, height}, fullscreen);
}

void OsServices::set_clipboard_text(const std::string& text) {
    ScreenControl& s = screen_ ? *screen_ : static_cast<ScreenControl&>(headless_);
    s.set_clipboard_text(text);
}

bool OsServices::spawn(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    (void)argv;
    return false;  // no processes in a browser
#else
    std::vector<char*> args;
    // The pointers lead into argv's own strings, so argv must stay alive and unchanged until the
    // spawn call returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The browser must not read the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 0 is the child's standard input; its output and errors still go where the game's
    // do.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH, and returns the error number instead of setting errno.
    int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        log_warning(str("open_url: cannot start ", argv[0], " (", std::strerror(err), ")"));
        return false;
    }
    // Kept for reap(): an ended child that is not waited for stays in the process table as a
    // zombie.
    children_.push_back(pid);
    return true;
#endif
}

void OsServices::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // WNOHANG makes waitpid return 0 for a child still running, which is kept. Its own pid
        // means it has ended, and ECHILD that there is no such child left to wait for; both are
        // dropped.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void OsServices::begin_frame() {
    if (!children_.empty()) reap();
}

}  // namespace engine
