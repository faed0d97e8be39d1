// SPDX-License-Identifier: MIT
#include "editor/EditorScene.hpp"

#include <string>

#include "editor/EditorGrid.hpp"
#include "editor/EditorPieces.hpp"
#include "editor/EditorScreen.hpp"
#include "editor/EditorTexts.hpp"
#include "engine/core/SceneTable.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"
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

const vec4 kLabel{0.75f, 0.8f, 0.88f, 1.0f};

// Carries the shared handles from one section function to the next, so each can make buttons and
// fill in the screen's references. `screen` is written while building, while `ref` is what the
// click handlers go through later.
struct Builder {
    engine::World& w;
    EditorScreen& screen;
    Ref<EditorScreen> ref;

    // `text` is a key in the language files. Pass nullptr for a button whose words come later: the
    // caller sets them, or keeps the label through label_of(). `call` takes an EditorScreen&, and
    // the returned button lets the caller set flags such as focus_first.
    template <class F>
    Button& button(GameObject& parent, std::string name, const RectPlacement& place,
                   const char* text, vec4 color, F call, float font = 20.0f) {
        Button& b = sprite_button(parent, std::move(name), place, text ? editor_text(text) : "",
                                  color, font);
        on_click(b, ref, call);
        return b;
    }
};

// Lays the pieces out two to a row, in the order of kPieces. Sixteen pieces make eight rows, and
// the last ends at 7 * 68 + 62 = 538, inside the column's 560.
void palette(Builder& b, GameObject& canvas) {
    GameObject& col =
        engine::ui::make_rect(canvas, "Palette",
                              RectPlacement::at({0, 1}, {12, -76}, {220, 560}, {0, 1}))
            .game_object();
    // Behind the buttons, so it shows as a frame round the one in hand.
    engine::Image& frame =
        engine::ui::make_image(col, "PieceChosen", top_left({0, 0}, {114, 70}), vec4(1.0f));
    // The frame is 114 by 70 against a button's 106 by 62, so it stands out 4 units on each side
    // when placed at the button's position plus (-4, 4). reflow() counts on that same offset. It
    // must take no presses, since its rim reaches past the button.
    frame.raycast_target = false;
    b.screen.pieceFrame = frame.game_object().get_component<engine::RectTransform>();
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        const EditorPiece& p = kPieces[i];
        // Index 5 (brick4) gives column 1, row 2, so its button goes to x = 112, y = -136.
        const int c = static_cast<int>(i % 2), r = static_cast<int>(i / 2);
        Button& btn = b.button(
            col, std::string("Piece_") + p.name,
            top_left({static_cast<float>(c) * 112.0f, -static_cast<float>(r) * 68.0f}, {106, 62}),
            p.text, p.color, [cell = p.cell](EditorScreen& s) { s.SelectPiece(cell); }, 17.0f);
        // Pushed in the order of kPieces, so one index serves both lists.
        b.screen.pieceButtons.emplace_back(btn.game_object().get_component<engine::Image>());
        // Index 2 is brick1. A new entry put before it in kPieces would move the first focus to
        // another piece.
        if (i == 2) btn.focus_first = true;
    }
}

void tools(Builder& b, GameObject& canvas) {
    GameObject& bar =
        // Right of the title, clear of it on the narrowest (portrait) canvas too.
        engine::ui::make_rect(canvas, "Tools",
                              RectPlacement::at({0, 1}, {236, -12}, {812, 56}, {0, 1}))
            .game_object();
    struct T {
        const char* name;
        const char* text;
        Tool tool;
    };
    // The order here is the order on the bar and in toolButtons, so a change moves both.
    const T list[] = {{"Tool_paint", "editor.tool_paint", Tool::Paint},
                      {"Tool_erase", "editor.tool_erase", Tool::Erase},
                      {"Tool_rect", "editor.tool_rect", Tool::Rect},
                      {"Tool_line", "editor.tool_line", Tool::Line},
                      {"Tool_copy", "editor.tool_copy", Tool::Copy},
                      {"Tool_paste", "editor.tool_paste", Tool::Paste}};
    float x = 0.0f;
    for (const T& t : list) {
        Button& btn = b.button(bar, t.name, top_left({x, 0}, {94, 56}), t.text, kSecondary,
                               [tool = t.tool](EditorScreen& s) { s.SelectTool(tool); });
        // Undo and redo, made below, stay out of this list: they act at once and are not tools to
        // hold.
        b.screen.toolButtons.emplace_back(btn.game_object().get_component<engine::Image>());
        x += 100.0f;
    }
    // x has reached 600 here, so undo sits at 612, a little apart from the tools, and redo at 712.
    // Redo ends at 806, inside the bar's 812.
    b.button(bar, "EditorUndo", top_left({x + 12, 0}, {94, 56}), "editor.undo", kSecondary,
             [](EditorScreen& s) { s.EditorUndo(); });
    b.button(bar, "EditorRedo", top_left({x + 112, 0}, {94, 56}), "editor.redo", kSecondary,
             [](EditorScreen& s) { s.EditorRedo(); });
}

