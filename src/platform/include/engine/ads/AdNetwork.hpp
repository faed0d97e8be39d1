// SPDX-License-Identifier: MIT
#pragma once
// The advertising network the game talks to: a stand-in with the usual SDK
// interface whose only inventory is a house ad card (AdCard).
//
// Ad types are bit masks: interstitial 3, rewarded video 128, both 131.
// show() of a mask holding the interstitial bits shows an interstitial,
// otherwise a rewarded video.
//
// The network is configured when it has an application key (the settings'
// or one handed to initialise) or when the stand-in was told how to answer.
// Unconfigured it does what a real network does without a key: it has
// nothing to show, and caching a rewarded video fails to load.
//
// The mode says how a configured network answers (--ads, the script's `ads`):
//   Ready  every initialised type can be shown; caching succeeds;
//   None   nothing can be shown; caching a rewarded video fails to load;
//   Fail   can_show says yes, but showing a rewarded video fails.
// Rewarded-video events are queued and reach the receiver on the main thread
// in begin_frame, never inside the call that caused them. The card counts in
// real (unscaled) time. When nobody can press its close button (headless,
// or a world without a UI) the card closes itself: an interstitial after
// 2 s, a rewarded video right after it has been watched (5 s).
//
// The application key is a setting (Settings::app_key) and is never logged
// in full.
//
// A build without the ad network (TREADFIRE_ADS=0) keeps this interface, so
// the game's calls stay as they are, but leaves the card out: the network
// is never configured, whatever key or mode it is given.
#include <deque>
#include <string>
#include <string_view>

#include "engine/ads/AdCard.hpp"
#include "engine/ads/RewardedVideoReceiver.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/os/Settings.hpp"

#ifndef TREADFIRE_ADS
#define TREADFIRE_ADS 1
#endif

namespace engine {

class World;

enum class AdMode { Ready, None, Fail };
// "ready", "none", "fail"; false for anything else.
bool parse_ad_mode(std::string_view name, AdMode& out);
const char* ad_mode_name(AdMode mode);

class AdNetwork : public Subsystem {
public:
    static constexpr int interstitial = 3;
    static constexpr int rewarded_video = 128;
    static constexpr int all_types = interstitial | rewarded_video;  // 131
    static constexpr double reward_amount = 1.0;
    static constexpr const char* reward_name = "reward";

    AdNetwork(World& world, Settings settings);
    ~AdNetwork() override;

    // ---- the SDK interface ----
    void disable_location_permission_check() { location_check_ = false; }
    void disable_write_external_storage_check() { storage_check_ = false; }
    // Automatic caching (on for every type until switched off) loads the
    // types of `mask` at initialise() and again after each show.
    void set_auto_cache(int mask, bool on);
    // Starts the network for the types of `mask` with the player's consent
    // to personalised ads. May be called again (a game may do it at each start).
    void initialise(std::string_view app_key, int mask, bool consent);
    void cache(int mask);
    bool can_show(int mask) const;
    // True when a card went up.
    bool show(int mask);
    // Not owned; null unregisters. One receiver at a time.
    void set_rewarded_video_callbacks(RewardedVideoReceiver* receiver);

    // ---- the stand-in ----
    // Choosing a mode configures the network (scripts and tests walk the
    // whole ad flow without a key).
    void set_mode(AdMode mode) {
        mode_ = mode;
        mode_chosen_ = true;
    }
    AdMode mode() const { return mode_; }
    bool configured() const;
    const AdCard& card() const { return card_; }
    // What the house ad shows (the game's picture, title and tagline).
    void set_card_template(AdCardTemplate look) { card_.set_template(std::move(look)); }
    // The card's close button; false (nothing happens) while it may not close.
    bool close_card();
    // A press on the card's artwork.
    void click_card();
    bool card_closes_itself() const;

    // The key from the settings, for the game's initialise() call.
    std::string app_key_setting() const { return settings_.app_key(); }
    // The network's display name (a setting), for the consent screen.
    std::string network_name() const { return settings_.get(Settings::ad_network_name); }

    bool initialised() const { return initialised_mask_ != 0; }
    int initialised_mask() const { return initialised_mask_; }
    int auto_cache_mask() const { return auto_cache_mask_; }
    bool consent() const { return consent_; }
    bool location_check() const { return location_check_; }
    bool storage_check() const { return storage_check_; }

    void begin_frame() override;

private:
    enum class Event {
        Loaded,
        FailedToLoad,
        Shown,
        ShowFailed,
        Finished,
        Closed,
        Expired,
        Clicked
    };
    struct Pending {
        Event event;
        bool flag = false;
    };
    void post(Event e, bool flag = false) { queue_.push_back({e, flag}); }
    void load(int mask, bool automatic);
#if TREADFIRE_ADS
    void end_card(bool earned);
#endif
    void deliver();

    World& world_;
    Settings settings_;
    // How the network answers now: None while it is not configured.
    AdMode answer() const {
        return configured() ? mode_ : AdMode::None;
    }

    AdMode mode_ = AdMode::Ready;
    bool mode_chosen_ = false;
    bool keyed_ = false;  // initialise was given a key
    AdCard card_;
    bool reward_sent_ = false;
    RewardedVideoReceiver* receiver_ = nullptr;
    std::deque<Pending> queue_;
    int initialised_mask_ = 0;
    int auto_cache_mask_ = all_types;
    bool consent_ = false;
    bool location_check_ = true;
    bool storage_check_ = true;
};

}  // namespace engine
