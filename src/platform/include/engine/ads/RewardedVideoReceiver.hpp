// SPDX-License-Identifier: MIT
#pragma once
// Receives the ad network's rewarded-video events. Every hook runs on the
// main thread inside AdNetwork::begin_frame, never inside the call that
// caused it. A receiver that is destroyed unregisters itself.
#include <string>

namespace engine {

class AdNetwork;

class RewardedVideoReceiver {
public:
    RewardedVideoReceiver() = default;
    RewardedVideoReceiver(const RewardedVideoReceiver&) = delete;
    RewardedVideoReceiver& operator=(const RewardedVideoReceiver&) = delete;
    virtual ~RewardedVideoReceiver();

    // A video is ready (is_precache: loaded by automatic caching).
    virtual void on_rewarded_video_loaded(bool /*is_precache*/) {}
    virtual void on_rewarded_video_failed_to_load() {}
    virtual void on_rewarded_video_shown() {}
    virtual void on_rewarded_video_show_failed() {}
    // Watched to the end: the reward is earned.
    virtual void on_rewarded_video_finished(double /*amount*/, const std::string& /*name*/) {}
    // The card went away; `finished` says whether the reward was earned.
    virtual void on_rewarded_video_closed(bool /*finished*/) {}
    virtual void on_rewarded_video_expired() {}
    virtual void on_rewarded_video_clicked() {}

private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
};

}  // namespace engine