// Makes the views for the largest map once, whatever size the level has. The 10 by 10 places are
// only a start, as EditorGrid lays the cells out for the document it shows. What is made later is
// drawn over what came before: cells, then the anchor, then the cursor.
void grid(Builder& b, GameObject& canvas) {
    const float side = EditorGrid::least_side;
    engine::Image& g = engine::ui::make_image(
        canvas, "EditorGrid", RectPlacement::at({0.5f, 0.5f}, {0, 24}, {side, side}),
        vec4(0.02f, 0.03f, 0.05f, 1.0f));
    // The component goes on the background image's own object. That image keeps its raycast target
    // and the images laid over it give theirs up, so presses reach EditorGrid.
    auto& view = g.game_object().add_component<EditorGrid>();
    view.screen = b.ref;
    b.screen.grid = &g.game_object();
    b.screen.gridView = &view;
    // Rows run in the outer loop, so the cell at column 3, row 2 has index 2 * max_side + 3 in
    // view.cells and the name Cell_3_2. Swapping the loops would break the row by row order the
    // vector is declared to have.
    for (int r = 0; r < MapDocument::max_side; ++r)
        for (int c = 0; c < MapDocument::max_side; ++c) {
            EditorGrid::CellView v;
            engine::Image& cell = engine::ui::make_image(
                g.game_object(), "Cell_" + std::to_string(c) + "_" + std::to_string(r),
                centred({0, 0}, {10, 10}), vec4(1.0f));
            cell.raycast_target = false;
            // A child that fills its cell, so it follows when the cell is resized. It is made
            // before the letter, which keeps the letter readable on top of the red.
            engine::Image& mark = engine::ui::make_image(
                cell.game_object(), "Mark", RectPlacement::fill(), vec4(0.95f, 0.1f, 0.1f, 0.72f));
            mark.raycast_target = false;
            mark.game_object().set_active(false);
            Text& letter =
                engine::ui::make_text(cell.game_object(), "Letter", RectPlacement::fill(), "",
                                      16.0f, engine::TextAlign::MiddleCenter, vec4(1.0f));
            // With both off, the letter keeps the font size it is given and stays on one line,
            // however small its cell gets.
            letter.best_fit = false;
            letter.wrap = false;
            v.image = &cell;
            v.mark = &mark;
            v.letter = &letter;
            view.cells.push_back(v);
        }
    // Partly see-through, as is the cursor, so the piece and letter underneath still show.
    engine::Image& anchor =
        engine::ui::make_image(g.game_object(), "EditorAnchor", centred({0, 0}, {10, 10}),
                               vec4(0.96f, 0.64f, 0.16f, 0.45f));
    anchor.raycast_target = false;
    view.anchor = &anchor;
    engine::Image& cursor = engine::ui::make_image(
        g.game_object(), "EditorCursor", centred({0, 0}, {10, 10}), vec4(1.0f, 1.0f, 1.0f, 0.35f));
    cursor.raycast_target = false;
    view.cursor = &cursor;
}

