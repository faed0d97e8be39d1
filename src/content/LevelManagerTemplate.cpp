/*
 * Builds the object tree that runs a level: gameplay, button and manager components on the root, a
 * music player, a HUD canvas, and a second canvas with the start button and the pause, win,
 * game-over, offer, loading and cover panels. One pass creates the widgets and stores pointers to
 * them in the components that use them, so those components come first. Presses travel through
 * listeners that hold a Ref to their target. Translatable labels are gathered by index in an
 * array, which goes to the manager as the last step, once its slots are filled.
 */
#include "content/LevelManagerTemplate.hpp"
#include "content/UiPalette.hpp"

#include <array>
#include <string>

#include "content/LevelSongs.hpp"
#include "content/art/Art.hpp"
#include "level/GameButtonEvents.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/InGameTexts.hpp"
#include "level/MusicManagerS.hpp"
#include "level/PrefKeys.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "platform/animation/StandardClips.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/lang/Languages.hpp"
#include "platform/prefs/PrefStore.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Widgets.hpp"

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

using namespace palette;

// One look for every in-level screen: dark slate cards, an amber call to
// action, light text.
const vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
const vec4 kCard{0.09f, 0.11f, 0.15f, 0.94f};
const vec4 kHudBack{0.05f, 0.07f, 0.10f, 0.55f};
const vec4 kLife{0.38f, 0.86f, 0.32f, 1.0f};
const vec4 kArmor{0.32f, 0.66f, 1.0f, 1.0f};
const vec4 kSpeed{1.0f, 0.82f, 0.22f, 1.0f};

constexpr float kButtonWidth = 500.0f;
constexpr float kButtonHeight = 92.0f;
constexpr float kButtonFont = 36.0f;

// Decoration: drawn, never takes a press from the game view under it.
Image& deco(GameObject& parent, std::string name, const RectPlacement& place, vec4 color,
            art::Sprite sprite) {
    Image& img = engine::ui::make_image(parent, std::move(name), place, color, art::sprite(sprite));
    img.raycast_target = false;
    return img;
}

// The same as deco but without a sprite, for plain coloured areas.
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
    // The inner image is returned, not the frame, because its fill_amount is what shows the value.
    return inner;
}

// `label` is an output: it receives the button's text component so the caller can file it in the
// text table or write to it. The text itself starts empty.
Button& button(GameObject& parent, std::string name, vec2 position, vec4 color, Text*& label,
               float width = kButtonWidth) {
    Button& b = engine::ui::make_button(
        parent, std::move(name), RectPlacement::at({0.5f, 0.5f}, position, {width, kButtonHeight}),
        "", color, kButtonFont);
    if (auto* img = b.game_object().get_component<Image>())
        img->sprite = art::sprite(art::Sprite::Button);
    // Relies on make_button creating a child called "Text" that carries a Text component; both are
    // used without a check.
    label = b.game_object().find_child("Text")->get_component<Text>();
    return b;
}

// A full-screen panel: a panel group with the show/hide clips, a shade over
// the game and a centred card of `card` size.
PanelGroup& panel(GameObject& parent, std::string name, vec2 card, GameObject*& card_object,
                  vec4 shade = kShade) {
    PanelGroup& group =
        engine::ui::make_panel(parent, std::move(name), RectPlacement::fill(), shade);
    // The clips go on the group's own object, so the shade and the card inside it are shown and
    // hidden together.
    engine::StandardClips::add_panel_clips(group.game_object());
    Image& c = engine::ui::make_image(group.game_object(), "Card",
                                      RectPlacement::at({0.5f, 0.5f}, {0.0f, 0.0f}, card), kCard,
                                      art::sprite(art::Sprite::Panel));
    // Callers put their titles and buttons on the card, while the returned group is what they fade
    // or switch.
    card_object = &c.game_object();
    return group;
}

Text& title(GameObject& card, float y, float size = 60.0f) {
    // Anchored to the card's top edge, so `y` is negative and a larger magnitude moves the title
    // further down.
    return engine::ui::make_text(card, "Title",
                                 RectPlacement::at({0.5f, 1.0f}, {0.0f, y}, {610.0f, 90.0f}), "",
                                 size, engine::TextAlign::MiddleCenter, kTitle);
}

template <class T, class F>
void on_click(Button& b, Ref<T> target, F call) {
    // The listener keeps a Ref and looks the target up at each press; if the target is gone, the
    // press does nothing instead of following a dangling reference.
    b.on_click.add_listener([target, call] {
        if (T* t = target.get()) call(*t);
    });
}

