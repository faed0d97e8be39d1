// SPDX-License-Identifier: MIT
// The ad network stand-in: event order of rewarded videos, can-show per mode
// and mask, delivery inside the frame, and the application key kept out of
// the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/app/SystemsInstaller.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace engine;

namespace {

// Three runs of the same sixteen digits give 48 lower-case hexadecimal digits, the form that the
// malformed-key message in the log test asks for.
const std::string kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Turns each callback into a short string in order of arrival, so one comparison with a Log_
// catches missing, extra and misordered events alike.
struct Recorder : RewardedVideoReceiver {
    std::vector<std::string> log;
    void on_rewarded_video_loaded(bool pre) override {
        log.push_back(pre ? "loaded(pre)" : "loaded");
    }
    void on_rewarded_video_failed_to_load() override { log.push_back("failed_to_load"); }
    void on_rewarded_video_shown() override { log.push_back("shown"); }
    void on_rewarded_video_show_failed() override { log.push_back("show_failed"); }
    void on_rewarded_video_finished(double amount, const std::string& name) override {
        // The amount is cut to a whole number, so 1.0 is recorded as finished(1,reward) and a
        // fraction would not show.
        log.push_back("finished(" + std::to_string(static_cast<int>(amount)) + "," + name + ")");
    }
    void on_rewarded_video_closed(bool finished) override {
        log.push_back(finished ? "closed(true)" : "closed(false)");
    }
    void on_rewarded_video_clicked() override { log.push_back("clicked"); }
};

using Log_ = std::vector<std::string>;

// Members are built in this order, so the world exists before the systems added to it. The
// receiver comes last and is therefore destroyed first, while the network still exists.
struct AdNetworkTest : ::testing::Test {
    World world;
    UiSystem& ui = world.add_system<UiSystem>(world);  // the card's look
    AdNetwork& ads = world.add_system<AdNetwork>(world, Settings{});
    Recorder receiver;
    // The menu's start-up sequence.
    void start(AdMode mode = AdMode::Ready, bool consent = true) {
        ads.set_mode(mode);
        ads.disable_location_permission_check();
        ads.disable_write_external_storage_check();
        // Must precede initialise: with automatic caching on, initialise loads ads by itself and a
        // loaded(pre) event would head every expected log.
        ads.set_auto_cache(AdNetwork::all_types, false);
        ads.initialise(kKey, AdNetwork::all_types, consent);
        ads.set_rewarded_video_callbacks(&receiver);
    }
    // An object of the card's look, as a script finds it.
    GameObject* part(const char* name) { return world.find(name); }
    // The name must belong to an active object with a Text, since neither lookup is checked here.
    std::string text_of(const char* name) { return part(name)->get_component<Text>()->text; }
    // Closes the card through its button, as a player would. A hidden button is not found, so
    // false also tells a test that the card offers no close yet.
    bool press_close() {
        GameObject* b = part("AdCloseButton");
        if (!b) return false;
        b->get_component<Button>()->click();
        return true;
    }
    // Runs whole frames. The added half rounds the quotient, so 4.9 s at 0.1 gives 49 frames even
    // if the division lands just below 49.
    void seconds(double s, double dt = 0.1) {
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) world.frame(dt);
    }
};

}  // namespace

TEST_F(AdNetworkTest, WatchedRewardedVideoFinishesThenClosesAfterFiveRealSeconds) {
    start();
    EXPECT_FALSE(ads.location_check());
    EXPECT_FALSE(ads.storage_check());
    EXPECT_EQ(ads.auto_cache_mask(), 0);
    world.time().time_scale = 0.0f;  // the game-over panel has stopped the game clock
    ASSERT_TRUE(ads.show(AdNetwork::rewarded_video));
    EXPECT_TRUE(receiver.log.empty());  // never inside the call
    EXPECT_EQ(ads.card().kind(), AdCard::Kind::RewardedVideo);
    seconds(4.9);
    EXPECT_EQ(receiver.log, Log_{"shown"});
    EXPECT_TRUE(ads.card().visible());
    // After 49 frames 0.1 s of the five is left, and the countdown rounds it up to 1.
    EXPECT_EQ(ads.card().countdown_text(), "Reward in 1");
    // The fiftieth frame reaches 5 s. Headless, nobody can press the button, so the card closes
    // itself and both events arrive together.
    seconds(0.1);
    EXPECT_EQ(receiver.log, (Log_{"shown", "finished(1,reward)", "closed(true)"}));
    EXPECT_FALSE(ads.card().visible());
    seconds(1);
    EXPECT_EQ(receiver.log.size(), 3u);
}