// A header row: its label, then a value between - and +.
Text& stepper(Builder& b, GameObject& col, float y, const char* name, const char* label, int dir,
              void (*change)(EditorScreen&, int)) {
    // The caption takes the top 22 units and the controls start 24 below y. Minus spans 0 to 56,
    // the value 56 to 170 and plus 170 to 226, which fills the header's width.
    caption(col, std::string(name) + "Caption", top_left({0, y}, {226, 22}), 16.0f, kLabel).text =
        editor_text(label);
    // `change` is a plain function pointer, so the lambdas passed in must capture nothing. It and
    // `dir` are copied into the handler, which outlives this call. Minus sends -dir: for par, with
    // dir 5, the two buttons send -5 and 5.
    Button& minus = b.button(
        col, std::string(name) + "_minus", top_left({0, y - 24}, {56, 36}), nullptr, kSecondary,
        [change, dir](EditorScreen& s) { change(s, -dir); }, 24.0f);
    label_of(minus).text = "-";
    Button& plus = b.button(
        col, std::string(name) + "_plus", top_left({170, y - 24}, {56, 36}), nullptr, kSecondary,
        [change, dir](EditorScreen& s) { change(s, dir); }, 24.0f);
    label_of(plus).text = "+";
    // Made without words. The caller keeps its address in the screen, which owns what the value
    // says.
    return caption(col, std::string(name) + "Value", top_left({56, y - 24}, {114, 36}), 22.0f,
                   vec4(1.0f), engine::TextAlign::MiddleCenter);
}

// Stacks the fields from the top down. The y of each field is listed again in `starts` in
// reflow(), so a field moved, added or taken out here needs the same change there.
void header(Builder& b, GameObject& canvas) {
    GameObject& col =
        engine::ui::make_rect(canvas, "Header",
                              RectPlacement::at({1, 1}, {-12, -76}, {226, 600}, {1, 1}))
            .game_object();
    caption(col, "NameCaption", top_left({0, 0}, {226, 22}), 16.0f, kLabel).text =
        editor_text("editor.name");
    Button& name = b.button(col, "EditorName", top_left({0, -24}, {226, 40}), nullptr, kSecondary,
                            [](EditorScreen& s) { s.EditorName(); });
    b.screen.nameText = &label_of(name);
    caption(col, "LocationCaption", top_left({0, -70}, {226, 22}), 16.0f, kLabel).text =
        editor_text("editor.location");
    Button& loc = b.button(col, "NextLocation", top_left({0, -94}, {226, 40}), nullptr, kSecondary,
                           [](EditorScreen& s) { s.NextLocation(); });
    b.screen.locationText = &label_of(loc);
    // The six steppers start at -142 and go down 58 at a time: -200, -258, -316, -374 and -432.
    // The `y -= step` inside a call moves down before that row is made, so the first row uses y as
    // it stands.
    float y = -142.0f;
    const float step = 58.0f;
    b.screen.widthText = &stepper(b, col, y, "Width", "editor.width", 1,
                                  [](EditorScreen& s, int d) { s.ChangeSize(d, 0); });
    b.screen.heightText = &stepper(b, col, y -= step, "Height", "editor.height", 1,
                                   [](EditorScreen& s, int d) { s.ChangeSize(0, d); });
    b.screen.profileText =
        &stepper(b, col, y -= step, "Profile", "editor.profile", 1,
                 [](EditorScreen& s, int d) { s.ChangeHeader("TYPE_TANKS", d); });
    b.screen.quotaText = &stepper(b, col, y -= step, "Quota", "editor.quota", 1,
                                  [](EditorScreen& s, int d) { s.ChangeHeader("ALLLEVEL", d); });
    b.screen.liveText =
        &stepper(b, col, y -= step, "Live", "editor.live_limit", 1,
                 [](EditorScreen& s, int d) { s.ChangeHeader("ENEMY_ALL_TANKS", d); });
    b.screen.parText = &stepper(b, col, y -= step, "Par", "editor.par", 5,
                                [](EditorScreen& s, int d) { s.ChangeHeader("par", d); });
    // Brings y to -490. Difficulty has a label and a value but no buttons, so the player cannot
    // step it here.
    y -= step;
    caption(col, "DifficultyCaption", top_left({0, y}, {140, 30}), 16.0f, kLabel).text =
        editor_text("editor.difficulty");
    b.screen.difficultyText = &caption(col, "DifficultyValue", top_left({140, y}, {86, 30}), 22.0f,
                                       vec4(1.0f), engine::TextAlign::MiddleRight);
}

