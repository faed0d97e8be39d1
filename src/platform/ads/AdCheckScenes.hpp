// SPDX-License-Identifier: MIT
#pragma once
// Scenes that show the house ad card at once, for looking at it:
// "ad_check_interstitial" and "ad_check_rewarded". The network is started
// with the configured key, consent on.
//   build/treadfire --headless --gl --scene ad_check_rewarded --script shot.txt
namespace engine {

// Adds them to the scenes every world starts with.
void register_ad_check_scenes();

}  // namespace engine
