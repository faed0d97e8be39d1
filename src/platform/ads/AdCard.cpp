// SPDX-License-Identifier: MIT
#include "engine/ads/AdCard.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"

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
    const std::string n = std::to_string(whole);
    if (kind_ == Kind::Interstitial)
        return whole > 0 ? say("ad.close_in", "Close in") + " " + n : say("ad.close", "Close");
    return whole > 0 ? say("ad.reward_in", "Reward in") + " " + n
                     : say("ad.reward_earned", "Reward earned");
}

std::string AdCard::consent_text() const {
    return consent_ ? say("ad.consent_on", "Personalised ads: on (you consented)")
                    : say("ad.consent_off", "Personalised ads: off (no consent given)");
}

std::string AdCard::say(std::string_view key, std::string fallback) const {
    std::string w = look_.words ? look_.words(key) : std::string();
    return w.empty() ? fallback : w;
}

// ---------------------------------------------------------------- look

namespace {
constexpr glm::vec4 kPlainBody{0.12f, 0.13f, 0.18f, 1.0f};
}  // namespace

void AdCard::set_template(AdCardTemplate look) {
    look_ = std::move(look);
    apply_template();
}

void AdCard::apply_template() {
    if (Image* body = body_.get()) {
        body->sprite = look_.picture;
        body->color = look_.picture ? glm::vec4(1.0f) : kPlainBody;
    }
    if (Text* t = title_.get()) t->text = look_.title;
    if (Text* t = tagline_.get()) t->text = say("ad.tagline", look_.tagline);
    if (Text* t = close_label_.get()) t->text = say("ad.close_button", "CLOSE");
}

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
    Image& body = ui::make_image(root, "AdBody",
                                 RectPlacement::at({0.5f, 0.5f}, {0, 95}, {760, 370}), kPlainBody);
    body.game_object().add_component<Button>().on_click.add_listener([this] {
        if (on_body_pressed) on_body_pressed();
    });
    body_ = &body;
    title_ = &ui::make_text(root, "AdTitle", RectPlacement::at({0.5f, 0.5f}, {0, -160}, {900, 90}),
                            "", 72.0f, TextAlign::MiddleCenter, {1.0f, 0.62f, 0.22f, 1.0f});
    tagline_ = &ui::make_text(root, "AdTagline",
                              RectPlacement::at({0.5f, 0.5f}, {0, -222}, {1000, 40}), "", 28.0f);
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
    if (GameObject* label = close.game_object().find_child("Text"))
        close_label_ = label->get_component<Text>();
    progress_fill_ =
        &ui::make_bar(root, "AdProgress", RectPlacement::at({0.5f, 0}, {0, 90}, {760, 14}),
                      {1.0f, 0.62f, 0.22f, 1.0f}, 0.0f);
    progress_ = progress_fill_->game_object().transform().parent()->game_object();
    consent_label_ =
        &ui::make_text(root, "AdConsentText", RectPlacement::at({0.5f, 0}, {0, 40}, {1200, 24}), "",
                       16.0f, TextAlign::MiddleCenter, {0.55f, 0.57f, 0.6f, 1.0f});
    apply_template();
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
        t->text =
            str(rewarded ? say("ad.rewarded", "REWARDED VIDEO") : say("ad.advert", "ADVERTISEMENT"),
                "  \u00b7  ", network_name);
    if (Text* t = countdown_.get()) t->text = countdown_text();
    if (Text* t = consent_label_.get()) t->text = consent_text();
    apply_template();  // the words may be another language's since the last card
    if (GameObject* b = close_button_.get()) b->set_active(can_close());
    if (GameObject* p = progress_.get()) p->set_active(rewarded);
    if (Image* f = progress_fill_.get())
        f->fill_amount = static_cast<float>(std::min(1.0, elapsed_ / rewarded_length));
}

}  // namespace engine
