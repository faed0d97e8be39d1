// SPDX-License-Identifier: MIT
#include "editor/MyLevelsPanel.hpp"

#include <string>

#include "art/Art.hpp"
#include "editor/MyLevelsList.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "screens/CardFit.hpp"
#include "screens/Reflow.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire::editor {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::Text;
using engine::ui::RectPlacement;
using glm::vec2;
using glm::vec4;
using namespace content::style;

namespace {

// Builds the widgets of the My Levels page once and wires them to a MyLevelsList, which does the
// work when they are pressed. build_my_levels creates the list first, then the opening card, the
// page with its rows and footer, and last the delete question. Each step stores references to its
// widgets in the list, and fixed texts are also entered in `words` with their language key. A
// press goes through the list's Ref to one of its public methods, so no state is kept here. Both
// panels are left inactive at the end of their construction.
const vec4 kMine{0.55f, 0.45f, 0.80f, 1.0f};

// Holds the list twice on purpose: `list` is filled while building, `ref` is what the button
// callbacks are given, as this struct is gone once build_my_levels returns.
struct Builder {
    MyLevelsList& list;
    Ref<MyLevelsList> ref;

    // Makes a button with an empty label and leaves the wording to the list. With a null key the
    // label is not entered in `words`, so the caller has to keep a reference to it and have it
    // worded in some other way.
    template <class F>
    Button& button(GameObject& parent, std::string name, const RectPlacement& place,
                   const char* key, vec4 color, F call, float font = 22.0f) {
        Button& b = sprite_button(parent, std::move(name), place, "", color, font);
        // Only the pointer to the key is stored, so a key must live as long as the list; string
        // literals do.
        if (key) list.words.emplace_back(&label_of(b), key);
        on_click(b, ref, call);
        return b;
    }
};

// `r` counts from 0 while the object names count from 1. Rows are 72 apart and 62 high: row 5
// starts at -470 and ends at -532, just above the footer at -546, so one more row would run into
// the footer.
void row(Builder& b, GameObject& card, int r) {
    const std::string tag = "MyLevel_" + std::to_string(r + 1);
    GameObject& o =
        engine::ui::make_rect(card, tag, top_left({30, -110.0f - 72.0f * r}, {1040, 62}))
            .game_object();
    MyLevelsList::Row v;
    v.root = &o;
    v.name = &caption(o, "Name", top_left({0, 0}, {240, 62}), 26.0f, vec4(1.0f));
    // Stars are 32 apart and 30 wide from x 250. Three of them end at 344, short of the best time
    // at 350; a fourth would overlap it.
    for (int i = 0; i < LevelRecord::max_stars; ++i) {
        engine::Image& star = engine::ui::make_image(o, "Star" + std::to_string(i + 1),
                                                     top_left({250.0f + 32.0f * i, -16}, {30, 30}),
                                                     vec4(1.0f), art::sprite(art::Sprite::Star));
        // The stars are only a display and must not catch the pointer.
        star.raycast_target = false;
        v.stars[static_cast<std::size_t>(i)] = &star;
    }
    v.best = &caption(o, "BestTime", top_left({350, 0}, {100, 62}), 22.0f, vec4(1.0f));
    // One action button of a row: the suffix of its object name, its language key, the list method
    // it calls with the row index, and its colour.
    struct A {
        const char* what;
        const char* key;
        void (MyLevelsList::*call)(int);
        vec4 color;
    };
    const A acts[] = {{"Play", "mylevels.play", &MyLevelsList::MyLevelPlay, kPrimary},
                      {"Edit", "mylevels.edit", &MyLevelsList::MyLevelEdit, kSecondary},
                      {"Copy", "mylevels.copy", &MyLevelsList::MyLevelCopy, kSecondary},
                      {"Rename", "mylevels.rename", &MyLevelsList::MyLevelRename, kSecondary},
                      {"Delete", "mylevels.delete", &MyLevelsList::MyLevelDelete, kDanger}};
    // Five buttons of 112 at steps of 116 begin at 460, so the last spans 924 to 1036 and just
    // fits the row's width of 1040.
    float x = 460.0f;
    for (const A& a : acts) {
        // The method pointer and the row are captured by value, because `acts` and `r` no longer
        // exist when the button is pressed.
        Button& btn = b.button(o, tag + "_" + a.what, top_left({x, -4}, {112, 54}), a.key, a.color,
                               [call = a.call, r](MyLevelsList& l) { (l.*call)(r); });
        // Only the first row's Play asks for the first focus, so the page has a single starting
        // point.
        if (r == 0 && a.call == &MyLevelsList::MyLevelPlay) btn.focus_first = true;
        x += 116.0f;
    }
    // Rows are found by index, so they must be pushed in the order of `r`, and only after the
    // references in `v` are set, as the vector takes a copy.
    b.list.rows.push_back(v);
}

void delete_panel(Builder& b, GameObject& canvas) {
    // Over the page, with the page dimmed under it.
    engine::PanelGroup& p =
        engine::ui::make_panel(canvas, "MyLevelsDeletePanel", RectPlacement::fill(), kVeil);
    GameObject* card =
        &content::style::card(p.game_object(), "Card", centred({0, 0}, {760, 380}), kCard)
             .game_object();
    b.list.deletePanel = &p;
    // The question has no entry in `words`; its text is left to the list.
    b.list.questionText = &caption(*card, "Question", centred({0, 50}, {700, 120}), 30.0f,
                                   vec4(1.0f), engine::TextAlign::MiddleCenter);
    b.button(*card, "MyLevelsDeleteYes", centred({-170, -110}, {300, 80}), "common.yes", kDanger,
             [](MyLevelsList& l) { l.MyLevelsDeleteYes(); });
    Button& no = b.button(*card, "MyLevelsDeleteNo", centred({170, -110}, {300, 80}), "common.no",
                          kSecondary, [](MyLevelsList& l) { l.MyLevelsDeleteNo(); });
    // First focus and cancel both land on No, so deleting takes a deliberate move to Yes.
    no.focus_first = no.cancel = true;  // the safe answer
    p.game_object().set_active(false);
}

}  // namespace