// Eight buttons of 132 at a step of 140 end at 7 * 140 + 132 = 1112, the bar's width. Another
// button needs a wider bar, and kLandscapeRoom must still have room for it.
void actions(Builder& b, GameObject& canvas) {
    GameObject& bar =
        engine::ui::make_rect(canvas, "Actions",
                              RectPlacement::at({0.5f, 0}, {0, 12}, {1112, 56}, {0.5f, 0}))
            .game_object();
    struct A {
        const char* name;
        const char* text;
        // A pointer to a member function, so one handler shape serves the whole table and the loop
        // can tell by it which button it has just made.
        void (EditorScreen::*call)();
        vec4 color;
    };
    const A list[] = {
        {"EditorTestPlay", "editor.test_play", &EditorScreen::EditorTestPlay, kPrimary},
        {"EditorBotTry", "editor.bot_try", &EditorScreen::EditorBotTry, kSecondary},
        {"EditorView3d", "editor.view_3d", &EditorScreen::EditorView3d, kSecondary},
        {"EditorSave", "editor.save", &EditorScreen::EditorSave, kSecondary},
        {"EditorExport", "editor.export", &EditorScreen::EditorExport, kSecondary},
        {"EditorImport", "editor.import", &EditorScreen::EditorImport, kSecondary},
        {"EditorNew", "editor.new", &EditorScreen::EditorNew, kSecondary},
        {"EditorBack", "common.back", &EditorScreen::EditorBack, kSecondary}};
    float x = 0.0f;
    for (const A& a : list) {
        Button& btn = b.button(
            bar, a.name, top_left({x, 0}, {132, 56}), a.text, a.color,
            [call = a.call](EditorScreen& s) { (s.*call)(); }, 19.0f);
        x += 140.0f;
        // The screen needs three of these buttons again: the labels of two, whose words it can
        // then change, and the back button itself.
        if (a.call == &EditorScreen::EditorBotTry) b.screen.botButtonText = &label_of(btn);
        if (a.call == &EditorScreen::EditorView3d) b.screen.viewButtonText = &label_of(btn);
        if (a.call == &EditorScreen::EditorBack) {
            btn.cancel = true;
            b.screen.backButton = &btn;
        }
    }
}

// Under the grid what is wrong and the last word to the player; the bot's
// verdict under the header's fields.
void messages(Builder& b, GameObject& canvas) {
    // A press goes on to the next problem and puts the cursor on its cell.
    Button& problems = b.button(
        canvas, "EditorProblems", RectPlacement::at({0.5f, 0}, {0, 114}, {780, 34}), nullptr,
        vec4(0.16f, 0.10f, 0.11f, 1.0f), [](EditorScreen& s) { s.EditorProblems(); }, 17.0f);
    b.screen.problemsText = &label_of(problems);
    b.screen.problemsText->color = vec4(1.0f, 0.72f, 0.68f, 1.0f);
    b.screen.statusText =
        &caption(canvas, "EditorStatus", RectPlacement::at({0.5f, 0}, {0, 84}, {780, 26}), 15.0f,
                 vec4(1.0f), engine::TextAlign::MiddleCenter);
    // Looked up by name and used without a test, so header() must have run before this and the
    // name must stay the same.
    GameObject* header = canvas.find_child("Header");
    // Starts at -530, under the difficulty line that ends at -520. As a child of the header it
    // moves with the other fields in the column layout.
    b.screen.botText = &caption(*header, "EditorBotVerdict", top_left({0, -530}, {226, 40}), 15.0f,
                                kPrimary, engine::TextAlign::MiddleLeft);
}

