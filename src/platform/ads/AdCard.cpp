#include "platform/ads/AdCard.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Widgets.hpp"

namespace engine {

void AdCard::open(Kind kind, bool consent) {
    visible_ = true;
    kind_ = kind;
    consent_ = consent;
    elapsed_ = 0.0;
}

void AdCard::advance(double seconds) {
    if (visible_ && seconds > 0.0) elapsed_ += seconds;
}

double AdCard::seconds_left() const {
    double span = kind_ == Kind::Interstitial ? interstitial_close_after : rewarded_length;
    // Frame times are floats summed in doubles; do not make the player wait
    // a frame for a rounding error.
    double left = span - elapsed_;
    return left < 1e-6 ? 0.0 : left;
}

bool AdCard::can_close() const {
    return visible_ && (kind_ == Kind::RewardedVideo || seconds_left() <= 0.0);
}

std::string AdCard::countdown_text() const {
    int whole = static_cast<int>(std::ceil(seconds_left()));
    if (kind_ == Kind::Interstitial)
        return whole > 0 ? "Close in " + std::to_string(whole) : "Close";
    return whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned";
}

std::string AdCard::consent_text() const {
    return consent_ ? "Personalised ads: on (you consented)"
                    : "Personalised ads: off (no consent given)";
}

// ---------------------------------------------------------------- look

namespace {

// The house ad's artwork: a tank at a brick wall under a dusk sky.
TexturePtr make_artwork() {
    constexpr int w = 320, h = 160;
    auto t = std::make_shared<Texture>(w, h);
    t->name = "ad_artwork";
    auto mix = [](glm::vec3 a, glm::vec3 b, float k) { return a + (b - a) * k; };
    auto put = [&](int x0, int y0, int x1, int y1, glm::u8vec4 c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) t->set_pixel(x, y, c);
    };
    const int horizon = 112;
    for (int y = 0; y < h; ++y) {
        glm::vec3 c = y < horizon
                          ? mix({18, 26, 58}, {238, 132, 58}, float(y) / horizon)
                          : mix({70, 78, 44}, {40, 46, 28}, float(y - horizon) / (h - horizon));
        put(0, y, w, y + 1, glm::u8vec4(glm::vec4(c, 255)));
    }
    for (int y = 0; y < h; ++y)  // a low sun
        for (int x = 0; x < w; ++x) {
            float dx = x - 270.0f, dy = y - 52.0f;
            if (dx * dx + dy * dy < 16 * 16) t->set_pixel(x, y, {255, 214, 120, 255});
        }
    // A brick wall, two bricks high, with mortar lines.
    for (int row = 0; row < 3; ++row) {
        int y0 = horizon - 24 + row * 8;
        for (int x = 176 + (row % 2) * 8; x < 300; x += 16) {
            put(x, y0, std::min(x + 15, 300), y0 + 7, {150, 62, 40, 255});
        }
    }
    // The tank: tracks, hull, turret, gun.
    const glm::u8vec4 dark{24, 30, 26, 255}, hull{52, 74, 48, 255};
    put(34, horizon - 4, 138, horizon + 8, dark);
    for (int x = 38; x < 136; x += 10) put(x, horizon, x + 5, horizon + 5, {70, 70, 62, 255});
    put(40, horizon - 18, 132, horizon - 4, hull);
    put(64, horizon - 32, 106, horizon - 18, hull);
    put(106, horizon - 28, 170, horizon - 23, dark);
    put(170, horizon - 30, 176, horizon - 21, {255, 190, 90, 255});  // muzzle flash
    t->touch();
    return t;
}

}  // namespace

void AdCard::build(World& world) {
    Canvas& canvas = ui::make_canvas(world, "AdCard", nullptr, 10000);
    GameObject& root = canvas.game_object();
    root.set_persistent(true);  // a card may outlive the scene it was shown in
    root_ = &root;
    using ui::RectPlacement;
    // Opaque enough to hide the game and take every press meant for it.
    ui::make_image(root, "AdBackground", RectPlacement::fill(), {0.04f, 0.05f, 0.08f, 0.97f});
    label_ =
        &ui::make_text(root, "AdLabel", RectPlacement::at({0, 1}, {24, -24}, {700, 30}, {0, 1}), "",
                       18.0f, TextAlign::MiddleLeft, {0.6f, 0.62f, 0.66f, 1.0f});
    Image& art =
        ui::make_image(root, "AdBody", RectPlacement::at({0.5f, 0.5f}, {0, 95}, {760, 370}),
                       glm::vec4(1.0f), make_artwork());
    art.game_object().add_component<Button>().on_click.add_listener([this] {
        if (on_body_pressed) on_body_pressed();
    });
    ui::make_text(root, "AdTitle", RectPlacement::at({0.5f, 0.5f}, {0, -160}, {900, 90}), title,
                  72.0f, TextAlign::MiddleCenter, {1.0f, 0.62f, 0.22f, 1.0f});
    ui::make_text(root, "AdTagline", RectPlacement::at({0.5f, 0.5f}, {0, -222}, {1000, 40}),
                  tagline, 28.0f);
    countdown_ = &ui::make_text(root, "AdCountdown",
                                RectPlacement::at({1, 1}, {-196, -24}, {300, 52}, {1, 1}), "",
                                26.0f, TextAlign::MiddleRight);
    Button& close = ui::make_button(root, "AdCloseButton",
                                    RectPlacement::at({1, 1}, {-24, -24}, {150, 52}, {1, 1}),
                                    "CLOSE", {0.26f, 0.27f, 0.33f, 1.0f}, 24.0f);
    close.on_click.add_listener([this] {
        if (on_close_pressed) on_close_pressed();
    });
    close_button_ = &close.game_object();
    progress_fill_ =
        &ui::make_bar(root, "AdProgress", RectPlacement::at({0.5f, 0}, {0, 90}, {760, 14}),
                      {1.0f, 0.62f, 0.22f, 1.0f}, 0.0f);
    progress_ = progress_fill_->game_object().transform().parent()->game_object();
    consent_label_ =
        &ui::make_text(root, "AdConsentText", RectPlacement::at({0.5f, 0}, {0, 40}, {1200, 24}), "",
                       16.0f, TextAlign::MiddleCenter, {0.55f, 0.57f, 0.6f, 1.0f});
}

void AdCard::present(World& world, const std::string& network_name) {
    if (!visible_) {
        if (GameObject* r = root_.get()) r->set_active(false);
        return;
    }
    if (!world.system<UiSystem>()) return;
    if (!root_.get()) build(world);
    root_->set_active(true);
    bool rewarded = kind_ == Kind::RewardedVideo;
    if (Text* t = label_.get())
        t->text = str(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", "  \u00b7  ", network_name);
    if (Text* t = countdown_.get()) t->text = countdown_text();
    if (Text* t = consent_label_.get()) t->text = consent_text();
    if (GameObject* b = close_button_.get()) b->set_active(can_close());
    if (GameObject* p = progress_.get()) p->set_active(rewarded);
    if (Image* f = progress_fill_.get())
        f->fill_amount = static_cast<float>(std::min(1.0, elapsed_ / rewarded_length));
}

}  // namespace engine
