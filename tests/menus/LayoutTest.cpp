// SPDX-License-Identifier: MIT
// Every screen fits every window shape: at each size, each element a
// player can press lies on the screen (inside the letterboxed view) and
// overlaps no other; the HUD's boxes keep apart as well.
#include <glm/glm.hpp>

#include "ScreenFixture.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace treadfire;
using treadfire::testing::Screen;
using treadfire::testing::screen_name;

using LayoutTest = treadfire::testing::ScreenFixture;

namespace {

// The name serves only the failure messages; the geometry checks use the rectangle alone.
struct Box {
    std::string name;
    glm::vec4 rect;  // x, y, w, h in pixels
};

// Each edge of r may stick out by up to half a pixel. With outer {0, 0, 960, 720}, a right edge at
// 960.4 still passes and one at 960.6 fails. In these vectors z is the width and w the height.
bool covers(glm::vec4 outer, glm::vec4 r) {
    const float e = 0.5f;  // rounding
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.z <= outer.x + outer.z + e &&
           r.y + r.w <= outer.y + outer.w + e;
}

// w and h are the sides of the shared area, zero or negative when the boxes are apart. {0, 0, 100,
// 50} and {100, 0, 100, 50} only touch: w is 100 - 100 = 0, so they don't overlap.
bool overlap(glm::vec4 a, glm::vec4 b) {
    const float w = std::min(a.x + a.z, b.x + b.z) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.w, b.y + b.w) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
}

}  // namespace

TEST_F(LayoutTest, NothingIsCutOffOrOverlapsInAnyWindowShape) {
    const glm::ivec2 sizes[] = {{960, 720},   {1024, 768}, {960, 540},  {1280, 720},
                                {2560, 1080}, {720, 1280}, {3840, 2160}};
    const Screen screens[] = {Screen::ConsentPolicy,
                              Screen::Consent,
                              Screen::Menu,
                              Screen::Options,
                              Screen::DeleteProgress,
                              Screen::ConsentDialog,
                              Screen::Quit,
                              Screen::Locations,
                              Screen::Levels,
                              Screen::LevelStart,
                              Screen::Hud,
                              Screen::Pause,
                              Screen::Win,
                              Screen::GameOver};
    const char* hud_boxes[] = {"HudStatus", "BonusSpeed", "EnemyCounter"};
    for (Screen s : screens) {
        // Opened once per screen and then resized in place, so the layout has to follow a change
        // of window size while the screen is up.
        open(s);
        for (glm::ivec2 size : sizes) {
            SCOPED_TRACE(std::string(screen_name(s)) + " at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            world.set_screen_size(size);
            // A frame has to run at the new size before the rectangles are read.
            frames(1);
            const glm::vec4 view = engine::letterbox_view(size);
            std::vector<Box> boxes;
            for (const auto& e : ui().interactive_elements()) {
                // A whole-screen tap target (the start prompt) lies under everything.
                if (covers(e.rect, view)) continue;
                boxes.push_back({e.object->name(), e.rect});
            }
            // These boxes are added by name to what the player can press. A name must not be in
            // both sets, or the box would be compared with itself. One that isn't visible is left
            // out.
            if (s == Screen::Hud)
                for (const char* name : hud_boxes)
                    if (world.ui_probe()->find_visible(name)) {
                        auto* rt = world.find(name)->get_component<engine::RectTransform>();
                        boxes.push_back({name, rt->screen_rect()});
                    }
            // An empty list would let the loops below pass without checking anything. Only the
            // start prompt may give one, since its whole-screen target was skipped above.
            EXPECT_FALSE(boxes.empty() && s != Screen::LevelStart);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_TRUE(covers(view, boxes[i].rect)) << boxes[i].name << " is cut off";
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(overlap(boxes[i].rect, boxes[j].rect))
                        << boxes[i].name << " overlaps " << boxes[j].name;
            }
        }
        // The next screen is reached by taps from this size, not from the last one in the table.
        world.set_screen_size({1280, 720});
    }
}
