// SPDX-License-Identifier: MIT
#include "platform/ads/AdCheckScenes.hpp"

#include "engine/ads/AdNetwork.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Registers one scene per ad type; its behaviour starts the ad network for all types, with
// consent, and at once asks it to show the scene's own type.
class AdCheck : public Behaviour {
public:
    int mask = AdNetwork::interstitial;
    void on_start() override {
        AdNetwork* ads = world().system<AdNetwork>();
        if (!ads) return;
        ads->initialise(ads->app_key_setting(), AdNetwork::all_types, true);
        ads->show(mask);
    }
};

void add(const char* name, int mask) {
    // The mask is captured by value because the scene is built after this call has returned.
    SceneTable::register_global(
        name, [mask](World& w) { w.create("AdCheck").add_component<AdCheck>().mask = mask; });
}

}  // namespace

void register_ad_check_scenes() {
    add("ad_check_interstitial", AdNetwork::interstitial);
    add("ad_check_rewarded", AdNetwork::rewarded_video);
}

}  // namespace engine
