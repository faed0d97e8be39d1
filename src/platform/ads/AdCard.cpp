#include "platform/ads/AdCard.hpp"

#include <cmath>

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

}  // namespace engine
