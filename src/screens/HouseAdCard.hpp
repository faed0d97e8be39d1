// SPDX-License-Identifier: MIT
#pragma once
// The game's house ad for the built-in ad network's card.
#include "engine/ads/AdCard.hpp"

namespace treadfire::content {

// A tank at a brick wall under a dusk sky, the game's name and its tagline.
engine::AdCardTemplate house_ad_card();

}  // namespace treadfire::content