void build_my_levels(GameObject& canvas, engine::PanelGroup& level_choice, GameObject& choice_card,
                     const RectPlacement& place, MenuButtonEvents& menu) {
    engine::World& w = canvas.world();
    // The list sits on an object of its own and not on the page, so hiding the page does not
    // deactivate the list with it.
    auto& list = w.create("MyLevels").add_component<MyLevelsList>();
    Builder b{list, Ref<MyLevelsList>(list)};
    list.menu = &menu;
    list.levelChoice = &level_choice;

    // No key is passed because this label is not a fixed text; it is handed to the list as
    // cardText.
    Button& open = b.button(
        choice_card, "OPEN_MY_LEVELS", place, nullptr, kMine,
        [](MyLevelsList& l) { l.OPEN_MY_LEVELS(); }, 26.0f);
    list.cardText = &label_of(open);

    // page_panel sets this pointer to the page's card, the parent of everything below, so that
    // call has to come first.
    GameObject* card = nullptr;
    engine::PanelGroup& p = page_panel(canvas, "MyLevelsPanel", {1100, 680}, card);
    list.panel = &p;
    Text& title = caption(*card, "Title", top_left({30, -20}, {1040, 70}), 48.0f, kTitle,
                          engine::TextAlign::MiddleCenter);
    list.words.emplace_back(&title, "mylevels.title");
    for (int r = 0; r < MyLevelsList::rows_per_page; ++r) row(b, *card, r);
    Text& none = caption(*card, "NoLevels", centred({0, 60}, {1000, 60}), 28.0f, vec4(1.0f),
                         engine::TextAlign::MiddleCenter);
    list.emptyText = &none;
    list.words.emplace_back(&none, "mylevels.none");

    // The arrows pass just a step of -1 or 1; keeping the page within range is up to the list.
    b.button(*card, "MyLevelsPrevious", top_left({30, -546}, {70, 50}), "mylevels.previous",
             kSecondary, [](MyLevelsList& l) { l.MyLevelsPage(-1); });
    list.pageText = &caption(*card, "Page", top_left({100, -546}, {110, 50}), 24.0f, vec4(1.0f),
                             engine::TextAlign::MiddleCenter);
    b.button(*card, "MyLevelsNext", top_left({210, -546}, {70, 50}), "mylevels.next", kSecondary,
             [](MyLevelsList& l) { l.MyLevelsPage(1); });
    list.messageText = &caption(*card, "Message", top_left({300, -546}, {770, 50}), 20.0f,
                                vec4(1.0f, 0.72f, 0.68f, 1.0f));

    // The second footer line picks a shipped level. It reuses the language keys of the page arrows
    // but steps a separate counter in the list.
    b.button(*card, "ShippedPrevious", top_left({30, -606}, {70, 56}), "mylevels.previous",
             kSecondary, [](MyLevelsList& l) { l.ShippedStep(-1); });
    list.shippedText = &caption(*card, "Shipped", top_left({100, -606}, {180, 56}), 24.0f,
                                vec4(1.0f), engine::TextAlign::MiddleCenter);
    b.button(*card, "ShippedNext", top_left({280, -606}, {70, 56}), "mylevels.next", kSecondary,
             [](MyLevelsList& l) { l.ShippedStep(1); });
    b.button(*card, "ShippedOpenCopy", top_left({362, -606}, {300, 56}), "mylevels.open_copy",
             kSecondary, [](MyLevelsList& l) { l.ShippedOpenCopy(); });
    Button& back = b.button(*card, "BACK_MY_LEVELS", top_left({770, -606}, {300, 56}),
                            "common.back", kSecondary, [](MyLevelsList& l) { l.BACK_MY_LEVELS(); });
    back.cancel = true;
    // Hidden only after everything is built and referenced; the list shows it through `panel`.
    p.game_object().set_active(false);
    // Laid out for 1280 wide: narrower canvases reflow it.
    content::reflow_of(canvas).add(content::CardFit(*card));
    delete_panel(b, canvas);
}

}  // namespace treadfire::editor