TEST_F(AdNetworkTest, ClosingARewardedVideoEarlySendsOnlyClosedFalse) {
    world.set_headless(false);  // a window: the player closes the card
    start();
    ads.show(AdNetwork::rewarded_video);
    seconds(1);
    EXPECT_TRUE(part("AdCard")->active_self());
    EXPECT_EQ(text_of("AdCountdown"), "Reward in 4");
    EXPECT_EQ(text_of("AdConsentText"), "Personalised ads: on (you consented)");
    // A click on the body is reported but leaves the card up, which is why the close button can
    // still be pressed next.
    part("AdBody")->get_component<Button>()->click();
    ASSERT_TRUE(press_close());
    EXPECT_FALSE(ads.card().visible());
    EXPECT_FALSE(part("AdCard"));  // its look is hidden (find sees active objects only)
    // Runs well past the 5 s mark, so a reward still pending after the early close would appear in
    // the log.
    seconds(10);
    EXPECT_EQ(receiver.log, (Log_{"shown", "clicked", "closed(false)"}));

    // Watched to the end: the reward comes at 5 s, the close when the player
    // presses the button.
    receiver.log.clear();
    ads.show(AdNetwork::rewarded_video);
    seconds(6);
    EXPECT_EQ(receiver.log, (Log_{"shown", "finished(1,reward)"}));
    EXPECT_EQ(text_of("AdCountdown"), "Reward earned");
    ASSERT_TRUE(press_close());
    // The closed event waits for the next frame even though the card went down with the click.
    world.frame(0.1);
    EXPECT_EQ(receiver.log, (Log_{"shown", "finished(1,reward)", "closed(true)"}));
}

TEST_F(AdNetworkTest, TheCardShowsThePictureItWasGivenOrAPlainPanel) {
    world.set_headless(false);
    start();
    ads.show(AdNetwork::interstitial);
    world.frame(0.1);
    EXPECT_EQ(part("AdBody")->get_component<Image>()->sprite, nullptr);
    EXPECT_EQ(text_of("AdTitle"), "");
    auto picture = std::make_shared<Texture>(4, 2);
    ads.set_card_template({picture, "TOY", "A tagline"});  // also on a card already up
    // No frame runs after set_card_template, so these checks also show that a visible card changes
    // at once.
    EXPECT_EQ(part("AdBody")->get_component<Image>()->sprite, picture);
    EXPECT_EQ(text_of("AdTitle"), "TOY");
    EXPECT_EQ(text_of("AdTagline"), "A tagline");
}

TEST_F(AdNetworkTest, InterstitialClosesAfterTwoSecondsAndSendsNoRewardedEvents) {
    start();
    // The mask holds the rewarded bit 128 as well as 3, and the interstitial wins.
    ASSERT_TRUE(ads.show(AdNetwork::all_types));  // 131 shows the interstitial
    EXPECT_EQ(ads.card().kind(), AdCard::Kind::Interstitial);
    EXPECT_FALSE(ads.close_card());  // not before 2 s
    seconds(1.9);
    EXPECT_TRUE(ads.card().visible());
    EXPECT_EQ(ads.card().countdown_text(), "Close in 1");
    seconds(0.1);  // headless: it closes itself
    EXPECT_FALSE(ads.card().visible());
    EXPECT_TRUE(receiver.log.empty());

    world.set_headless(false);
    ads.show(AdNetwork::interstitial);
    seconds(1);
    EXPECT_FALSE(part("AdCloseButton"));  // not shown before 2 s
    EXPECT_FALSE(ads.close_card());
    EXPECT_FALSE(ads.show(AdNetwork::rewarded_video));  // one card at a time
    seconds(1);
    // With a window the card outlasts its 2 s and waits for the button, unlike the headless run
    // above.
    EXPECT_TRUE(ads.card().visible());
    EXPECT_EQ(text_of("AdCountdown"), "Close");
    ASSERT_TRUE(press_close());
    EXPECT_FALSE(ads.card().visible());
}

