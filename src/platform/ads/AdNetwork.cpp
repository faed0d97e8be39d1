// SPDX-License-Identifier: MIT
#include "engine/ads/AdNetwork.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Decides when the ad card may show, runs it frame by frame and reports rewarded-video events to a
// single receiver. Types must be initialised before they can load or show. Calls such as load and
// show only queue their events; begin_frame() advances an open card, grants the reward, closes the
// card where nobody can press a button, and then delivers the queue. Interstitials queue no
// events. Receiver and network point at each other, and whichever is destroyed first clears the
// other's pointer.
bool is_key_format(std::string_view key) {
    if (key.size() != 48) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

bool parse_ad_mode(std::string_view name, AdMode& out) {
    // The comma stores the mode and then yields true; an unknown name leaves out untouched.
    if (name == "ready") return out = AdMode::Ready, true;
    if (name == "none") return out = AdMode::None, true;
    if (name == "fail") return out = AdMode::Fail, true;
    return false;
}

const char* ad_mode_name(AdMode mode) {
    switch (mode) {
        case AdMode::Ready:
            return "ready";
        case AdMode::None:
            return "none";
        case AdMode::Fail:
            return "fail";
    }
    return "?";
}

RewardedVideoReceiver::~RewardedVideoReceiver() {
    if (network_) network_->set_rewarded_video_callbacks(nullptr);
}

AdNetwork::AdNetwork(World& world, Settings settings)
    : world_(world), settings_(std::move(settings)) {
    // The button goes through close_card(), so a press obeys the same can_close() rule as a call
    // from code.
    card_.on_close_pressed = [this] { close_card(); };
    card_.on_body_pressed = [this] { click_card(); };
}

AdNetwork::~AdNetwork() {
    if (receiver_) receiver_->network_ = nullptr;
}

void AdNetwork::set_auto_cache(int mask, bool on) {
    if (on)
        auto_cache_mask_ |= mask & all_types;
    else
        auto_cache_mask_ &= ~mask;
}

bool AdNetwork::configured() const {
    return TREADFIRE_ADS && (mode_chosen_ || keyed_ || !settings_.app_key().empty());
}

void AdNetwork::initialise(std::string_view app_key, int mask, bool consent) {
    // Set before the checks below, since configured() reads it. The key's format only picks the
    // log line and does not stop the start.
    if (!app_key.empty()) keyed_ = true;
    if (!TREADFIRE_ADS)
        log_info("ads: this build has no ad network; no ads will show");
    else if (app_key.empty() && !configured())
        log_info(str("ads: no ad network configured (set ", Settings::ad_app_key, " in ",
                     Settings::file_name, " or ", Settings::ad_key_env, "); no ads will show"));
    else if (app_key.empty())
        log_warning(str("ads: no application key; the house ads run without one (mode ",
                        ad_mode_name(mode_), ")"));
    else if (!is_key_format(app_key))
        log_warning(str("ads: application key ", Settings::masked(app_key),
                        " is not 48 lower-case hexadecimal digits; the house ads run anyway"));
    if ((mask & all_types) == 0) {
        log_warning(str("ads: initialise with mask ", mask, " names no ad type (interstitial ",
                        interstitial, ", rewarded video ", rewarded_video, ")"));
        return;
    }
    // Types add up over repeated calls, while consent is replaced by the latest answer.
    initialised_mask_ |= mask & all_types;
    consent_ = consent;
    log_info(str("ads: initialised, key ", Settings::masked(app_key), ", mask ", mask, ", consent ",
                 consent ? "yes" : "no", ", mode ",
                 configured() ? ad_mode_name(mode_) : "unconfigured"));
    load(mask & auto_cache_mask_, true);
}

void AdNetwork::load(int mask, bool automatic) {
    // Only rewarded videos report loading. In Fail mode they still load, and the failure comes at
    // show().
    if ((mask & initialised_mask_ & rewarded_video) == 0) return;
    if (answer() == AdMode::None)
        post(Event::FailedToLoad);
    else
        post(Event::Loaded, automatic);
}

void AdNetwork::cache(int mask) {
    load(mask, false);
}

bool AdNetwork::can_show(int mask) const {
    // Also true in Fail mode, where show() then returns false and, for a rewarded video, queues
    // ShowFailed.
    return answer() != AdMode::None && !card_.visible() && (mask & initialised_mask_) != 0;
}

bool AdNetwork::show(int mask) {
    int types = mask & initialised_mask_;
    if (types == 0 || card_.visible() || answer() == AdMode::None) return false;
#if TREADFIRE_ADS
    // When the mask allows both types, the interstitial wins.
    bool interstitial_ad = (types & interstitial) != 0;
    if (answer() == AdMode::Fail) {
        if (!interstitial_ad) post(Event::ShowFailed);
        return false;
    }
    card_.open(interstitial_ad ? AdCard::Kind::Interstitial : AdCard::Kind::RewardedVideo,
               consent_);
    reward_sent_ = false;
    if (!interstitial_ad) post(Event::Shown);
    card_.present(world_, network_name());
    return true;
#else
    return false;
#endif
}

void AdNetwork::set_rewarded_video_callbacks(RewardedVideoReceiver* receiver) {
    // The old receiver is released first, then the new one is taken from any other network, so no
    // receiver is left linked to two. Passing null just unregisters.
    if (receiver_) receiver_->network_ = nullptr;
    if (receiver && receiver->network_ && receiver->network_ != this)
        receiver->network_->set_rewarded_video_callbacks(nullptr);
    receiver_ = receiver;
    if (receiver_) receiver_->network_ = this;
}

bool AdNetwork::card_closes_itself() const {
    return world_.headless() || !card_.has_view();
}

bool AdNetwork::close_card() {
#if TREADFIRE_ADS
    if (!card_.can_close()) return false;
    end_card(card_.watched());
    return true;
#else
    return false;
#endif
}

void AdNetwork::click_card() {
    if (card_.visible() && card_.kind() == AdCard::Kind::RewardedVideo) post(Event::Clicked);
}

#if TREADFIRE_ADS
void AdNetwork::end_card(bool earned) {
    bool rewarded = card_.kind() == AdCard::Kind::RewardedVideo;
    card_.close();
    if (rewarded) {
        // begin_frame() normally queues Finished when the count ends; reward_sent_ keeps closing
        // from granting it twice. Finished thus comes before Closed, whose flag tells whether the
        // reward was earned.
        if (earned && !reward_sent_) post(Event::Finished);
        post(Event::Closed, earned);
    }
    // Queued after Closed, so the receiver hears of the next video once this one is over.
    load((rewarded ? rewarded_video : interstitial) & auto_cache_mask_, true);
    card_.present(world_, network_name());
}
#endif

void AdNetwork::begin_frame() {
#if TREADFIRE_ADS
    if (card_.visible()) {
        // Unscaled time keeps the countdown running while the game's own time is slowed or
        // stopped.
        card_.advance(world_.time().unscaled_delta_time);
        if (card_.watched() && !reward_sent_) {
            // The reward is earned when the count ends, whether or not the
            // player closes the card at once.
            post(Event::Finished);
            reward_sent_ = true;
        }
        // A rewarded video can be closed from its first frame, so the extra test makes it run to
        // the end here; without it the card would close at once, unrewarded.
        if (card_closes_itself() && card_.can_close() &&
            (card_.kind() == AdCard::Kind::Interstitial || card_.watched()))
            end_card(card_.watched());
        card_.present(world_, network_name());
    }
#endif
    // Runs without a card too, since load results also wait in the queue.
    deliver();
}

void AdNetwork::deliver() {
    // Events a handler causes wait for the next frame.
    std::deque<Pending> batch;
    batch.swap(queue_);
    for (const Pending& p : batch) {
        // Read again for each event, because a handler may unregister or replace the receiver;
        // with none set, the event is dropped.
        RewardedVideoReceiver* r = receiver_;
        if (!r) continue;
        switch (p.event) {
            case Event::Loaded:
                r->on_rewarded_video_loaded(p.flag);
                break;
            case Event::FailedToLoad:
                r->on_rewarded_video_failed_to_load();
                break;
            case Event::Shown:
                r->on_rewarded_video_shown();
                break;
            case Event::ShowFailed:
                r->on_rewarded_video_show_failed();
                break;
            case Event::Finished:
                r->on_rewarded_video_finished(reward_amount, reward_name);
                break;
            case Event::Closed:
                r->on_rewarded_video_closed(p.flag);
                break;
            case Event::Expired:
                r->on_rewarded_video_expired();
                break;
            case Event::Clicked:
                r->on_rewarded_video_clicked();
                break;
        }
    }
}

}  // namespace engine