void build(GameObject& root, const LevelManagerSetup& setup) {
    auto& w = engine::world();
    auto& gameplay = root.add_component<Gameplay>();
    auto& buttons = root.add_component<GameButtonEvents>();
    auto& manager = root.add_component<GameManager>();
    Ref<Gameplay> gp(gameplay);
    Ref<GameButtonEvents> gbe(buttons);
    gameplay.PlayerTanks = setup.player_tanks;
    // Both components get the same tank list; a change to one assignment has to be matched in the
    // other.
    manager.PlayerTanks = setup.player_tanks;
    // The offer is not in the in-level table; it follows the saved language
    // (English for a number no language file has).
    const engine::Languages& lang = engine::languages();
    // When no language has been saved, the menu's current PEREVOD value is used.
    int language = engine::prefs().get_int(keys::PEREVOD_TEXT, MenuButtonEvents::PEREVOD);
    if (!lang.has(language)) language = 0;
    // A key without a text gives an empty string, because a std::string must not be built from a
    // null pointer.
    auto words = [&](const char* key) -> std::string {
        const char* t = lang.text(key, language);
        return t ? t : "";
    };
    // The indices are fixed places in the in-level text table: 0 to 3 pause, 4 loading, 5 to 7
    // win, 8 to 10 game over, 11 the start prompt. They are filled out of order below, and a slot
    // missed there would reach the manager as null.
    std::array<Text*, in_game_text_count> texts{};

    // ---- music ----
    GameObject& music = w.create("MusicGame", &root);
    auto& source = music.add_component<engine::AudioSource>();
    source.spatial_blend = 0.0f;
    source.priority = 0;
    auto& playlist = music.add_component<MusicManagerS>();
    playlist.songs = setup.songs;
    // The first song is preset only if there is one, since front() on an empty list is undefined.
    if (!setup.songs.empty()) source.clip = setup.songs.front();
    // A negative number means no LevelSongs component at all; 0 is a valid first song.
    if (setup.bank_first_song >= 0) music.add_component<LevelSongs>().first = setup.bank_first_song;
    gameplay.MusicGame = &source;
    // Gameplay and the button events share this one playlist.
    gameplay.MusicManager1 = &playlist;
    buttons.MusicManager1 = &playlist;

    // ---- HUD ----
    GameObject& hud_canvas =
        engine::ui::make_canvas(w, "UI_CANVAS_GM", &root, hud_canvas_order).game_object();
    PanelGroup& hud = engine::ui::make_panel(hud_canvas, "INGAME_PANEL");
    engine::StandardClips::add_panel_clips(hud.game_object());
    // Gameplay keeps the panel twice, as an object and as a panel group; the pause, win and
    // game-over panels below follow the same pattern.
    gameplay.INGAME_PANEL = &hud.game_object();
    gameplay.ingamePanel = &hud;
    GameObject& h = hud.game_object();

    GameObject& status =
        deco(h, "HudStatus", RectPlacement::at({0, 1}, {20, -20}, {420, 112}, {0, 1}), kHudBack,
             art::Sprite::Panel)
            .game_object();
    deco(status, "HeartIcon", RectPlacement::at({0, 1}, {40, -34}, {44, 44}),
         vec4(1, 0.35f, 0.35f, 1), art::Sprite::Heart);
    // Life starts full at 1.0, while the armour bar below starts empty at 0.0.
    Image& life = bar(status, "LIFE_BAR", RectPlacement::at({0, 1}, {76, -14}, {326, 40}, {0, 1}),
                      kLife, 1.0f);
    deco(status, "ShieldIcon", RectPlacement::at({0, 1}, {40, -82}, {40, 40}), kArmor,
         art::Sprite::Shield);
    Image& armor = bar(status, "ARMOR_BAR", RectPlacement::at({0, 1}, {76, -66}, {326, 32}, {0, 1}),
                       kArmor, 0.0f);
    // Three components hold the same two images, so a fill set by one is what the others see. A
    // bar that is rebuilt or swapped has to be reassigned in all three.
    gameplay.LIFE_BAR = &life;
    gameplay.ARMOR_BAR = &armor;
    manager.LIFE_BAR = &life;
    manager.ARMOR_BAR = &armor;
    buttons.LIFE_BAR = &life;
    buttons.ARMOR_BAR = &armor;

    GameObject& speed =
        deco(h, "BonusSpeed", RectPlacement::at({0, 1}, {20, -144}, {320, 60}, {0, 1}), kHudBack,
             art::Sprite::Panel)
            .game_object();
    deco(speed, "SpeedIcon", RectPlacement::at({0, 0.5f}, {36, 0}, {44, 44}), kSpeed,
         art::Sprite::Speed);
    Image& speed_bar =
        bar(speed, "BonusSpeedImageBar",
            RectPlacement::at({0, 0.5f}, {70, 0}, {232, 28}, {0, 0.5f}), kSpeed, 1.0f);
    // The manager gets the whole speed box as well as its bar, so it can switch the box on and off
    // apart from changing the fill.
    manager.BonusSpeed = &speed;
    manager.BonusSpeedImageBar = &speed_bar;

    GameObject& counter =
        deco(h, "EnemyCounter", RectPlacement::at({0.5f, 1}, {0, -20}, {200, 84}, {0.5f, 1}),
             kHudBack, art::Sprite::Panel)
            .game_object();
    deco(counter, "EnemyIcon", RectPlacement::at({0, 0.5f}, {48, 0}, {60, 60}),
         vec4(1, 0.5f, 0.42f, 1), art::Sprite::EnemyTank);
    Text& count = engine::ui::make_text(counter, "enemyCounterText",
                                        RectPlacement::at({0, 0.5f}, {86, 0}, {104, 76}, {0, 0.5f}),
                                        "0", 52.0f, engine::TextAlign::MiddleCenter);
    gameplay.enemyCounterText = &count;

    // Made directly, not with the button helper, because that one fixes a centre anchor and the
    // card button height; this is a square in the top right corner with an icon for a label.
    Button& pause = engine::ui::make_button(
        h, "PauseButton", RectPlacement::at({1, 1}, {-20, -20}, {104, 104}, {1, 1}), "",
        kSecondary);
    if (auto* img = pause.game_object().get_component<Image>())
        img->sprite = art::sprite(art::Sprite::Button);
    deco(pause.game_object(), "PauseIcon", RectPlacement::fill(24.0f), vec4(1.0f),
         art::Sprite::Pause);
    on_click(pause, gp, [](Gameplay& g) { g.PauseButton(); });

    // ---- panels, start button and covers ----
    GameObject& top =
        engine::ui::make_canvas(w, "UI_CANVAS_EVENTS", &root, panel_canvas_order).game_object();

    // Tap anywhere to begin: the whole screen is the start button.
    Button& start =
        engine::ui::make_button(top, "ButtonStartGame", RectPlacement::fill(), "", vec4(0.0f));
    plain(start.game_object(), "PromptBacking",
          RectPlacement::at({0.5f, 0.5f}, {0, -150}, {640, 104}), vec4(0.03f, 0.04f, 0.06f, 0.6f));
    on_click(start, gp, [](Gameplay& g) { g.StartGameOn(); });
    gameplay.ButtonStartGame = &start.game_object();
    // The prompt is a sibling of the start button, not its child, so switching the button's object
    // off leaves the text in place. Gameplay therefore holds a pointer to each. The backing plate,
    // in contrast, is the button's child and goes with it.
    Text& prompt = engine::ui::make_text(top, "StartText",
                                         RectPlacement::at({0.5f, 0.5f}, {0, -150}, {620, 96}), "",
                                         54.0f, engine::TextAlign::MiddleCenter, vec4(1.0f));
    gameplay.startText = &prompt;
    texts[11] = &prompt;

    // Both variables are reused by the panels below: panel() sets `card`, button() sets `label`.
    GameObject* card = nullptr;
    Text* label = nullptr;

    PanelGroup& pause_panel = panel(top, "PAUSE_panel", {640, 520}, card);
    pause_panel.alpha = 0.0f;  // SetPaused shows it
    texts[0] = &title(*card, -64);
    // Rows are 108 apart (60, -48, -156) and buttons 92 high, which leaves a gap of 16.
    on_click(button(*card, "ResumeButtonEvent", {0, 60}, kPrimary, label), gbe,
             [](GameButtonEvents& b) { b.ResumeButtonEvent(); });
    // button() filled `label` while the arguments of on_click were evaluated, so it is ready here.
    // It has to be stored before the next button() call overwrites it.
    texts[1] = label;
    on_click(button(*card, "RestartButtonEvent", {0, -48}, kSecondary, label), gbe,
             [](GameButtonEvents& b) { b.RestartButtonEvent(); });
    texts[2] = label;
    on_click(button(*card, "ExitButtonEvent", {0, -156}, kSecondary, label), gbe,
             [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    texts[3] = label;
    gameplay.PAUSE_panel = &pause_panel.game_object();
    gameplay.pausePanel = &pause_panel;

    PanelGroup& win = panel(top, "WINS_panel", {640, 460}, card);
    win.alpha = 0.0f;
    // Gives x offsets of -84, 0 and 84, with the middle star 10 higher: y is -50 there and -60 at
    // the sides.
    for (int i = 0; i < 3; ++i)
        deco(*card, "Star" + std::to_string(i + 1),
             RectPlacement::at({0.5f, 1.0f}, {(i - 1) * 84.0f, -60.0f + (i == 1 ? 10.0f : 0.0f)},
                               {72, 72}),
             kPrimary, art::Sprite::Star);
    texts[5] = &title(*card, -150, 50.0f);
    on_click(button(*card, "NEXTLEVEL_UP", {0, -40}, kPrimary, label), gbe,
             [](GameButtonEvents& b) { b.NEXTLEVEL_UP(); });
    texts[6] = label;
    on_click(button(*card, "ExitButtonEvent", {0, -148}, kSecondary, label), gbe,
             [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    texts[7] = label;
    gameplay.WINS_panel = &win.game_object();
    gameplay.winPanel = &win;

    PanelGroup& lose = panel(top, "GAMEOVER_panel", {640, 520}, card);
    lose.alpha = 0.0f;
    texts[8] = &title(*card, -70);
    // The buttons get a rect of their own so they can be hidden together while the title stays.
    // The offer panel is attached to the card, not to this rect, so it remains visible when the
    // buttons are off.
    GameObject& lose_buttons =
        engine::ui::make_rect(*card, "LoseButtons", RectPlacement::fill()).game_object();
    on_click(button(lose_buttons, "RestartButtonEvent", {0, 52}, kPrimary, label), gbe,
             [](GameButtonEvents& b) { b.RestartButtonEvent(); });
    texts[9] = label;
    on_click(button(lose_buttons, "ExitButtonEvent", {0, -52}, kSecondary, label), gbe,
             [](GameButtonEvents& b) { b.ExitButtonEvent(); });
    texts[10] = label;
    Button& offer_button =
        button(lose_buttons, "MenuRewardedVorrazhdenieZaReklamu", {0, -170}, kDanger, label);
    // This button goes to Gameplay, unlike its two neighbours, which go to the button events.
    on_click(offer_button, gp, [](Gameplay& g) { g.MenuRewardedVorrazhdenieZaReklamu(); });
    label->text = words("level.new_tank");
    gameplay.ButtonOfferNewTank = &offer_button.game_object();
    gameplay.GAMEOVER_panel = &lose.game_object();
    gameplay.losePanel = &lose;
    gameplay.LoseButtons = &lose_buttons;

    // The offer sits on the game-over card and replaces its buttons while open.
    PanelGroup& offer = engine::ui::make_panel(*card, "MenuSelectRewardeVideoNewPlayer",
                                               RectPlacement::fill(), vec4(0.0f));
    engine::StandardClips::add_panel_clips(offer.game_object());
    engine::ui::make_text(
        offer.game_object(), "OfferText", RectPlacement::at({0.5f, 0.5f}, {0, 40}, {560, 150}),
        words("level.new_tank_offer"), 38.0f, engine::TextAlign::MiddleCenter, vec4(1.0f));
    // Narrower than the default so the close button fits beside it: measured about their centres,
    // this one spans -250 to 110 and the other 150 to 270.
    Button& watch = button(offer.game_object(), "ADS_RV", {-70, -150}, kPrimary, label, 360.0f);
    label->text = words("level.watch_video");
    on_click(watch, gp, [](Gameplay& g) { g.ADS_RV(); });
    Button& close = button(offer.game_object(), "CloseMenuRewardedVorrazhdenieZaReklamu",
                           {210, -150}, kSecondary, label, 120.0f);
    // A symbol, not a word, so it needs no entry in the language files.
    label->text = "\u2715";
    on_click(close, gp, [](Gameplay& g) { g.CloseMenuRewardedVorrazhdenieZaReklamu(); });
    gameplay.MenuSelectRewardeVideoNewPlayer = &offer;
    gameplay.ButtonRewardedNewTAnk = &watch;

    PanelGroup& loading = engine::ui::make_panel(top, "LOADING_PANEl", RectPlacement::fill(),
                                                 vec4(0.02f, 0.03f, 0.05f, 1.0f));
    engine::StandardClips::add_panel_clips(loading.game_object());
    texts[4] = &engine::ui::make_text(loading.game_object(), "LoadingText",
                                      RectPlacement::at({0.5f, 0.5f}, {0, 0}, {700, 100}), "",
                                      56.0f, engine::TextAlign::MiddleCenter, kTitle);
    // The button events get the loading panel's object, Gameplay its panel group.
    buttons.LOADING_PANEl = &loading.game_object();
    gameplay.loadingPanel = &loading;

    PanelGroup& cover =
        engine::ui::make_panel(top, "StartBlackScreen", RectPlacement::fill(), vec4(0, 0, 0, 1));
    engine::StandardClips::add_panel_clips(cover.game_object());
    // The cover starts opaque black, and it is up to Gameplay to clear it through this pointer.
    gameplay.StartBlackScreen = &cover;

    // Array order becomes the index in TextInGame, so renumbering a slot above changes which text
    // a widget receives.
    for (Text* t : texts) manager.TextInGame.emplace_back(t);
}

}  // namespace

engine::Template level_manager_template(LevelManagerSetup setup) {
    // The setup is copied into the lambda, so build can still read the songs and player tanks
    // after the caller's own setup is gone.
    return engine::Template("GameManagers", [setup](GameObject& root) { build(root, setup); });
}

}  // namespace treadfire::content
