// SPDX-License-Identifier: MIT
#include "editor/MyLevelsList.hpp"

#include "editor/CustomLevels.hpp"
#include "editor/EditorState.hpp"
#include "editor/EditorTexts.hpp"
#include "editor/PlayScenes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/os/RegularFile.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/Text.hpp"
#include "level/RecordTexts.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "templates/LevelScenes.hpp"

namespace treadfire::editor {

namespace {

// Lists the player's levels page by page and passes a chosen one on to be played, edited, copied
// or deleted. refresh() reads the names again and rewrites the texts and rows, so the page and
// step buttons just change a number and leave it to refresh() to bring it into range. A row stands
// for a name through level_on(), which uses the names of the last refresh. Deleting takes two
// calls, with the name kept in doomed_ between them.
const glm::vec4 kLit{0.96f, 0.64f, 0.16f, 1.0f};
const glm::vec4 kDim{0.02f, 0.03f, 0.05f, 0.45f};

}  // namespace

void MyLevelsList::on_start() {
    refresh();
}

void MyLevelsList::on_frame() {
    // refresh() stores the language it wrote in, so this runs once per change.
    if (language_ != game_settings().PEREVOD) refresh();
}

std::string MyLevelsList::level_on(int row) const {
    // Row 1 of page 2 is name 2 * rows_per_page + 1, all counted from 0. Past the last name the
    // answer is "", which callers take as an empty row.
    const std::size_t i = static_cast<std::size_t>(page_ * rows_per_page + row);
    return i < names_.size() ? names_[i] : std::string();
}

void MyLevelsList::say(const std::string& message) {
    if (auto* t = messageText.get()) t->text = message;
}

void MyLevelsList::refresh() {
    language_ = game_settings().PEREVOD;
    for (auto& [text, key] : words)
        if (auto* t = text.get()) t->text = editor_text(key);
    const CustomLevels levels = CustomLevels::of_player(world());
    names_ = levels.names();
    // Rounds up, so a partly filled page counts, and an empty list still has one page and reads "1
    // / 1".
    const int pages =
        std::max(1, (static_cast<int>(names_.size()) + rows_per_page - 1) / rows_per_page);
    // Must follow the new count: after the only level on the last page is deleted, this steps back
    // to the page before.
    page_ = std::clamp(page_, 0, pages - 1);
    int stars = 0;
    // Summed over all levels, not just those on this page.
    for (const std::string& n : names_)
        stars += LevelRecord::read(prefs(), CustomLevels::record_name(n)).stars;
    if (auto* t = cardText.get())
        t->text = editor_text("mylevels.title") + "\n" + editor_text("mylevels.levels") + " " +
                  std::to_string(names_.size()) + "   \xE2\x98\x85 " + std::to_string(stars);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        const std::string name = level_on(r);
        if (auto* o = row.root.get()) o->set_active(!name.empty());
        // A hidden row keeps its old texts; they are written again when a level next falls on it.
        if (name.empty()) continue;
        const LevelRecord kept = LevelRecord::read(prefs(), CustomLevels::record_name(name));
        if (auto* t = row.name.get()) t->text = name;
        if (auto* t = row.best.get())
            t->text = kept.best_seconds > 0.0f ? clock_text(kept.best_seconds) : "";
        // The first kept.stars images are lit and the rest dimmed: with 2 stars, images 0 and 1
        // are lit.
        for (int i = 0; i < LevelRecord::max_stars; ++i)
            if (auto* s = row.stars[static_cast<std::size_t>(i)].get())
                s->color = i < kept.stars ? kLit : kDim;
    }
    if (auto* t = emptyText.get()) t->game_object().set_active(names_.empty());
    if (auto* t = pageText.get())
        t->text = std::to_string(page_ + 1) + " / " + std::to_string(pages);
    const auto shipped = content::level_scene_names();
    // Wraps both ways. % keeps the sign in C++, hence the added size: with 10 names, -1 becomes 9
    // and 10 becomes 0. The list must not be empty, or this divides by zero.
    shipped_ = (shipped_ % static_cast<int>(shipped.size()) + static_cast<int>(shipped.size())) %
               static_cast<int>(shipped.size());
    if (auto* t = shippedText.get()) t->text = shipped[static_cast<std::size_t>(shipped_)];
}

void MyLevelsList::OPEN_MY_LEVELS() {
    // Clears the message of an earlier action before the panel is shown again.
    say("");
    refresh();
    if (auto* m = menu.get()) m->ChangePanel(levelChoice, panel);
}