// Keys on the screen for the level's name, over everything else while it
// is typed, so a finger or a pad names a level as the keyboard does.
void name_keys(Builder& b, GameObject& canvas) {
    engine::PanelGroup& p =
        engine::ui::make_panel(canvas, "NameKeysPanel", RectPlacement::fill(), kVeil);
    b.screen.namePanel = &p.game_object();
    GameObject& card =
        content::style::card(p.game_object(), "Card", centred({0, 0}, {860, 520}), kCard)
            .game_object();
    b.screen.nameTyped = &caption(card, "NameTyped", top_left({30, -20}, {800, 60}), 36.0f, kTitle,
                                  engine::TextAlign::MiddleCenter);
    b.screen.nameMessage =
        &caption(card, "NameMessage", top_left({30, -84}, {800, 30}), 17.0f,
                 vec4(1.0f, 0.72f, 0.68f, 1.0f), engine::TextAlign::MiddleCenter);
    // 39 characters, ten to a row, so the last row holds nine. The closing '\b' is the key that
    // deletes.
    const std::string keys = "abcdefghijklmnopqrstuvwxyz0123456789-_\b";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        // '0' has index 26, so it goes to column 6, row 2: x = 510, y = -258. The last row ends at
        // -382, just above the OK and cancel buttons at -400.
        const float x = 30.0f + 80.0f * static_cast<float>(i % 10);
        const float y = -126.0f - 66.0f * static_cast<float>(i / 10);
        // The three keys that are neither letter nor digit get a word, so their objects have
        // readable names such as NameKey_back.
        const std::string name = c == '-'    ? "minus"
                                 : c == '_'  ? "underscore"
                                 : c == '\b' ? "back"
                                             : std::string(1, c);
        // The handler hands over the character itself, '\b' included, so typing and deleting both
        // arrive through NameKey(). Only the label below swaps it for an arrow.
        Button& key = b.button(
            card, "NameKey_" + name, top_left({x, y}, {72, 58}), nullptr, kSecondary,
            [c](EditorScreen& s) { s.NameKey(c); }, 26.0f);
        label_of(key).text = c == '\b' ? "<-" : std::string(1, c);
    }
    Button& ok = b.button(
        card, "NameKeyOk", top_left({190, -400}, {220, 64}), "editor.name_ok", kPrimary,
        [](EditorScreen& s) { s.NameKeyOk(); }, 26.0f);
    ok.focus_first = true;
    Button& cancel = b.button(
        card, "NameKeyCancel", top_left({450, -400}, {220, 64}), "editor.name_cancel", kSecondary,
        [](EditorScreen& s) { s.NameKeyCancel(); }, 26.0f);
    cancel.cancel = true;
    // Hidden until a name is to be typed.
    p.game_object().set_active(false);
}

// An element's place as built (the landscape layout), to go back to.
struct Placed {
    // Not owned: the scene's object must live as long as this record. restore() writes through it,
    // which is why it can be const.
    engine::RectTransform* rt;
    vec2 anchor_min, anchor_max, pivot, pos, size;
    void restore() const {
        rt->anchor_min = anchor_min;
        rt->anchor_max = anchor_max;
        rt->pivot = pivot;
        rt->anchored_position = pos;
        rt->size_delta = size;
    }
};

// One point serves as both anchors and the pivot. Nothing stretches, so `size` is the real size
// and `pos` is the offset from that point. With {0, 1} the offset starts at the parent's top left
// corner and y is negative going down.
void put(engine::RectTransform& rt, vec2 anchor, vec2 pos, vec2 size) {
    rt.anchor_min = rt.anchor_max = rt.pivot = anchor;
    rt.anchored_position = pos;
    rt.size_delta = size;
}

// Lays a row's buttons out again, as many on a line as `width` holds.
float wrap(std::vector<engine::RectTransform*>& items, float width, vec2 step) {
    // Takes the first item's size for all of them, so the list must not be empty. For tools 94
    // wide at a step of 100 in a width of 476: (476 + 100 - 94) / 100 gives 4. The floor of 1
    // keeps a very narrow width from dividing by zero below.
    const int per =
        std::max(1, static_cast<int>((width + step.x - items[0]->size_delta.x) / step.x));
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->anchored_position = {static_cast<float>(static_cast<int>(i) % per) * step.x,
                                       -static_cast<float>(static_cast<int>(i) / per) * step.y};
    // Rounds up: 8 tools at 4 a line make 2 rows. The height leaves out the gap after the last
    // row, so 2 * 62 - 6 = 118.
    const int rows = (static_cast<int>(items.size()) + per - 1) / per;
    return static_cast<float>(rows) * step.y - (step.y - items[0]->size_delta.y);
}

// The landscape layout needs this much room; a narrower or shorter canvas
// (a portrait window, large text) stacks the tools, the palette, the grid
// and the fields in one column, the grid as wide as it may.
constexpr vec2 kLandscapeRoom{1200.0f, 700.0f};

