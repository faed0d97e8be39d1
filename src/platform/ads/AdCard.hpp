#pragma once
// The built-in network's full-screen card: a house ad for Treadfire with a
// countdown, a close button and the consent flag in small print. This is its
// model (what is shown and when it may close); AdNetwork drives it and the
// UI draws it.
//
// An interstitial may be closed once interstitial_close_after seconds have
// passed; a rewarded video counts rewarded_length seconds down and may be
// closed at any time, earning the reward only when the count reached 0.
#include <string>

namespace engine {

class AdCard {
public:
    enum class Kind { Interstitial, RewardedVideo };
    static constexpr double interstitial_close_after = 2.0;  // seconds
    static constexpr double rewarded_length = 5.0;           // seconds
    static constexpr const char* title = "TREADFIRE";
    static constexpr const char* tagline = "Roll in. Break through. Hold the arena.";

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

private:
    bool visible_ = false;
    Kind kind_ = Kind::Interstitial;
    bool consent_ = false;
    double elapsed_ = 0.0;
};

}  // namespace engine
