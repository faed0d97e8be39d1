// SPDX-License-Identifier: MIT
#pragma once
// Operating-system services: opening a web address in the browser, quitting,
// the screen size and resolution.
//
// open_url accepts only http: and https: addresses that pass url_problem():
// printable ASCII without spaces or the characters an address must
// percent-encode (quotes, '<', '>', '\\', '^', '`', braces, '|', brackets), a
// host of DNS labels or an IPv4 address, an optional port, no user part. The
// address goes to `xdg-open` as its single argument through posix_spawnp (no
// shell), and the game does not wait: children are reaped in later frames.
#include <sys/types.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.hpp"
#include "engine/os/HeadlessScreen.hpp"
#include "engine/os/Settings.hpp"

namespace engine {

class World;

class OsServices : public Subsystem {
public:
    static constexpr std::size_t max_url_length = 2048;
    static constexpr int max_resolution = 16384;

    // Starts a program from argv (argv[0] is looked up in PATH); true when
    // it started. Tests replace it to see what would be launched.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    OsServices(World& world, Settings settings);
    ~OsServices() override;

    const Settings& settings() const { return settings_; }

    // Why `url` may not be opened, or "" when it may.
    static std::string url_problem(std::string_view url);
    // Opens `url` in the browser. False, with a log line saying why, when
    // the address is refused or the browser could not be started.
    bool open_url(std::string_view url);
    // The configured addresses; `other_game_url` takes 0..3 ("" otherwise).
    std::string privacy_policy_url() const { return settings_.get(Settings::privacy_policy_url); }
    std::string store_page_url() const { return settings_.get(Settings::store_page_url); }
    std::string other_game_url(int index) const;

    // Null restores the real launcher.
    void set_launcher(Launcher launcher);

    // Ends the application after this frame.
    void quit();

    // Screen size in pixels, and a request for a resolution (each side
    // 1..max_resolution; other sizes are refused with a log line).
    glm::ivec2 screen_size() const { return screen().screen_size(); }
    bool set_resolution(int width, int height, bool fullscreen);
    // The clipboard of the screen in use (the system's for a window).
    std::string clipboard_text() const { return screen().clipboard_text(); }
    void set_clipboard_text(const std::string& text);
    // The window installs itself here; null goes back to the headless screen.
    void set_screen(ScreenControl* screen) { screen_ = screen; }
    HeadlessScreen& headless_screen() { return headless_; }
    // The screen in use: the window's, or the headless stand-in.
    const ScreenControl& screen() const {
        return screen_ ? *screen_ : static_cast<const ScreenControl&>(headless_);
    }

    void begin_frame() override;

private:
    bool spawn(const std::vector<std::string>& argv);
    void reap();

    World& world_;
    Settings settings_;
    Launcher launcher_;
    HeadlessScreen headless_;
    ScreenControl* screen_ = nullptr;
    std::vector<pid_t> children_;
};

}  // namespace engine