// Records the built places once, then registers a callback that lays the screen out for the room
// it is given. It finds its parts by name and through the screen's references, so it must run
// after the sections are built and before anything moves them.
void reflow(Builder& b, GameObject& canvas, GameObject& content) {
    auto rect = [](GameObject& o) { return o.get_component<engine::RectTransform>(); };
    std::vector<Placed> placed;
    // Returns the pointer it was given, so a lookup and its record fit in one expression.
    auto keep = [&](engine::RectTransform* rt) {
        placed.push_back(
            {rt, rt->anchor_min, rt->anchor_max, rt->pivot, rt->anchored_position, rt->size_delta});
        return rt;
    };
    // The frame is left out because it is no item of the palette's rows: it would take a place of
    // its own in wrap(). The callback below moves it instead.
    auto children = [&](const char* name) {
        std::vector<engine::RectTransform*> out;
        for (engine::Transform* t : content.find_child(name)->transform().children())
            if (t->game_object().name() != "PieceChosen")
                out.push_back(keep(rect(t->game_object())));
        return out;
    };
    engine::RectTransform* tools = keep(rect(*content.find_child("Tools")));
    engine::RectTransform* palette = keep(rect(*content.find_child("Palette")));
    engine::RectTransform* header = keep(rect(*content.find_child("Header")));
    engine::RectTransform* actions = keep(rect(*content.find_child("Actions")));
    engine::RectTransform* problems = keep(rect(*content.find_child("EditorProblems")));
    engine::RectTransform* status = keep(rect(*content.find_child("EditorStatus")));
    engine::RectTransform* grid = keep(rect(*b.screen.grid));
    engine::RectTransform* whole = keep(rect(content));
    auto tool_items = children("Tools");
    auto piece_items = children("Palette");
    auto action_items = children("Actions");
    auto field_items = children("Header");
    engine::RectTransform* frame = b.screen.pieceFrame.get();
    EditorGrid* view = b.screen.gridView.get();
    // Where each of the header's fields starts, top down; the second half
    // goes beside the first in the column layout.
    constexpr float starts[] = {0, -70, -142, -200, -258, -316, -374, -432, -490, -530};
    // The first five fields end at -258 - 60 = -318, and the ones beside them end higher, so 320
    // holds both columns.
    constexpr float fields_h = 320.0f, column = 226.0f;
    // Works inward from both ends: `top` grows down past the tools and the palette, `bottom` grows
    // up past the actions, fields, status and problems. The grid gets what is left between. It
    // captures by copy because it is run long after reflow() has returned.
    auto column_layout = [=](vec2 room) {
        const float m = 12.0f, width = room.x - 2.0f * m;
        // The column is as tall as the canvas, or taller (and scrolls) where
        // the grid would get less than this.
        const float least_grid = std::min(width, 320.0f);
        // Clears the title, which ends 62 units down.
        float top = 70.0f;
        // A copy, since the captured lists are const here and wrap() takes a plain reference. The
        // pointers in it are the same, so the real buttons move.
        std::vector<engine::RectTransform*> row = tool_items;
        const float tools_h = wrap(row, width, {100, 62});
        put(*tools, {0, 1}, {m, -top}, {width, tools_h});
        top += tools_h + 8.0f;
        row = piece_items;
        const float palette_h = wrap(row, width, {112, 68});
        put(*palette, {0, 1}, {m, -top}, {width, palette_h});
        top += palette_h + 8.0f;
        row = action_items;
        const float actions_h = wrap(row, width, {140, 64});
        put(*actions, {0, 0}, {m, m}, {width, actions_h});
        float bottom = m + actions_h + 8.0f;
        const float gap = std::clamp(width - 2.0f * column, 0.0f, 12.0f);
        put(*header, {0.5f, 0}, {0, bottom}, {2.0f * column + gap, fields_h});
        for (engine::RectTransform* f : field_items) {
            // Finds the field an element belongs to: the last start that is not below it. Quota's
            // plus button at -340 lies between -316 and -374, so k is 5.
            std::size_t k = 0;
            while (k + 1 < std::size(starts) && starts[k + 1] >= f->anchored_position.y) ++k;
            // From quota on, fields move to the second column and up by 316, so that plus button
            // goes from -340 to -24. The shift is added to the present position, so it is right
            // only when the fields have just been restored.
            if (k >= 5) f->anchored_position += vec2(column + gap, -starts[5]);
        }
        bottom += fields_h + 8.0f;
        put(*status, {0.5f, 0}, {0, bottom}, {width, 26});
        bottom += 30.0f;
        put(*problems, {0.5f, 0}, {0, bottom}, {width, 34});
        bottom += 42.0f;
        // On a 500 by 900 canvas, top is 470 and bottom 604, so with 320 for the grid the column
        // is 1394 tall and scrolls. On 500 by 1600 it fits, and tall stays 1600.
        const float tall = std::max(room.y, top + bottom + least_grid);
        if (tall > room.y) {
            // Stretches the content across the canvas and hangs it from the top edge, so the extra
            // height runs off the bottom.
            whole->anchor_min = {0, 1};
            whole->anchor_max = whole->pivot = {1, 1};
            whole->anchored_position = {0, 0};
            whole->size_delta = {0, tall};
            whole->scroll_to_fit = true;
        }
        // A square, held by the width or by the height left. For 500 by 900 it is 320, and for 500
        // by 1600 the width of 476 decides, with 526 free.
        const float side = std::min(width, tall - top - bottom);
        // The y is the middle of the free band, not the grid's lower edge, so it is right only
        // once the pivot is moved to the centre on the next line.
        put(*grid, {0.5f, 0}, {0, bottom + (tall - top - bottom) * 0.5f}, {side, side});
        grid->pivot = {0.5f, 0.5f};  // the cells shrink it to the map's shape about its centre
        view->set_side(side);
    };
    content::reflow_of(canvas).add([=](vec2 room) {
        // The frame round the piece in hand moves with it.
        std::size_t chosen = piece_items.size();
        // Must come before the restore, because the frame is not among the recorded places and
        // still sits at the old layout's position. Exact comparison works as both sides use the
        // same offset: a piece at (112, -136) matches a frame at (108, -132). With no match, the
        // frame stays where it is.
        for (std::size_t i = 0; i < piece_items.size(); ++i)
            if (piece_items[i]->anchored_position + vec2(-4, 4) == frame->anchored_position)
                chosen = i;
        // Each pass starts from the landscape places, so going from one narrow size to another
        // does not add the shifts twice.
        for (const Placed& p : placed) p.restore();
        // Neither this flag nor the grid's side is part of Placed, so both are reset by hand.
        // column_layout() sets them again where it needs to.
        whole->scroll_to_fit = false;
        view->set_side(0.0f);
        if (room.x < kLandscapeRoom.x || room.y < kLandscapeRoom.y) column_layout(room);
        // Comes last, when the pieces have their final places in either layout.
        if (chosen < piece_items.size())
            frame->anchored_position = piece_items[chosen]->anchored_position + vec2(-4, 4);
    });
}

}  // namespace

