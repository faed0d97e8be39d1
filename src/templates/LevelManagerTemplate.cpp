// SPDX-License-Identifier: MIT
#include "templates/LevelManagerTemplate.hpp"

#include <array>
#include <string>

#include "art/Art.hpp"
#include "engine/animation/StandardClips.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/BotAtWheel.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/HudBarFlash.hpp"
#include "level/InGameTexts.hpp"
#include "level/LevelRecord.hpp"
#include "level/LevelTally.hpp"
#include "level/MusicManagerS.hpp"
#include "level/PrefKeys.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/FirstHints.hpp"
#include "player/StartPrompt.hpp"
#include "replay/ReportRequest.hpp"
#include "replay/ViewerChoice.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"
#include "sound/EndSting.hpp"
#include "sound/LevelSongs.hpp"
#include "sound/SoundClips.hpp"

namespace treadfire::content {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::PanelGroup;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;

namespace {

using namespace style;

const vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
const vec4 kHudBack{0.05f, 0.07f, 0.10f, 0.55f};
const vec4 kLife{0.38f, 0.86f, 0.32f, 1.0f};
const vec4 kArmor{0.32f, 0.66f, 1.0f, 1.0f};
const vec4 kSpeed{1.0f, 0.82f, 0.22f, 1.0f};
const vec4 kEnemy{1.0f, 0.5f, 0.42f, 1.0f};
// The colour-blind-safe palette's life and enemy colours: orange against the
// armor's blue, vermillion for the enemy, never green against red.
const vec4 kLifeSafe{0.90f, 0.62f, 0.0f, 1.0f};
const vec4 kEnemySafe{0.84f, 0.37f, 0.0f, 1.0f};
vec4 life_colour() {
    return game_settings().safe_colours ? kLifeSafe : kLife;
}
vec4 enemy_colour() {
    return game_settings().safe_colours ? kEnemySafe : kEnemy;
}
const vec4 kStarOff{0.22f, 0.25f, 0.31f, 1.0f};

constexpr float kButtonWidth = 500.0f;
constexpr float kButtonHeight = 92.0f;
constexpr float kButtonFont = 36.0f;

// What the panels fill in: the level's behaviours, and the in-level texts
// in the order of the in-level text table.
struct LevelParts {
    Gameplay& gameplay;
    GameButtonEvents& buttons;
    GameManager& manager;
    LevelTally& tally;
    Ref<Gameplay> gp;
    Ref<GameButtonEvents> gbe;
    // The offer is not in the in-level table; it follows the saved language
    // (English for a number no language file has).
    int language = 0;
    std::string words(const char* key) const {
        const char* t = engine::languages().text(key, language);
        return t ? t : "";
    }
    std::array<Text*, in_game_text_count> texts{};
};

// Decoration: drawn, never takes a press from the game view under it.
Image& deco(GameObject& parent, std::string name, const RectPlacement& place, vec4 color,
            art::Sprite sprite) {
    Image& img = engine::ui::make_image(parent, std::move(name), place, color, art::sprite(sprite));
    img.raycast_target = false;
    return img;
}

Image& plain(GameObject& parent, std::string name, const RectPlacement& place, vec4 color) {
    Image& img = engine::ui::make_image(parent, std::move(name), place, color);
    img.raycast_target = false;
    return img;
}

// A bar: dark rounded frame and a Filled image named `name` inside it.
Image& bar(GameObject& parent, const std::string& name, const RectPlacement& place, vec4 color,
           float fill) {
    Image& frame = deco(parent, name + "_frame", place, vec4(1.0f), art::Sprite::BarFrame);
    Image& inner =
        deco(frame.game_object(), name, RectPlacement::fill(4.0f), color, art::Sprite::BarFill);
    inner.type = engine::ImageType::Filled;
    inner.fill_amount = fill;
    return inner;
}

Button& button(GameObject& parent, std::string name, vec2 position, vec4 color,
               float width = kButtonWidth) {
    return sprite_button(parent, std::move(name), centred(position, {width, kButtonHeight}), "",
                         color, kButtonFont);
}

// A card button that calls `call` on `target`; returns its label. The
// panel's main action (`main`) takes the focus when the panel shows.
template <class T, class F>
Text& action_button(GameObject& parent, std::string name, vec2 position, vec4 color, Ref<T> target,
                    F call, bool main = false) {
    Button& b = button(parent, std::move(name), position, color);
    on_click(b, target, call);
    b.focus_first = main;
    return label_of(b);
}

// A full-screen panel: a panel group with the show/hide clips, a shade over
// the game and a centred card of `card` size. Hidden until the level shows it.
PanelGroup& panel(GameObject& parent, std::string name, vec2 card, GameObject*& card_object) {
    PanelGroup& group =
        engine::ui::make_panel(parent, std::move(name), RectPlacement::fill(), kShade);
    engine::StandardClips::add_panel_clips(group.game_object());
    Image& c = engine::ui::make_image(group.game_object(), "Card", centred({0.0f, 0.0f}, card),
                                      kLevelCard, art::sprite(art::Sprite::Panel));
    card_object = &c.game_object();
    card_object->get_component<engine::RectTransform>()->scroll_to_fit = true;
    group.alpha = 0.0f;
    return group;
}

Text& title(GameObject& card, float y, float size = 60.0f) {
    return engine::ui::make_text(card, "Title",
                                 RectPlacement::at({0.5f, 1.0f}, {0.0f, y}, {610.0f, 90.0f}), "",
                                 size, engine::TextAlign::MiddleCenter, kTitle);
}

void music(GameObject& root, const LevelManagerSetup& setup, LevelParts& p) {
    GameObject& music = root.world().create("MusicGame", &root);
    auto& source = music.add_component<engine::AudioSource>();
    source.spatial_blend = 0.0f;
    source.priority = 0;
    auto& playlist = music.add_component<MusicManagerS>();
    playlist.songs = setup.songs;
    if (!setup.songs.empty()) source.clip = setup.songs.front();
    if (setup.bank_first_song >= 0) music.add_component<LevelSongs>().first = setup.bank_first_song;
    GameObject& sting = root.world().create("EndSting", &music);
    add_effect_source(sting, sound::Effect::WinSting);
    auto& end = sting.add_component<EndSting>();
    end.gameplay = &p.gameplay;
    end.win = effect_clip(root.world(), sound::Effect::WinSting);
    end.lose = effect_clip(root.world(), sound::Effect::LoseSting);
    p.gameplay.MusicGame = &source;
    p.gameplay.MusicManager1 = &playlist;
    p.buttons.MusicManager1 = &playlist;
}

// ---- HUD ----

// One slim row along the top edge, so the arena's top rows, where enemies
// come in, stay in sight: status and speed at the left, the enemy count and
// the level's progress at the middle, pause at the right.
constexpr float kHudRow = 42.0f;
constexpr float kHudMargin = 6.0f;
// Pause stands a little taller than the row: a fingertip must find it.
constexpr float kPauseSize = 64.0f;
// The narrowest canvas the row holds every box in, side by side.
constexpr float kHudOneRow = 1250.0f;

void life_and_armor(GameObject& hud, LevelParts& p) {
    GameObject& status =
        deco(hud, "HudStatus", RectPlacement::at({0, 1}, {10, -kHudMargin}, {300, kHudRow}, {0, 1}),
             kHudBack, art::Sprite::Panel)
            .game_object();
    deco(status, "HeartIcon", RectPlacement::at({0, 1}, {22, -13}, {18, 18}),
         vec4(1, 0.35f, 0.35f, 1), art::Sprite::Heart);
    Image& life = bar(status, "LIFE_BAR", RectPlacement::at({0, 1}, {38, -4}, {250, 18}, {0, 1}),
                      life_colour(), 1.0f);
    deco(status, "ShieldIcon", RectPlacement::at({0, 1}, {22, -31}, {15, 15}), kArmor,
         art::Sprite::Shield);
    Image& armor = bar(status, "ARMOR_BAR", RectPlacement::at({0, 1}, {38, -25}, {250, 13}, {0, 1}),
                       kArmor, 0.0f);
    p.gameplay.LIFE_BAR = &life;
    p.gameplay.ARMOR_BAR = &armor;
    p.manager.LIFE_BAR = &life;
    p.manager.ARMOR_BAR = &armor;
    p.buttons.LIFE_BAR = &life;
    p.buttons.ARMOR_BAR = &armor;
    auto& flash = status.add_component<HudBarFlash>();
    flash.LIFE_BAR = &life;
    flash.ARMOR_BAR = &armor;
}

void speed_bonus(GameObject& hud, LevelParts& p) {
    GameObject& speed = deco(hud, "BonusSpeed",
                             RectPlacement::at({0, 1}, {318, -kHudMargin}, {160, kHudRow}, {0, 1}),
                             kHudBack, art::Sprite::Panel)
                            .game_object();
    deco(speed, "SpeedIcon", RectPlacement::at({0, 0.5f}, {24, 0}, {28, 28}), kSpeed,
         art::Sprite::Speed);
    Image& speed_bar =
        bar(speed, "BonusSpeedImageBar",
            RectPlacement::at({0, 0.5f}, {44, 0}, {104, 18}, {0, 0.5f}), kSpeed, 1.0f);
    p.manager.BonusSpeed = &speed;
    p.manager.BonusSpeedImageBar = &speed_bar;
}

void enemy_counter(GameObject& hud, LevelParts& p) {
    GameObject& counter =
        deco(hud, "EnemyCounter",
             RectPlacement::at({0.5f, 1}, {-6, -kHudMargin}, {130, kHudRow}, {1, 1}), kHudBack,
             art::Sprite::Panel)
            .game_object();
    deco(counter, "EnemyIcon", RectPlacement::at({0, 0.5f}, {32, 0}, {40, 40}), enemy_colour(),
         art::Sprite::EnemyTank);
    Text& count = engine::ui::make_text(counter, "enemyCounterText",
                                        RectPlacement::at({0, 0.5f}, {60, 0}, {62, 40}, {0, 0.5f}),
                                        "0", 32.0f, engine::TextAlign::MiddleCenter);
    p.gameplay.enemyCounterText = &count;
}

// Beside the enemy counter: the level's name over the kills of its quota.
void level_progress(GameObject& hud, LevelParts& p) {
    GameObject& box = deco(hud, "LevelProgress",
                           RectPlacement::at({0.5f, 1}, {6, -kHudMargin}, {230, kHudRow}, {0, 1}),
                           kHudBack, art::Sprite::Panel)
                          .game_object();
    engine::ui::make_text(
        box, "LevelName", RectPlacement::at({0.5f, 1}, {0, -1}, {214, 21}, {0.5f, 1}),
        level_title(p.tally.level, p.language), 18.0f, engine::TextAlign::MiddleCenter, kTitle);
    Image& kills = bar(box, "KillsBar", RectPlacement::at({0, 0}, {12, 4}, {130, 14}, {0, 0}),
                       enemy_colour(), 0.0f);
    Text& count = engine::ui::make_text(box, "KillsText",
                                        RectPlacement::at({1, 0}, {-8, 1}, {76, 20}, {1, 0}), "",
                                        18.0f, engine::TextAlign::MiddleCenter);
    p.tally.progressBar = &kills;
    p.tally.progressText = &count;
    // A sandbox without a quota shows only the name.
    if (p.tally.quota <= 0) {
        box.find_child("KillsBar_frame")->set_active(false);
        count.game_object().set_active(false);
    }
}

void pause_button(GameObject& hud, LevelParts& p) {
    Button& pause = sprite_button(
        hud, "PauseButton",
        RectPlacement::at({1, 1}, {-10, -kHudMargin}, {kPauseSize, kPauseSize}, {1, 1}), "",
        kSecondary, 28.0f);
    deco(pause.game_object(), "PauseIcon", RectPlacement::fill(12.0f), vec4(1.0f),
         art::Sprite::Pause);
    on_click(pause, p.gp, [](Gameplay& g) { g.PauseButton(); });
    pause.navigable = false;  // Escape pauses; the keys steer the tank meanwhile
}

void hud(GameObject& root, LevelParts& p) {
    GameObject& canvas =
        engine::ui::make_canvas(root.world(), "UI_CANVAS_GM", &root, hud_canvas_order)
            .game_object();
    PanelGroup& hud = engine::ui::make_panel(canvas, "INGAME_PANEL");
    engine::StandardClips::add_panel_clips(hud.game_object());
    p.gameplay.INGAME_PANEL = &hud.game_object();
    p.gameplay.ingamePanel = &hud;
    life_and_armor(hud.game_object(), p);
    speed_bonus(hud.game_object(), p);
    enemy_counter(hud.game_object(), p);
    level_progress(hud.game_object(), p);
    pause_button(hud.game_object(), p);
    // Where the row is too narrow for every box (a portrait window, large
    // text), the enemy count and the level's progress take a second row.
    reflow_of(canvas).add([row = Ref<GameObject>(hud.game_object())](vec2 room) {
        const float y = room.x >= kHudOneRow ? -kHudMargin : -(2 * kHudMargin + kPauseSize);
        for (const char* name : {"EnemyCounter", "LevelProgress"})
            if (GameObject* box = row ? row->find_child(name) : nullptr)
                box->get_component<engine::RectTransform>()->anchored_position.y = y;
    });
}

// ---- panels, start button and covers ----

// Tap anywhere to begin: the whole screen is the start button.
void start_button(GameObject& top, LevelParts& p) {
    Button& start =
        engine::ui::make_button(top, "ButtonStartGame", RectPlacement::fill(), "", vec4(0.0f));
    Image& backing = plain(start.game_object(), "PromptBacking", centred({0, -150}, {640, 104}),
                           vec4(0.03f, 0.04f, 0.06f, 0.6f));
    // Enter or Space starts too; the focus shows around the prompt.
    start.focus_first = true;
    start.focus_frame = &backing.game_object();
    on_click(start, p.gp, [](Gameplay& g) { g.StartGameOn(); });
    p.gameplay.ButtonStartGame = &start.game_object();
    Text& prompt = engine::ui::make_text(top, "StartText", centred({0, -150}, {620, 96}), "", 54.0f,
                                         engine::TextAlign::MiddleCenter, vec4(1.0f));
    p.gameplay.startText = &prompt;
    p.texts[11] = &prompt;
    // The controls of the device in use, under the prompt.
    Image& strip_back = plain(top, "ControlsHintBacking", centred({0, -238}, {1100, 50}),
                              vec4(0.03f, 0.04f, 0.06f, 0.75f));
    strip_back.raycast_target = false;
    Text& strip = engine::ui::make_text(top, "ControlsHint", centred({0, -238}, {1200, 40}), "",
                                        26.0f, engine::TextAlign::MiddleCenter, vec4(1.0f));
    auto& look = prompt.game_object().add_component<StartPrompt>();
    look.prompt = &prompt;
    look.strip = &strip;
    look.stripBacking = &strip_back;
}

// On a short canvas (large text, a small window) the start prompt, the
// controls strip and the first lessons move up clear of the bottom edge;
// none is wider than the screen.
void fit_prompts(GameObject& top, vec2 room) {
    struct Line {
        const char* name;
        float y;
        vec2 size;
        const char* backing;  // sized to the line's words, or null
    };
    // As built, from the canvas's centre; the controls strip's foot is the lowest.
    const Line lines[] = {{"StartText", -150, {620, 96}, nullptr},
                          {"ControlsHint", -238, {1200, 40}, "ControlsHintBacking"},
                          {"FirstHint", -230, {1080, 44}, "FirstHintBacking"}};
    const float lowest = 238.0f + 25.0f + engine::RectTransform::scroll_margin;
    const float lift = std::max(0.0f, lowest - room.y * 0.5f);
    const float widest = room.x - 2 * engine::RectTransform::scroll_margin;
    auto rect = [&](const char* name) {
        GameObject* o = name ? top.find_child(name) : nullptr;
        return o ? o->get_component<engine::RectTransform>() : nullptr;
    };
    if (auto* back = rect("PromptBacking")) {
        back->anchored_position.y = -150 + lift;
        back->size_delta.x = std::min(640.0f, widest);
    }
    for (const Line& l : lines) {
        auto* rt = rect(l.name);
        if (!rt) continue;
        rt->anchored_position.y = l.y + lift;
        rt->size_delta.x = std::min(l.size.x, widest);
        auto* back = rect(l.backing);
        if (!back) continue;
        back->anchored_position.y = l.y + lift;
        auto* text = rt->game_object().get_component<Text>();
        auto* image = back->game_object().get_component<Image>();
        // Narrowed, the backing follows its words again (they may shrink).
        if (text && image && !text->text.empty() && rt->size_delta.x < l.size.x)
            StartPrompt::fit_backing(*image, *text, widest);
        back->size_delta.x = std::min(back->size_delta.x, widest);
    }
}

// The first level's lessons: low on the screen, clear of the tank in the
// middle, under every panel. A bot has nothing to learn.
void first_hints(GameObject& top) {
    if (top.world().system<BotAtWheel>()) return;
    Image& back = plain(top, "FirstHintBacking", centred({0, -230}, {700, 56}),
                        vec4(0.03f, 0.04f, 0.06f, 0.75f));
    Text& line = engine::ui::make_text(top, "FirstHint", centred({0, -230}, {1080, 44}), "", 30.0f,
                                       engine::TextAlign::MiddleCenter, vec4(1.0f));
    auto& hints = line.game_object().add_component<FirstHints>();
    hints.line = &line;
    hints.backing = &back;
}

void pause_panel(GameObject& top, LevelParts& p) {
    GameObject* card = nullptr;
    PanelGroup& pause = panel(top, "PAUSE_panel", {640, 520}, card);
    p.texts[0] = &title(*card, -64);
    p.texts[1] = &action_button(
        *card, "ResumeButtonEvent", {0, 72}, kPrimary, p.gbe,
        [](GameButtonEvents& b) { b.ResumeButtonEvent(); }, true);
    p.texts[2] = &action_button(*card, "RestartButtonEvent", {0, -30}, kSecondary, p.gbe,
                                [](GameButtonEvents& b) { b.RestartButtonEvent(); });
    p.texts[3] = &action_button(*card, "ExitButtonEvent", {0, -132}, kSecondary, p.gbe,
                                [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    // A bug report of the run so far (as F8 writes one at any time).
    Button& report = sprite_button(*card, "ReportButton", centred({0, -204}, {380, 44}),
                                   p.words("replay.report"), kSecondary, 24.0f);
    on_click(report, p.gp,
             [](Gameplay& g) { g.world().state<replay::ReportRequest>().wanted = true; });
    p.gameplay.PAUSE_panel = &pause.game_object();
    p.gameplay.pausePanel = &pause;
}

// The stars earned light up; the figures of the play sit under the title.
void win_panel(GameObject& top, LevelParts& p) {
    GameObject* card = nullptr;
    PanelGroup& win = panel(top, "WINS_panel", {700, 580}, card);
    for (int i = 0; i < LevelRecord::max_stars; ++i)
        p.tally.starImages[static_cast<std::size_t>(i)] =
            &deco(*card, "Star" + std::to_string(i + 1),
                  RectPlacement::at({0.5f, 1.0f},
                                    {(i - 1) * 92.0f, -64.0f + (i == 1 ? 12.0f : 0.0f)}, {80, 80}),
                  kStarOff, art::Sprite::Star);
    p.tally.litStar = kPrimary;
    p.tally.dimStar = kStarOff;
    p.texts[5] = &title(*card, -158, 50.0f);
    const vec4 figures{0.86f, 0.9f, 0.96f, 1.0f};
    p.tally.timeText = &engine::ui::make_text(*card, "TimeText",
                                              RectPlacement::at({0.5f, 1.0f}, {0, -220}, {640, 40}),
                                              "", 28.0f, engine::TextAlign::MiddleCenter, figures);
    p.tally.statsText = &engine::ui::make_text(
        *card, "StatsText", RectPlacement::at({0.5f, 1.0f}, {0, -264}, {640, 40}), "", 26.0f,
        engine::TextAlign::MiddleCenter, figures);
    p.texts[6] = &action_button(
        *card, "NEXTLEVEL_UP", {0, -52}, kPrimary, p.gbe,
        [](GameButtonEvents& b) { b.NEXTLEVEL_UP(); }, true);
    p.texts[7] = &action_button(*card, "ExitButtonEvent", {0, -146}, kSecondary, p.gbe,
                                [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    // The run just won, in the replay viewer.
    Button& watch = sprite_button(*card, "WatchButton", centred({0, -218}, {300, 40}),
                                  p.words("replay.watch"), kSecondary, 24.0f);
    on_click(watch, p.gp,
             [](Gameplay& g) { g.world().state<replay::ViewerChoice>().watch_this_run = true; });
    p.gameplay.WINS_panel = &win.game_object();
    p.gameplay.winPanel = &win;
}

// The offer sits on the game-over card and replaces its buttons while open.
void offer_panel(GameObject& card, LevelParts& p) {
    PanelGroup& offer = engine::ui::make_panel(card, "MenuSelectRewardeVideoNewPlayer",
                                               RectPlacement::fill(), vec4(0.0f));
    engine::StandardClips::add_panel_clips(offer.game_object());
    engine::ui::make_text(offer.game_object(), "OfferText", centred({0, 40}, {560, 150}),
                          p.words("level.new_tank_offer"), 38.0f, engine::TextAlign::MiddleCenter,
                          vec4(1.0f));
    Button& watch = button(offer.game_object(), "ADS_RV", {-70, -150}, kPrimary, 360.0f);
    label_of(watch).text = p.words("level.watch_video");
    on_click(watch, p.gp, [](Gameplay& g) { g.ADS_RV(); });
    watch.focus_first = true;
    Button& close = button(offer.game_object(), "CloseMenuRewardedVorrazhdenieZaReklamu",
                           {210, -150}, kSecondary, 120.0f);
    label_of(close).text = "\u2715";
    on_click(close, p.gp, [](Gameplay& g) { g.CloseMenuRewardedVorrazhdenieZaReklamu(); });
    close.cancel = true;
    p.gameplay.MenuSelectRewardeVideoNewPlayer = &offer;
    p.gameplay.ButtonRewardedNewTAnk = &watch;
}

void game_over_panel(GameObject& top, LevelParts& p) {
    GameObject* card = nullptr;
    PanelGroup& lose = panel(top, "GAMEOVER_panel", {640, 520}, card);
    p.texts[8] = &title(*card, -70);
    GameObject& lose_buttons =
        engine::ui::make_rect(*card, "LoseButtons", RectPlacement::fill()).game_object();
    p.texts[9] = &action_button(
        lose_buttons, "RestartButtonEvent", {0, 52}, kPrimary, p.gbe,
        [](GameButtonEvents& b) { b.RestartButtonEvent(); }, true);
    p.texts[10] = &action_button(lose_buttons, "ExitButtonEvent", {0, -52}, kSecondary, p.gbe,
                                 [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    Button& offer = button(lose_buttons, "MenuRewardedVorrazhdenieZaReklamu", {0, -170}, kDanger);
    on_click(offer, p.gp, [](Gameplay& g) { g.MenuRewardedVorrazhdenieZaReklamu(); });
    label_of(offer).text = p.words("level.new_tank");
    p.gameplay.ButtonOfferNewTank = &offer.game_object();
    p.gameplay.GAMEOVER_panel = &lose.game_object();
    p.gameplay.losePanel = &lose;
    p.gameplay.LoseButtons = &lose_buttons;
    offer_panel(*card, p);
}

void loading_panel(GameObject& top, LevelParts& p) {
    PanelGroup& loading = engine::ui::make_panel(top, "LOADING_PANEl", RectPlacement::fill(),
                                                 vec4(0.02f, 0.03f, 0.05f, 1.0f));
    engine::StandardClips::add_panel_clips(loading.game_object());
    p.texts[4] =
        &engine::ui::make_text(loading.game_object(), "LoadingText", centred({0, 0}, {700, 100}),
                               "", 56.0f, engine::TextAlign::MiddleCenter, kTitle);
    p.buttons.LOADING_PANEl = &loading.game_object();
    p.gameplay.loadingPanel = &loading;
}

void start_cover(GameObject& top, LevelParts& p) {
    PanelGroup& cover =
        engine::ui::make_panel(top, "StartBlackScreen", RectPlacement::fill(), vec4(0, 0, 0, 1));
    engine::StandardClips::add_panel_clips(cover.game_object());
    p.gameplay.StartBlackScreen = &cover;
}

void build(GameObject& root, const LevelManagerSetup& setup) {
    auto& gameplay = root.add_component<Gameplay>();
    auto& buttons = root.add_component<GameButtonEvents>();
    auto& manager = root.add_component<GameManager>();
    auto& tally = root.add_component<LevelTally>();
    gameplay.PlayerTanks = setup.player_tanks;
    manager.PlayerTanks = setup.player_tanks;
    LevelParts p{
        gameplay, buttons, manager, tally, Ref<Gameplay>(gameplay), Ref<GameButtonEvents>(buttons)};
    p.language = root.world().prefs().get_int(keys::PEREVOD_TEXT, game_settings().PEREVOD);
    if (!engine::languages().has(p.language)) p.language = 0;
    tally.level = setup.level;
    tally.quota = setup.quota;
    tally.par = LevelRecord::par_for(setup.par, setup.quota);
    tally.keeps_records = setup.keeps_records;
    tally.language = p.language;

    music(root, setup, p);
    hud(root, p);
    GameObject& top =
        engine::ui::make_canvas(root.world(), "UI_CANVAS_EVENTS", &root, panel_canvas_order)
            .game_object();
    start_button(top, p);
    first_hints(top);
    reflow_of(top).add([top = Ref<GameObject>(top)](vec2 room) {
        if (GameObject* t = top.get()) fit_prompts(*t, room);
    });
    pause_panel(top, p);
    // Where the last bug report went, over every panel for a few seconds.
    engine::ui::make_text(top, "ReportNote", centred({0, 300}, {1200, 40}), "", 24.0f,
                          engine::TextAlign::MiddleCenter, vec4(1.0f))
        .raycast_target = false;
    win_panel(top, p);
    game_over_panel(top, p);
    loading_panel(top, p);
    start_cover(top, p);
    for (Text* t : p.texts) manager.TextInGame.emplace_back(t);
}

}  // namespace

engine::Template level_manager_template(LevelManagerSetup setup) {
    return engine::Template("GameManagers", [setup](GameObject& root) { build(root, setup); });
}

}  // namespace treadfire::content