TEST_F(AdNetworkTest, CanShowAndShowPerModeAndMask) {
    // In Fail mode loading succeeds and only showing fails, so can_show is true while show returns
    // false. Mask 64 shares no bit with 131, so nothing can be shown and no event is sent.
    struct Case {
        AdMode mode;
        int mask;
        bool can_show;
        bool shown;
        Log_ events;  // after cache(mask) and show(mask)
    } cases[] = {
        {AdMode::Ready, 128, true, true, {"loaded", "shown"}},
        {AdMode::Ready, 3, true, true, {}},
        {AdMode::Ready, 131, true, true, {"loaded"}},
        {AdMode::Ready, 64, false, false, {}},
        {AdMode::None, 128, false, false, {"failed_to_load"}},
        {AdMode::None, 131, false, false, {"failed_to_load"}},
        {AdMode::Fail, 128, true, false, {"loaded", "show_failed"}},
        {AdMode::Fail, 3, true, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps the mode, a card still up or a queued event from
        // reaching the next one.
        World w;
        auto& net = w.add_system<AdNetwork>(w, Settings{});
        Recorder r;
        net.set_rewarded_video_callbacks(&r);
        net.set_mode(c.mode);
        EXPECT_FALSE(net.can_show(c.mask));  // nothing before initialise
        EXPECT_FALSE(net.show(c.mask));
        net.set_auto_cache(AdNetwork::all_types, false);
        net.initialise(kKey, AdNetwork::all_types, false);
        std::string where = std::string(ad_mode_name(c.mode)) + " mask " + std::to_string(c.mask);
        EXPECT_EQ(net.can_show(c.mask), c.can_show) << where;
        net.cache(c.mask);
        EXPECT_EQ(net.show(c.mask), c.shown) << where;
        // One short frame delivers everything that cache and show queued, in call order.
        w.frame(0.01);
        EXPECT_EQ(r.log, c.events) << where;
    }
}

TEST(AdNetworkInstallTest, ModeComesFromTheInstallerAndAutoCachePrecaches) {
    World world;
    Options options;
    options.data_dir = ::testing::TempDir() + "/ads_install";
    install_engine_systems(world, options);
    AdNetwork* ads = world.system<AdNetwork>();
    ASSERT_NE(ads, nullptr);
    Recorder r;
    ads->set_rewarded_video_callbacks(&r);
    ads->initialise(kKey, AdNetwork::all_types, true);  // automatic caching still on
    world.frame(0.1);
    // One event for all types, because interstitials do not report to this receiver; the flag
    // marks a load nobody asked for.
    EXPECT_EQ(r.log, Log_{"loaded(pre)"});
    set_engine_ads_mode(world, "none");
    // The mode overrules the ad that was already loaded.
    EXPECT_FALSE(ads->can_show(AdNetwork::all_types));
    set_engine_ads_mode(world, "fail");
    EXPECT_EQ(ads->mode(), AdMode::Fail);
    set_engine_ads_mode(world, "sometimes");  // refused, mode kept
    EXPECT_EQ(ads->mode(), AdMode::Fail);
}

TEST_F(AdNetworkTest, ADestroyedReceiverIsForgotten) {
    start();
    {
        // No frame runs inside this scope, so the events of the show are still undelivered when
        // the receiver is destroyed.
        Recorder gone;
        ads.set_rewarded_video_callbacks(&gone);
        ads.show(AdNetwork::rewarded_video);
    }
    seconds(6);  // its events find no receiver and go nowhere
    ads.set_rewarded_video_callbacks(&receiver);
    ads.cache(AdNetwork::rewarded_video);
    world.frame(0.1);
    // Only the new load arrives; nothing from the earlier video is held back for the next
    // receiver.
    EXPECT_EQ(receiver.log, Log_{"loaded"});
}

TEST_F(AdNetworkTest, TheApplicationKeyNeverReachesTheLog) {
    Log::set_capture(true);
    Log::clear_captured();
    Settings settings;
    settings.load_text("ad_app_key = " + kKey + "\n" + kKey + "\nad_app_key " + kKey + "\n",
                       "settings.ini");
    EXPECT_EQ(settings.app_key(), kKey);
    start();
    ads.initialise(settings.app_key(), AdNetwork::all_types, false);
    // 43 characters with capitals, but the first 40 are the real key, so a message quoting the
    // rejected value would be caught below.
    ads.initialise(kKey.substr(0, 40) + "XYZ", AdNetwork::all_types, false);  // malformed
    ads.show(AdNetwork::rewarded_video);
    seconds(6);
    std::string log = Log::captured();
    Log::set_capture(false);
    EXPECT_NE(log.find("ads: initialised, key 01\u2026(48 chars)"), std::string::npos) << log;
    EXPECT_NE(log.find("settings.ini:2: expected key = value"), std::string::npos) << log;
    EXPECT_NE(log.find("is not 48 lower-case hexadecimal digits"), std::string::npos) << log;
    // Searches for eight-digit pieces starting at every fourth digit, so any leaked run of eleven
    // or more digits contains one of them. The two digits in the initialised message are too short
    // to match.
    for (std::size_t i = 0; i + 8 <= kKey.size(); i += 4)
        EXPECT_EQ(log.find(kKey.substr(i, 8)), std::string::npos) << "key part " << i << " in:\n"
                                                                  << log;
}

TEST_F(AdNetworkTest, TheCardStaysUpAcrossASceneLoad) {
    // A restart shows an ad and loads the level while the card is still up.
    world.set_headless(false);
    world.scenes().register_scene("next", [](World& w) { w.create("LevelThing"); });
    start();
    ads.show(AdNetwork::interstitial);
    world.load_scene("next");
    world.frame(0.1);
    ASSERT_TRUE(part("LevelThing"));
    EXPECT_TRUE(ads.card().visible());
    EXPECT_TRUE(part("AdCard"));
    // Takes the interstitial past its 2 s, before which the close button is not there to press.
    seconds(2);
    EXPECT_TRUE(press_close());
    EXPECT_FALSE(part("AdCard"));
}
