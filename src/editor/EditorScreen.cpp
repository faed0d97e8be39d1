// SPDX-License-Identifier: MIT
#include "editor/EditorScreen.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "editor/BotTrial.hpp"
#include "editor/CustomLevels.hpp"
#include "editor/EditorGrid.hpp"
#include "editor/EditorPieces.hpp"
#include "editor/EditorTexts.hpp"
#include "editor/LevelPreview.hpp"
#include "editor/PlayScenes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/os/WebPage.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "level/Locations.hpp"
#include "templates/CommandLineLevel.hpp"
#include "templates/LevelCode.hpp"
#include "templates/LevelDifficulty.hpp"

namespace treadfire::editor {

using engine::Key;

namespace {

// Tints that refresh() puts on the tool buttons: kChosen on the tool in hand, kTool on the others.
const glm::vec4 kChosen{0.96f, 0.64f, 0.16f, 1.0f};
const glm::vec4 kTool{0.27f, 0.34f, 0.45f, 1.0f};

// One header number that ChangeHeader may step: its key, the inclusive limits, and the value
// counted from when the header is absent or not a number. The fallbacks match the ones refresh()
// displays. If they differed, the first press would jump from a number the player never saw.
struct HeaderRange {
    const char* key;
    int lo, hi, fallback;
};
// The ranges the map reader takes.
constexpr HeaderRange kRanges[] = {{"TYPE_TANKS", 0, 14, 0},
                                   {"ALLLEVEL", 1, 999, 5},
                                   {"ENEMY_ALL_TANKS", 0, 99, 1},
                                   {"par", 1, 3600, 60}};

// Reads a header as a whole number. The parse must use up the entire value, so "12" gives 12,
// while an absent header, "12x" or a number too big for int gives the fallback.
int header_number(const MapDocument& d, const char* key, int fallback) {
    const std::string v = d.header(key).value_or("");
    int out = fallback;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size() ? out : fallback;
}

// Builds the game's map from the document text, or nothing if the map reader refuses it. The
// reason is dropped here because the player gets it from the editor's problems list. An empty name
// is passed as "level", as LevelEditor::check() does.
std::optional<LevelMap> parsed(const LevelEditor& e) {
    std::string error;
    return LevelMap::parse(e.document().text(), e.name().empty() ? "level" : e.name(), error);
}

std::string cell_name(glm::ivec2 c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

// Defined here and not in the header, because the unique_ptr members need the full BotTrial and
// LevelPreview types to destroy them, and the header only declares those.
EditorScreen::EditorScreen() = default;
EditorScreen::~EditorScreen() = default;

// A level already open in the state is kept, which is how a return from a test play finds its
// edits and history again. Only a visit with nothing open starts a level.
void EditorScreen::on_start() {
    EditorState& s = editor_state(world());
    if (!s.open) open_first_level();
    refresh();
    // The flag is cleared before naming begins, so the name panel opens by itself once and not
    // again on the next visit.
    if (s.rename_on_open) {
        s.rename_on_open = false;
        EditorName();
    }
}

void EditorScreen::open_first_level() {
    EditorState& s = editor_state(world());
    const CustomLevels levels = CustomLevels::of_player(world());
    // A map the command line gave (--scene editor --level FILE), named after
    // its file; otherwise a new level.
    const CommandLineLevel& given = world().state<CommandLineLevel>();
    std::string error;
    // With no map given, or one that does not read, doc is empty and a blank level is opened
    // further down.
    auto doc = given.map ? MapDocument::from_text(given.text, given.source, error) : std::nullopt;
    // A map that came as a code has no file name and is called "shared"; a file gives its stem, so
    // maps/arena.txt becomes "arena".
    std::string name = given.source == "code" ? std::string("shared")
                                              : std::filesystem::path(given.source).stem().string();
    // A file's stem need not be a legal level name, so it falls back to "level". free_name() then
    // has the last word on what the level is called.
    if (!doc || !CustomLevels::valid_name(name, error)) name = "level";
    s.editor.open(doc ? std::move(*doc) : MapDocument::blank(), levels.free_name(name));
    // Nothing has been saved under this name yet, so the level counts as unsaved from the start.
    s.saved_text.clear();
    s.open = true;
    s.cursor = {1, 1};
}

void EditorScreen::on_destroy() {
    trial_.reset();
    preview_.reset();
}

// Keeps the message in the state, so that later refreshes show it again, and also writes it to the
// label at once for callers that return without a refresh.
void EditorScreen::say(std::string status) {
    editor_state(world()).status = std::move(status);
    if (auto* t = statusText.get()) t->text = editor_state(world()).status;
}

// Steps a running bot trial first, then the 3D preview, then reads input. The preview rests while
// a trial runs, and the editing controls are not read while a name is typed, so letters cannot act
// as shortcuts.
void EditorScreen::on_frame() {
    EditorState& s = editor_state(world());
    if (trial_) {
        trial_->step();
        if (trial_->done()) {
            // r refers into the trial, so the verdict is copied to the state before the trial is
            // reset. The refresh must follow the reset, since it leaves the bot's line alone while
            // trial_ is set.
            const bot::LevelResult& r = *trial_->result();
            s.bot.ran = true;
            s.bot.won = r.won;
            s.bot.timed_out = r.timed_out;
            s.bot.seconds = r.seconds;
            trial_.reset();
            refresh();
        } else if (auto* t = botText.get()) {
            char line[96];
            std::snprintf(line, sizeof line, "%s %.0f s", editor_text("editor.bot_playing").c_str(),
                          trial_->seconds());
            t->text = line;
        }
    }
    // The map is handed over only when the text has changed. If the text does not parse,
    // previewed_ stays as it was, so the preview keeps the last readable level and the next frame
    // tries again.
    if (preview_ && !trial_) {
        if (previewed_ != s.editor.document().text())
            if (auto map = parsed(s.editor)) {
                preview_->show(*map);
                previewed_ = s.editor.document().text();
            }
        preview_->frame(time().unscaled_delta_time);
    }
    if (renaming_)
        type_name();
    else if (const auto* in = world().system<engine::Input>())
        controls_.read(*this, *in, time().unscaled_delta_time);
    // Catches a document whose text changed without a refresh; refresh() records the text it
    // showed, so an unchanged level costs only the comparison.
    if (shown_text_ != s.editor.document().text()) refresh();
}

// ---- the palette, the tools and the header -------------------------------

void EditorScreen::SelectPiece(char piece) {
    EditorState& s = editor_state(world());
    s.piece = piece;
    // Erase, Copy and Paste make no use of the piece in hand, so picking one goes back to Paint.
    // Rect and Line draw with it and stay selected.
    if (s.tool == Tool::Erase || s.tool == Tool::Copy || s.tool == Tool::Paste)
        s.tool = Tool::Paint;
    refresh();
}

void EditorScreen::SelectTool(Tool tool) {
    editor_state(world()).tool = tool;
    // A corner set with the previous tool is forgotten. Otherwise a rectangle begun with Rect
    // could be finished as a line or a copy.
    key_anchor_.reset();
    press_.reset();
    if (tool == Tool::Paste && !editor_state(world()).editor.has_clip())
        say(editor_text("editor.copy_first"));
    refresh();
}

void EditorScreen::EditorUndo() {
    if (!editor_state(world()).editor.undo()) say(editor_text("editor.nothing_to_undo"));
    refresh();
}

void EditorScreen::EditorRedo() {
    if (!editor_state(world()).editor.redo()) say(editor_text("editor.nothing_to_redo"));
    refresh();
}

// LevelEditor::resize() limits the size, so the result may differ from what was asked. The cursor
// is therefore clamped to the document's size read after the resize, which keeps it on a cell when
// the grid shrinks.
void EditorScreen::ChangeSize(int dw, int dh) {
    LevelEditor& e = editor_state(world()).editor;
    e.resize(e.document().width() + dw, e.document().height() + dh);
    EditorState& s = editor_state(world());
    s.cursor = glm::clamp(s.cursor, glm::ivec2(0),
                          glm::ivec2(e.document().width() - 1, e.document().height() - 1));
    refresh();
}

void EditorScreen::ChangeHeader(const char* key, int delta) {
    LevelEditor& e = editor_state(world()).editor;
    // Keys are compared by content, not by pointer, and a key outside the table changes nothing. A
    // par of 3595 stepped by 10 stops at 3600; a missing par stepped by 10 becomes 70.
    for (const HeaderRange& r : kRanges)
        if (std::string_view(r.key) == key) {
            const int now = header_number(e.document(), key, r.fallback);
            e.set_header(key, std::to_string(std::clamp(now + delta, r.lo, r.hi)));
        }
    refresh();
}

void EditorScreen::NextLocation() {
    LevelEditor& e = editor_state(world()).editor;
    // Wraps from the last location to the first; this relies on the Location values running from 0
    // to Locations::count - 1.
    const int next = (static_cast<int>(e.document().location()) + 1) % Locations::count;
    e.set_location(static_cast<Location>(next));
    refresh();
}

// ---- playing, saving ------------------------------------------------------

bool EditorScreen::ready_to_play() {
    const LevelEditor& e = editor_state(world()).editor;
    // The first problem is read only after playable() has said no, so this counts on an unplayable
    // level having at least one problem listed.
    if (e.playable()) return true;
    say(editor_text("editor.fix_first") + " " + e.problems()[0].reason);
    return false;
}

void EditorScreen::EditorTestPlay() {
    if (!ready_to_play()) return;
    auto map = parsed(editor_state(world()).editor);
    if (!map) return;
    // The state outlives this scene, so an open stroke is closed first. It becomes an undo step
    // now and does not stay open across the test play.
    editor_state(world()).editor.end_stroke();
    play_test(world(), std::move(*map));
}

// One button starts and stops the trial. Stopping leaves no verdict, because the old one was
// cleared at the start and a new one is written only when on_frame sees the trial finish.
void EditorScreen::EditorBotTry() {
    if (trial_) {
        trial_.reset();
        say(editor_text("editor.bot_stopped"));
        refresh();
        return;
    }
    if (!ready_to_play()) return;
    auto map = parsed(editor_state(world()).editor);
    if (!map) return;
    EditorState& s = editor_state(world());
    s.bot = {};
    // The text is remembered so that refresh() can mark the verdict as older than the edits. The
    // difficulty is taken here because the map is moved into the trial on the next line.
    s.bot.text = s.editor.document().text();
    s.bot.difficulty = content::LevelDifficulty::of(*map).figure;
    trial_ = std::make_unique<BotTrial>(world(), std::move(*map), 1);
    // The trial takes the preview's place behind the editor. If the 3D view is still on when the
    // trial ends, refresh() builds a new preview.
    preview_.reset();
    refresh();
}

void EditorScreen::EditorView3d() {
    EditorState& s = editor_state(world());
    s.view_3d = !s.view_3d;
    if (!s.view_3d) preview_.reset();
    refresh();
}

// An unfinished level may be saved too, and the message then says so. On failure saved_text keeps
// its old value, so the level still counts as unsaved.
void EditorScreen::EditorSave() {
    EditorState& s = editor_state(world());
    const CustomLevels levels = CustomLevels::of_player(world());
    std::string error;
    const std::string text = s.editor.document().text();
    if (!levels.save(s.editor.name(), text, error)) {
        say(error);
        return;
    }
    s.saved_text = text;
    say(editor_text("editor.saved") + " " + s.editor.name() +
        (s.editor.playable() ? "" : " " + editor_text("editor.saved_unfinished")));
    refresh();
}

void EditorScreen::EditorExport() {
    // Only a playable level is shared, whereas saving takes any.
    if (!ready_to_play()) return;
    const std::string code = encode_level_code(editor_state(world()).editor.document().text());
    if (code.empty()) return;
    // In the browser the code goes as a link that opens the level.
    if (engine::web::in_browser()) {
        engine::web::copy_text(engine::web::page_address() + "#level=" + code);
        say(editor_text("editor.link_copied"));
        return;
    }
    auto* os = world().system<engine::OsServices>();
    if (!os) return;
    os->set_clipboard_text(code);
    say(editor_text("editor.code_copied") + " " + std::to_string(code.size()));
}

void EditorScreen::EditorImport() {
    auto* os = world().system<engine::OsServices>();
    const std::string pasted = os ? os->clipboard_text() : std::string();
    // An empty or blank clipboard, or a world without OS services, gets its own message instead of
    // a decoding error.
    if (pasted.find_first_not_of(" \t\r\n") == std::string::npos) {
        say(editor_text("editor.no_code"));
        return;
    }
    // The same reader and rules as a map file, before anything changes.
    std::string text, error;
    if (!decode_level_code(pasted, text, error) || !read_level_code(pasted, error)) {
        say(error);
        return;
    }
    auto doc = MapDocument::from_text(text, "code", error);
    if (!doc) {
        say(error);
        return;
    }
    EditorState& s = editor_state(world());
    // replace() files the old level as an undo step, where open() would clear the history. The
    // name is not part of that history, so undo brings back the old cells and headers under the
    // new name.
    s.editor.replace(std::move(*doc));
    s.editor.set_name(CustomLevels::of_player(world()).free_name("shared"));
    s.saved_text.clear();
    say(editor_text("editor.code_pasted"));
    refresh();
}

// Starts afresh through open(), so the undo history goes too, and so does the old bot verdict,
// which belonged to another level.
void EditorScreen::EditorNew() {
    EditorState& s = editor_state(world());
    s.editor.open(MapDocument::blank(), CustomLevels::of_player(world()).free_name("level"));
    s.saved_text.clear();
    s.bot = {};
    s.cursor = {1, 1};
    say("");
    refresh();
}

void EditorScreen::EditorProblems() {
    EditorState& s = editor_state(world());
    const auto& problems = s.editor.problems();
    if (problems.empty()) return;
    // Steps to the next problem and wraps: with three problems, index 2 goes to 0. With a single
    // one the index stays 0, and the press just brings the cursor to its cell.
    problem_ = (problem_ + 1) % problems.size();
    // A problem of the level as a whole has no cell on the grid; the cursor then stays where it
    // is.
    if (s.editor.document().inside(problems[problem_].cell)) s.cursor = problems[problem_].cell;
    refresh();
}

// Opens the name panel with nothing typed. Pressed again while it is open, it acts as OK.
void EditorScreen::EditorName() {
    if (renaming_) {
        commit_name();
        return;
    }
    renaming_ = true;
    typed_.clear();
    // Escape belongs to the name while it is typed.
    if (auto* b = backButton.get()) b->cancel = false;
    if (auto* p = namePanel.get()) p->set_active(true);
    say(editor_text("editor.type_name"));
    refresh();
}

// Extra characters past max_name are dropped without a message. Which characters make a legal name
// is not checked here but in commit_name().
void EditorScreen::NameKey(char c) {
    if (!renaming_) return;
    if (c == '\b') {
        if (!typed_.empty()) typed_.pop_back();
    } else if (typed_.size() < CustomLevels::max_name) {
        typed_ += c;
    }
    refresh();
}

void EditorScreen::NameKeyOk() {
    if (renaming_) commit_name();
}

void EditorScreen::NameKeyCancel() {
    say("");
    stop_naming();
}

// The shared way out of naming, for OK and CANCEL alike. It gives Escape back to the back button,
// which EditorName() took it from.
void EditorScreen::stop_naming() {
    renaming_ = false;
    if (auto* b = backButton.get()) b->cancel = true;
    if (auto* p = namePanel.get()) p->set_active(false);
    refresh();
}

// Checks run in order: a legal name, a free name, then the move of the file. The first failure
// shows its reason and leaves the panel open with the typed text for correction. Typing the
// current name again passes without touching any file.
void EditorScreen::commit_name() {
    EditorState& s = editor_state(world());
    const CustomLevels levels = CustomLevels::of_player(world());
    std::string error;
    const std::string old = s.editor.name();
    bool ok = CustomLevels::valid_name(typed_, error);
    if (ok && typed_ != old && levels.exists(typed_)) {
        ok = false;
        error = editor_text("editor.name_taken") + " " + typed_;
    }
    // A level saved under its old name keeps its file, moved to the new one.
    if (ok && typed_ != old && levels.exists(old)) {
        ok = levels.rename(old, typed_, error);
        // The level's record is stored by name, so it moves along, but only once the file itself
        // has been renamed.
        if (ok) CustomLevels::move_record(prefs(), old, typed_);
    }
    if (!ok) {
        say(error);
        return;
    }
    s.editor.set_name(typed_);
    say(editor_text("editor.renamed") + " " + typed_);
    stop_naming();
}

// Only the trial and the preview are dropped here. The level stays in the editor state with its
// unsaved edits and history, and on_start() picks it up on the next visit.
void EditorScreen::EditorBack() {
    trial_.reset();
    preview_.reset();
    world().load_scene("menu");
}

// ---- the grid -------------------------------------------------------------

void EditorScreen::grid_press(glm::ivec2 cell) {
    EditorState& s = editor_state(world());
    s.cursor = cell;
    switch (s.tool) {
        case Tool::Paint:
        case Tool::Erase:
            s.editor.begin_stroke();
            s.editor.stroke(cell, s.tool == Tool::Erase ? LevelEditor::ground : s.piece);
            break;
        case Tool::Rect:
        case Tool::Line:
        case Tool::Copy:
            press_ = cell;
            break;
        case Tool::Paste:
            s.editor.paste(cell);
            break;
    }
    refresh();
}

// For Rect, Line and Copy a drag moves only the cursor; the grid is given press_ and the cursor,
// the two ends of the area. The problems list is not renewed during a stroke, only when it ends.
void EditorScreen::grid_drag(glm::ivec2 cell) {
    EditorState& s = editor_state(world());
    s.cursor = cell;
    if (s.tool == Tool::Paint || s.tool == Tool::Erase)
        s.editor.stroke(cell, s.tool == Tool::Erase ? LevelEditor::ground : s.piece);
    refresh();
}

void EditorScreen::grid_release(glm::ivec2 cell) {
    EditorState& s = editor_state(world());
    s.cursor = cell;
    if (s.tool == Tool::Paint || s.tool == Tool::Erase) s.editor.end_stroke();
    // press_ is empty if the press was made with another kind of tool or SelectTool() ran in
    // between; the release then draws nothing.
    if (press_) {
        if (s.tool == Tool::Rect) s.editor.fill_rect(*press_, cell, s.piece);
        if (s.tool == Tool::Line) s.editor.line(*press_, cell, s.piece);
        if (s.tool == Tool::Copy) {
            s.editor.copy(*press_, cell);
            s.tool = Tool::Paste;  // what a copy is for
        }
        press_.reset();
    }
    refresh();
}

// Gives the keys and pad the same edits as a pointer. A tool with two ends takes two presses: with
// Rect, one at (2, 3) and one at (5, 4) fill 4 by 2 cells. Other tools press and release on the
// spot, so each use is its own undo step.
void EditorScreen::use_tool_at(glm::ivec2 cell) {
    EditorState& s = editor_state(world());
    const bool two_ends = s.tool == Tool::Rect || s.tool == Tool::Line || s.tool == Tool::Copy;
    if (two_ends && !key_anchor_) {
        key_anchor_ = cell;
        refresh();
        return;
    }
    if (two_ends) {
        // The key's corner is handed to grid_release() as if a pointer had pressed there, and
        // cleared first so the refresh inside no longer marks it.
        press_ = key_anchor_;
        key_anchor_.reset();
        grid_release(cell);
        return;
    }
    grid_press(cell);
    grid_release(cell);
}

// ---- keys and pad ---------------------------------------------------------

void EditorScreen::move_cursor(glm::ivec2 by) {
    EditorState& s = editor_state(world());
    const MapDocument& d = s.editor.document();
    // The cursor stops at the edges and does not wrap: on a grid 20 wide, x = 19 moved by 1 stays
    // 19.
    s.cursor = glm::clamp(s.cursor + by, glm::ivec2(0), glm::ivec2(d.width() - 1, d.height() - 1));
    refresh();
}

void EditorScreen::step_piece(int by) {
    const int n = static_cast<int>(kPieces.size());
    int i = 0;
    while (i < n && kPieces[static_cast<std::size_t>(i)].cell != editor_state(world()).piece) ++i;
    // The double remainder keeps the index positive, since % keeps the sign in C++. With 5 pieces,
    // one step back from index 0 gives (-1 + 5) % 5 = 4. A piece not in the palette leaves i at n,
    // which counts as index 0.
    SelectPiece(kPieces[static_cast<std::size_t>(((i + by) % n + n) % n)].cell);
}

void EditorScreen::erase_at_cursor() {
    editor_state(world()).editor.erase(editor_state(world()).cursor);
    refresh();
}

void EditorScreen::use_tool_at_cursor() {
    use_tool_at(editor_state(world()).cursor);
}

void EditorScreen::type_name() {
    // The keyboard types too; Enter and Escape press OK and CANCEL.
    const auto* in = world().system<engine::Input>();
    if (!in) return;
    // Shift matters only for the minus key; letters are typed in lower case with or without it.
    const bool shift = in->key(Key::LeftShift) || in->key(Key::RightShift);
    // This loop and the digits' below count through key codes, so A to Z must be consecutive in
    // Key, and so must Num1 to Num9 with Num0 straight after them.
    for (int k = static_cast<int>(Key::A); k <= static_cast<int>(Key::Z); ++k)
        if (in->key_down(static_cast<Key>(k)))
            NameKey(static_cast<char>('a' + k - static_cast<int>(Key::A)));
    for (int k = static_cast<int>(Key::Num1); k <= static_cast<int>(Key::Num0); ++k)
        if (in->key_down(static_cast<Key>(k)))
            NameKey(k == static_cast<int>(Key::Num0)
                        ? '0'
                        : static_cast<char>('1' + k - static_cast<int>(Key::Num1)));
    if (in->key_down(Key::Minus)) NameKey(shift ? '_' : '-');
    if (in->key_down(Key::Backspace)) NameKey('\b');
}

// ---- showing the level ----------------------------------------------------

void EditorScreen::refresh() {
    EditorState& s = editor_state(world());
    const LevelEditor& e = s.editor;
    const MapDocument& d = e.document();
    shown_text_ = d.text();
    // A corner set by key is marked before one set by pointer.
    if (auto* g = gridView.get())
        g->show(d, e.problems(), s.cursor, key_anchor_ ? key_anchor_ : press_);

    // Buttons and kPieces are matched by index, so both must keep the same order. The frame takes
    // its place from the chosen button's RectTransform, and hides for tools that use no piece.
    for (std::size_t i = 0; i < pieceButtons.size() && i < kPieces.size(); ++i)
        if (auto* img = pieceButtons[i].get(); img && kPieces[i].cell == s.piece)
            if (auto* frame = pieceFrame.get()) {
                const auto* rt = img->game_object().get_component<engine::RectTransform>();
                frame->anchored_position = rt->anchored_position + glm::vec2(-4.0f, 4.0f);
                frame->game_object().set_active(s.tool != Tool::Erase && s.tool != Tool::Copy &&
                                                s.tool != Tool::Paste);
            }
    // A button's index is compared with the Tool value, so a change to the order of the enum needs
    // the same change in the scene's button list.
    for (std::size_t i = 0; i < toolButtons.size(); ++i)
        if (auto* img = toolButtons[i].get())
            img->color = static_cast<std::size_t>(s.tool) == i ? kChosen : kTool;

    auto number = [&](engine::Text* t, const char* key, int fallback) {
        if (t) t->text = std::to_string(header_number(d, key, fallback));
    };
    if (auto* t = nameText.get()) t->text = e.name();
    if (auto* t = nameTyped.get()) t->text = typed_ + "_";
    if (auto* t = nameMessage.get()) t->text = s.status;
    if (auto* t = locationText.get())
        t->text =
            editor_text((std::string("editor.location_") + location_name(d.location())).c_str());
    if (auto* t = widthText.get()) t->text = std::to_string(d.width());
    if (auto* t = heightText.get()) t->text = std::to_string(d.height());
    number(profileText.get(), "TYPE_TANKS", 0);
    number(quotaText.get(), "ALLLEVEL", 5);
    number(liveText.get(), "ENEMY_ALL_TANKS", 1);
    number(parText.get(), "par", 60);

    const auto map = parsed(e);
    if (auto* t = difficultyText.get()) {
        char line[64] = "-";
        if (map)
            std::snprintf(line, sizeof line, "%.1f", content::LevelDifficulty::of(*map).figure);
        t->text = line;
    }
    if (auto* t = problemsText.get()) {
        std::string text;
        if (e.problems().empty()) text = editor_text("editor.no_problems");
        if (!e.problems().empty()) {
            // Edits can shorten the list below problem_, so the index is wrapped on each use. With
            // problem_ at 3 and two problems left, index 1 is shown and the counter reads (2 / 2).
            const Problem& p = e.problems()[problem_ % e.problems().size()];
            // A negative x marks a problem that belongs to no single cell, so no position is put
            // before it.
            text = (p.cell.x >= 0 ? cell_name(p.cell) + " " : "") + p.reason;
        }
        if (e.problems().size() > 1)
            text += " (" + std::to_string(problem_ % e.problems().size() + 1) + " / " +
                    std::to_string(e.problems().size()) + ")";
        t->text = text;
    }
    // What is wrong where the cursor stands, else the last word to the player.
    std::string status = s.status;
    // If several problems share the cursor's cell, the last in the list is shown. While a name is
    // typed the naming messages have priority.
    for (const Problem& p : e.problems())
        if (p.cell == s.cursor && !renaming_) status = cell_name(p.cell) + " " + p.reason;
    if (auto* t = statusText.get()) t->text = status;
    // During a trial on_frame writes this line with the running time.
    if (auto* t = botText.get(); t && !trial_) {
        std::string text;
        if (s.bot.ran) {
            char line[160];
            std::snprintf(line, sizeof line, "%s %.1f s, %s %.1f",
                          editor_text(s.bot.won ? "editor.bot_won" : "editor.bot_lost").c_str(),
                          s.bot.seconds, editor_text("editor.difficulty").c_str(),
                          s.bot.difficulty);
            text = line;
            if (s.bot.text != d.text()) text += " " + editor_text("editor.bot_before_edits");
        }
        t->text = text;
    }
    if (auto* t = botButtonText.get())
        t->text = editor_text(trial_ ? "editor.bot_stop" : "editor.bot_try");
    if (auto* t = viewButtonText.get())
        t->text = editor_text(s.view_3d ? "editor.view_grid" : "editor.view_3d");

    // The 3D view and the bot's battle show behind the editor, where the grid
    // was; a level the game cannot read yet keeps its grid.
    const bool behind = trial_ || (s.view_3d && map);
    // Clearing previewed_ makes on_frame hand the map to the new preview. Left over from an
    // earlier preview, it could match the text, and the new one would never be given a level.
    if (s.view_3d && !preview_ && !trial_) {
        preview_ = std::make_unique<LevelPreview>(world());
        previewed_.clear();
    }
    if (auto* g = grid.get()) g->set_active(!behind);
    if (auto* b = background.get()) b->color.a = behind ? 0.0f : 1.0f;
}

// Publishes the editor's state for inspection. The grid goes out as one string with its rows
// joined by "/", so two rows of three cells read like "abc/def".
void EditorScreen::inspect(engine::Inspector& in) {
    const EditorState& s = editor_state(world());
    const MapDocument& d = s.editor.document();
    std::string rows;
    for (int r = 0; r < d.height(); ++r) {
        if (r) rows += "/";
        for (int c = 0; c < d.width(); ++c) rows += d.at({c, r});
    }
    in.field("name", s.editor.name());
    in.field("grid", rows);
    in.field("width", d.width());
    in.field("height", d.height());
    in.field("tool", static_cast<int>(s.tool));
    in.field("piece", std::string(1, s.piece));
    in.field("cursor", glm::vec2(s.cursor));
    in.field("undo_steps", static_cast<int>(s.editor.undo_steps()));
    in.field("redo_steps", static_cast<int>(s.editor.redo_steps()));
    in.field("problems", static_cast<int>(s.editor.problems().size()));
    in.field("first_problem", s.editor.problems().empty() ? "" : s.editor.problems()[0].reason);
    in.field("playable", s.editor.playable());
    // Compared by text and not by a flag, so undoing back to the saved level makes it count as
    // saved again.
    in.field("unsaved", d.text() != s.saved_text);
    in.field("status", s.status);
    in.field("bot_running", trial_ != nullptr);
    in.field("bot_ran", s.bot.ran);
    in.field("bot_won", s.bot.won);
    in.field("bot_seconds", s.bot.seconds);
    in.field("difficulty", s.bot.difficulty);
    in.field("view_3d", s.view_3d);
}

}  // namespace treadfire::editor