void MyLevelsList::BACK_MY_LEVELS() {
    if (auto* m = menu.get()) m->ChangePanel(panel, levelChoice);
}

// Loading and parsing share one error text, and either failure leaves map empty. The loading image
// comes up only after both worked, so a failure leaves the list and its message in view.
void MyLevelsList::MyLevelPlay(int row) {
    const std::string name = level_on(row);
    std::string error;
    const auto text = CustomLevels::of_player(world()).load(name, error);
    std::optional<LevelMap> map;
    if (text)
        map =
            LevelMap::parse(*text, CustomLevels::of_player(world()).path_of(name).string(), error);
    if (!map) {
        say(error);
        return;
    }
    if (auto* m = menu.get()) m->Loading_image_show();
    play_my_level(world(), std::move(*map), name);
}

// Reads the level as a MapDocument and not as a LevelMap, so one the game would refuse, such as a
// level without a start, can still be opened and finished.
void MyLevelsList::MyLevelEdit(int row) {
    const std::string name = level_on(row);
    std::string error;
    const auto text = CustomLevels::of_player(world()).load(name, error);
    std::optional<MapDocument> doc;
    if (text)
        doc = MapDocument::from_text(*text, CustomLevels::of_player(world()).path_of(name).string(),
                                     error);
    if (!doc) {
        say(error);
        return;
    }
    open_in_editor(world(), std::move(*doc), name, *text);
}

void MyLevelsList::MyLevelRename(int row) {
    MyLevelEdit(row);
    editor_state(world()).rename_on_open = true;
}

void MyLevelsList::MyLevelCopy(int row) {
    const CustomLevels levels = CustomLevels::of_player(world());
    const std::string name = level_on(row);
    std::string error;
    if (!levels.copy(name, levels.free_name(name), error)) say(error);
    refresh();
}

void MyLevelsList::MyLevelDelete(int row) {
    // The name is kept, not the row, so a refresh while the question is open cannot change which
    // level is deleted. An empty row asks nothing.
    doomed_ = level_on(row);
    if (doomed_.empty()) return;
    if (auto* t = questionText.get())
        t->text = editor_text("mylevels.delete_question") + "\n" + doomed_;
    if (auto* p = deletePanel.get()) p->game_object().set_active(true);
}

void MyLevelsList::MyLevelsDeleteYes() {
    std::string error;
    // The record is forgotten only once the level is removed; if that fails, the record stays and
    // the reason is shown. With no name kept, neither branch does anything.
    if (!doomed_.empty() && !CustomLevels::of_player(world()).remove(doomed_, error))
        say(error);
    else if (!doomed_.empty())
        CustomLevels::forget_record(prefs(), doomed_);
    doomed_.clear();
    if (auto* p = deletePanel.get()) p->game_object().set_active(false);
    refresh();
}

void MyLevelsList::MyLevelsDeleteNo() {
    // Without this, a later yes would still find the refused name.
    doomed_.clear();
    if (auto* p = deletePanel.get()) p->game_object().set_active(false);
}

void MyLevelsList::MyLevelsPage(int by) {
    // May run past either end; refresh() clamps it, so the buttons stop at the first and last
    // page.
    page_ += by;
    refresh();
}

void MyLevelsList::ShippedStep(int by) {
    shipped_ += by;
    refresh();
}

void MyLevelsList::ShippedOpenCopy() {
    // Relies on refresh() having wrapped shipped_ into range, which on_start() does first.
    const std::string scene = content::level_scene_names()[static_cast<std::size_t>(shipped_)];
    std::string text, why, error;
    // A file that cannot be read in full within the size limit is reported with its path, and the
    // editor is not opened.
    if (engine::RegularFile::read_all(LevelMap::path_for(scene), CustomLevels::max_file_size, text,
                                      why) != engine::RegularFile::Status::ok) {
        say(LevelMap::path_for(scene) + ": " + why);
        return;
    }
    auto doc = MapDocument::from_text(text, LevelMap::path_for(scene), error);
    if (!doc) {
        say(error);
        return;
    }
    // The shipped file is only read here; the document opens under a name that free_name gives for
    // the scene.
    open_in_editor(world(), std::move(*doc), CustomLevels::of_player(world()).free_name(scene), "");
}

void MyLevelsList::inspect(engine::Inspector& in) {
    std::string list;
    // Names are joined by single spaces, with none before the first.
    for (const std::string& n : names_) list += (list.empty() ? "" : " ") + n;
    in.field("levels", list);
    in.field("page", page_);
    in.field("shipped", shipped_);
    in.field("doomed", doomed_);
}

}  // namespace treadfire::editor
