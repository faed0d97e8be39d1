// SPDX-License-Identifier: MIT
#pragma once
// The screen of a run without a window: the world's headless size, and
// resolution requests kept for tests and the state dump, changing nothing.
#include <optional>

#include "engine/os/ScreenControl.hpp"

namespace engine {

class World;

class HeadlessScreen : public ScreenControl {
public:
    struct Request {
        glm::ivec2 size{0};
        bool fullscreen = false;
    };

    explicit HeadlessScreen(const World& world) : world_(world) {}
    glm::ivec2 screen_size() const override;
    bool set_resolution(glm::ivec2 size, bool fullscreen) override;
    // A clipboard of the run's own, so scripts and tests can copy and paste.
    std::string clipboard_text() const override { return clipboard_; }
    void set_clipboard_text(const std::string& text) override { clipboard_ = text; }

    const std::optional<Request>& last_request() const { return last_; }
    int request_count() const { return count_; }

private:
    const World& world_;
    std::optional<Request> last_;
    int count_ = 0;
    std::string clipboard_;
};

}  // namespace engine
