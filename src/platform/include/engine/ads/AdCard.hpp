// SPDX-License-Identifier: MIT
#pragma once
// The built-in network's full-screen card: the house ad the game handed over
// (AdCardTemplate) with a countdown, a close button and the consent flag in
// small print. It holds the card's state (what is shown, when it may close),
// driven by AdNetwork, and builds its look from UI objects when the world has
// a UI.
//
// The look is a persistent canvas "AdCard" over every other canvas, with
// "AdBody" (the picture, a button), "AdTitle", "AdTagline", "AdCountdown",
// "AdCloseButton" (shown once the card may close), "AdProgress" (rewarded
// videos) and "AdConsentText"; scripts and tests find them by these names.
//
// An interstitial may be closed once interstitial_close_after seconds have
// passed; a rewarded video counts rewarded_length seconds down and may be
// closed at any time, earning the reward only when the count reached 0.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

class GameObject;
class Image;
class Text;
class World;

// What the house ad shows. Empty parts stay plain: without a picture the
// body is a dark panel, without a title or tagline their lines are empty.
struct AdCardTemplate {
    TexturePtr picture;  // drawn over 760x370 canvas units
    std::string title;
    std::string tagline;
    // The card's words by key ("ad.close", "ad.close_in", "ad.tagline" ...),
    // asked at each showing so a change of language shows on the next card;
    // a key it leaves empty keeps the built-in English.
    std::function<std::string(std::string_view key)> words;
};

class AdCard {
public:
    enum class Kind { Interstitial, RewardedVideo };
    static constexpr double interstitial_close_after = 2.0;  // seconds
    static constexpr double rewarded_length = 5.0;           // seconds

    // Takes effect on a card already built, too.
    void set_template(AdCardTemplate look);
    const AdCardTemplate& look() const { return look_; }

    void open(Kind kind, bool consent);
    void close() { visible_ = false; }
    // Real (unscaled) seconds since the last call.
    void advance(double seconds);

    bool visible() const { return visible_; }
    Kind kind() const { return kind_; }
    double elapsed() const { return elapsed_; }
    // Until the interstitial may close, or until the reward; 0 once there.
    double seconds_left() const;
    bool can_close() const;
    // A rewarded video has been watched to the end.
    bool watched() const { return kind_ == Kind::RewardedVideo && seconds_left() <= 0.0; }

    // "Close in 2", "Close", "Reward in 5", "Reward earned".
    std::string countdown_text() const;
    // The small print: which kind of ads the player's answer allows.
    std::string consent_text() const;

    // Brings the UI objects in line with the state, building them the first
    // time the card is visible (and again if they were destroyed). Does
    // nothing in a world without a UI system. `network_name` labels the card.
    void present(World& world, const std::string& network_name);
    // The card has UI objects a player can press.
    bool has_view() const { return root_.get() != nullptr; }
    GameObject* root() const { return root_.get(); }
    // Called by the close button and by a press on the artwork.
    std::function<void()> on_close_pressed;
    std::function<void()> on_body_pressed;

private:
    void build(World& world);
    void apply_template();
    std::string say(std::string_view key, std::string fallback) const;

    AdCardTemplate look_;
    Ref<GameObject> root_;
    Ref<Image> body_;
    Ref<Text> title_;
    Ref<Text> tagline_;
    Ref<Text> label_;
    Ref<Text> countdown_;
    Ref<Text> consent_label_;
    Ref<GameObject> close_button_;
    Ref<Text> close_label_;
    Ref<GameObject> progress_;
    Ref<Image> progress_fill_;
    bool visible_ = false;
    Kind kind_ = Kind::Interstitial;
    bool consent_ = false;
    double elapsed_ = 0.0;
};

}  // namespace engine
