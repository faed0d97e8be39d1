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

// Keeps the state of one full-screen ad card and draws the card from it. Opening sets the kind and
// consent and restarts the clock; time is added only while the card is visible, and the seconds
// left, the right to close and the countdown text are worked out from that clock when asked.
// Presenting builds the UI objects on first need, then refits and rewords them on each call, or
// hides them once the card is closed. Presses leave through two callbacks, so the card's owner
// decides when it closes.
void AdCard::open(Kind kind, bool consent) {
    visible_ = true;
    kind_ = kind;
    consent_ = consent;
    elapsed_ = 0.0;
}

void AdCard::advance(double seconds) {
    // A hidden card does not age, and a zero or negative step is ignored, so the countdown cannot
    // run backwards.
    if (visible_ && seconds > 0.0) elapsed_ += seconds;
}

double AdCard::seconds_left() const {
    double span = kind_ == Kind::Interstitial ? interstitial_close_after : rewarded_length;
    // Frame times are floats summed in doubles; do not make the player wait
    // a frame for a rounding error.
    double left = span - elapsed_;
    // Overrun and rounding dust both become exactly 0, so can_close() and the rounded-up countdown
    // change in the same frame. Without this, a remainder of 1e-9 would still read as 1 second.
    return left < 1e-6 ? 0.0 : left;
}

bool AdCard::can_close() const {
    return visible_ && (kind_ == Kind::RewardedVideo || seconds_left() <= 0.0);
}

std::string AdCard::countdown_text() const {
    // Rounded up: 1.2 seconds left reads 2, and 0 appears only when nothing is left, which selects
    // the finished wording.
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
    // A missing lookup and an empty answer both fall back to the caller's wording, so an
    // untranslated key does not blank the label.
    std::string w = look_.words ? look_.words(key) : std::string();
    return w.empty() ? fallback : w;
}

// ---------------------------------------------------------------- look

namespace {
constexpr glm::vec4 kPlainBody{0.12f, 0.13f, 0.18f, 1.0f};

// The card is laid out for a canvas of 1280 by 720 units. On a shorter one
// (a large interface size) its column shrinks to the height, on a narrower
// one (portrait) each element to the width; the texts wrap and shrink into
// their boxes, and the network's label leaves the corner to the countdown
// and the close button for a row of its own.
void fit_card(GameObject& root, glm::vec2 room) {
    constexpr float margin = 24.0f;
    // The scale only ever shrinks: a height of 540 gives 0.75, while 1080 stays at 1.
    const float k = std::min(1.0f, room.y / 720.0f), widest = room.x - 2.0f * margin;
    const bool narrow = room.x < 1280.0f;
    auto place = [&](const char* name, glm::vec2 pos, glm::vec2 size) {
        GameObject* o = root.find_child(name);
        // An element that is not found, or has no RectTransform, is skipped and the rest are still
        // placed.
        if (auto* rt = o ? o->get_component<RectTransform>() : nullptr) {
            rt->anchored_position = pos;
            rt->size_delta = size;
        }
    };
    const float top = 52.0f * k;  // the close button's row
    place("AdCloseButton", {-margin, -margin}, {150.0f, top});
    // The 172 units are the close button's 150 and a gap of 22. On a canvas 400 wide, widest is
    // 352 and the countdown gets 180.
    place("AdCountdown", {-margin - 172.0f, -margin}, {std::min(300.0f, widest - 172.0f), top});
    place("AdLabel", narrow ? glm::vec2(margin, -margin - top - 8.0f) : glm::vec2(margin, -margin),
          {std::min(700.0f, widest), 30.0f * k});
    // The picture between the top rows and the title, as large as fits there.
    const float below_top = room.y - margin - top - (narrow ? 8.0f + 30.0f * k : 0.0f) - 2.0f;
    // Heights count up from the canvas's bottom edge. The title is centred 160k below the middle
    // and is 90k tall, so its top lies 115k below it; 4 units of gap follow. At 1280 by 720 the
    // picture may span 249 to 642.
    const float above_title = room.y / 2.0f - 115.0f * k + 4.0f;
    float body_w = std::min(760.0f * k, widest);
    float body_h = body_w * 370.0f / 760.0f;
    // When height is the tighter limit, the width follows it to keep the 760:370 shape. The clamp
    // gives an empty picture, not a negative size, when no room is left.
    if (body_h > below_top - above_title) {
        body_h = std::max(0.0f, below_top - above_title);
        body_w = body_h * 760.0f / 370.0f;
    }
    float body_y = 95.0f * k;
    // The usual offset stays if the picture fits there: at 720 it spans 270 to 640, within 249 to
    // 642. Otherwise it is centred in the gap.
    if (room.y / 2.0f + body_y + body_h / 2.0f > below_top ||
        room.y / 2.0f + body_y - body_h / 2.0f < above_title)
        body_y = (below_top + above_title) / 2.0f - room.y / 2.0f;
    place("AdBody", {0.0f, body_y}, {body_w, body_h});
    place("AdTitle", {0.0f, -160.0f * k}, {std::min(900.0f, widest), 90.0f * k});
    place("AdTagline", {0.0f, -222.0f * k}, {std::min(1000.0f, widest), 40.0f * k});
    place("AdProgress", {0.0f, 90.0f * k}, {std::min(760.0f * k, widest), 14.0f * k});
    place("AdConsentText", {0.0f, 40.0f * k}, {std::min(1200.0f, widest), 24.0f * k});
}
}  // namespace

void AdCard::set_template(AdCardTemplate look) {
    look_ = std::move(look);
    // Updates a card already built; before that the element references are empty and the look is
    // just stored for build().
    apply_template();
}

void AdCard::apply_template() {
    if (Image* body = body_.get()) {
        body->sprite = look_.picture;
        // Set in both cases, so a template without a picture brings back the plain panel after one
        // that had a picture.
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
        // Tested at press time, so the callback may be set or replaced after the card is built.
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
    // make_bar hands back the fill; its parent is the whole bar, which present() hides for
    // interstitials.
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
    // The size is read again on each call, so a resized window or a new interface size refits an
    // open card.
    if (auto* canvas = root_->get_component<Canvas>()) fit_card(*root_, canvas->size());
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
    // Capped because the clock runs on after the reward: 2.5 of 5 seconds fills half, 7 seconds
    // still fills it once.
    if (Image* f = progress_fill_.get())
        f->fill_amount = static_cast<float>(std::min(1.0, elapsed_ / rewarded_length));
}

}  // namespace engine