void build_editor_scene(engine::World& w) {
    // Opened straight from the command line, no menu has read the language yet.
    game_settings().PEREVOD = w.prefs().get_int(keys::PEREVOD_TEXT, game_settings().PEREVOD);
    backdrop_camera(w);
    GameObject& root = w.create("EditorScreen");
    auto& screen = root.add_component<EditorScreen>();
    Builder b{w, screen, Ref<EditorScreen>(screen)};
    GameObject& canvas = engine::ui::make_canvas(w, "EditorCanvas", &root).game_object();
    // Made first, so it lies behind the rest of the canvas.
    engine::Image& bg = engine::ui::make_image(canvas, "Background", RectPlacement::fill(), kBack);
    bg.raycast_target = false;
    screen.background = &bg;
    // Everything but the name keys, so a column too tall for the canvas scrolls.
    GameObject& content =
        engine::ui::make_rect(canvas, "EditorContent", RectPlacement::fill()).game_object();
    caption(content, "EditorTitle", RectPlacement::at({0, 1}, {14, -16}, {212, 46}, {0, 1}), 26.0f,
            kTitle)
        .text = editor_text("editor.title");
    // The order matters: messages() looks for the header, and reflow() needs all the sections in
    // place.
    palette(b, content);
    tools(b, content);
    grid(b, content);
    header(b, content);
    actions(b, content);
    messages(b, content);
    // Goes on the canvas, not in the content, so it stays put while a tall column scrolls. Being
    // made after the content, it covers it.
    name_keys(b, canvas);
    reflow(b, canvas, content);
}

// Only records how to build the scene under its name. The objects are made when the table runs the
// function, in the world it passes.
void register_editor_scene() {
    engine::SceneTable::register_global(kEditorScene,
                                        [](engine::World& w) { build_editor_scene(w); });
}

}  // namespace treadfire::editor
