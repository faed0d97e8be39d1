// SPDX-License-Identifier: MIT
#include "menus/PolicyReader.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/os/DataPaths.hpp"
#include "engine/os/OsServices.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire {

namespace {

// Reads the policy file into paragraphs, wraps them into lines and shows a window of those lines
// on a fixed set of rows. open() runs that whole path, and set_row_width() runs it again for a new
// width. Wheel, keys, pad and drags each end as a whole number of lines given to scroll(), which
// moves first_ within its limits and redraws through show(). The rows must be set before open(),
// since the first one gives the font for measuring and their number is the page size.
constexpr std::string_view kItem = "- ";
// A list item's later lines start under its text.
constexpr std::string_view kItemIndent = "   ";

bool is_item(std::string_view p) {
    // substr() shortens itself at the end of the text, so a paragraph shorter than the mark
    // compares unequal without an error.
    return p.substr(0, kItem.size()) == kItem;
}

// Joins the file's broken lines into paragraphs. A blank line or a new "- " item ends one, while a
// '#' line is skipped without ending it: "a", "b", "", "- c", "d" gives "a b" and "- c d". A file
// that cannot be opened and one without text both give an empty list.
std::vector<std::string> read_paragraphs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<std::string> out;
    bool open = false;  // the last paragraph takes more lines
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode keeps the carriage return of a CRLF line end, which would otherwise stay
        // inside the joined text and keep a blank line from being seen as blank.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            open = false;
            continue;
        }
        if (open && !is_item(line)) {
            out.back() += ' ' + line;
        } else {
            out.push_back(line);
            open = true;
        }
    }
    return out;
}

const char* words(const char* key, int language) {
    const char* t = engine::languages().text(key, language);
    // The result is assigned to strings, which must not be given a null pointer.
    return t ? t : "";
}

}  // namespace

std::vector<std::string> PolicyReader::paragraphs(int language) {
    for (std::string code :
         {engine::languages().code(language), std::string(engine::Languages::fallback_code)}) {
        if (code.empty()) continue;
        std::string path = engine::data_path(std::string(folder) + "/" + code + ".txt");
        std::vector<std::string> found = read_paragraphs(path);
        // A file that opens but holds no paragraph counts as unread too, so the fallback language
        // gets its turn.
        if (!found.empty()) return found;
        engine::log_warning("privacy policy: cannot read " + path);
    }
    return {};
}

// Fills each line with words until the next one would pass the width, measuring the whole
// candidate line each time, not summing word widths.
std::vector<std::string> PolicyReader::wrap(const std::vector<std::string>& paragraphs,
                                            engine::Font& font, float size, float width) {
    std::vector<std::string> out;
    bool last_item = false;
    for (const std::string& p : paragraphs) {
        const bool item = is_item(p);
        // The blank line goes before a paragraph, so none leads or ends the text; neighbouring
        // items stay together without one.
        if (!out.empty() && !(item && last_item)) out.emplace_back();
        last_item = item;
        std::string line;
        std::size_t at = 0;
        while (at < p.size()) {
            std::size_t end = p.find(' ', at);
            if (end == std::string::npos) end = p.size();
            std::string word = p.substr(at, end - at);
            at = end + 1;
            // Two spaces in a row give an empty word; skipping it leaves a single space.
            if (word.empty()) continue;
            std::string longer = line.empty() ? word : line + ' ' + word;
            // The first word of a line is taken unmeasured. A word wider than the row thus gets a
            // line of its own and no empty line is pushed before it.
            bool starts = line.empty() || (item && line == kItemIndent);
            if (!starts && font.measure(longer, size).x > width) {
                out.push_back(line);
                // The indent is part of the line from here on, so later measurements include it.
                line = item ? std::string(kItemIndent) + word : word;
            } else {
                line = line == kItemIndent ? line + word : longer;
            }
        }
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

void PolicyReader::set_row_width(float width) {
    // An unchanged width costs no wrapping, so this can be called repeatedly without throwing the
    // reader back to the top.
    if (width == row_width) return;
    row_width = width;
    if (is_open()) open(language_);
}

void PolicyReader::open(int language) {
    language_ = language;
    if (title.get()) title->text = words("common.privacy_policy", language);
    if (closeLabel.get()) closeLabel->text = words("common.close", language);
    if (webLabel.get()) webLabel->text = words("common.policy_web_page", language);
    std::vector<std::string> text = paragraphs(language);
    // A missing text is replaced by a line naming the folder, so the panel does not open empty.
    if (text.empty())
        text = {std::string(folder) + "/: no policy text in " + engine::data_dir().string()};
    engine::Font* font = nullptr;
    std::shared_ptr<engine::Font> fallback;
    // Lines must be measured in the font that draws them, or they would break at the wrong places.
    // `fallback` keeps the default font alive until wrap() is done.
    if (!rows.empty() && rows[0].get()) font = &rows[0]->resolved_font();
    if (!font) font = (fallback = engine::Font::default_font()).get();
    // Without a font nothing can be measured, and each paragraph becomes one line.
    lines_ = font ? wrap(text, *font, font_size, row_width) : text;
    first_ = 0;
    drag_ = 0.0f;
    std::string url;
    if (auto* os = world().system<engine::OsServices>()) url = os->privacy_policy_url();
    if (auto* web = webButton.get()) web->set_active(!url.empty());
    if (auto* p = panel.get()) p->set_active(true);
    show();
}

void PolicyReader::close() {
    if (auto* p = panel.get()) p->set_active(false);
}

bool PolicyReader::is_open() const {
    const engine::GameObject* p = panel.get();
    // Asks for the whole hierarchy, so a panel under a hidden parent counts as closed and takes no
    // keys.
    return p && p->active_in_hierarchy();
}

int PolicyReader::last_first() const {
    return std::max(0, line_count() - page());
}

void PolicyReader::scroll(int lines) {
    first_ = std::clamp(first_ + lines, 0, last_first());
    show();
}

void PolicyReader::show() {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto* row = rows[i].get()) {
            // Rows beyond the last line are set to empty, which clears what they showed before.
            std::size_t line = static_cast<std::size_t>(first_) + i;
            row->text = line < lines_.size() ? lines_[line] : std::string();
        }
    if (auto* t = thumb.get()) {
        // The thumb covers the share of the text in view, where it is.
        const float n = static_cast<float>(std::max(line_count(), page()));
        const float top = static_cast<float>(first_) / n;
        const float bottom = std::min(1.0f, (first_ + page()) / n);
        // Anchors count up from the bottom but lines count down from the top, hence the 1 minus.
        // With 40 lines, 10 rows and first_ 10, top is 0.25 and bottom 0.5, so the thumb spans 0.5
        // to 0.75 of the track.
        t->anchor_min = {0.0f, 1.0f - bottom};
        t->anchor_max = {1.0f, 1.0f - top};
        t->size_delta = {0.0f, 0.0f};
        t->anchored_position = {0.0f, 0.0f};
    }
}

void PolicyReader::OpenPolicyPage() {
    auto* os = world().system<engine::OsServices>();
    if (!os) return;
    std::string url = os->privacy_policy_url();
    if (!url.empty()) os->open_url(url);
}

void PolicyReader::on_frame() {
    const auto* in = world().system<engine::Input>();
    if (!in || !is_open()) return;
    using engine::Key;
    using engine::PadButton;
    // At least as far as any jump needs to go; scroll() cuts it to the first or last window.
    const int far = line_count();
    int lines = 0;
    // Positive notches move towards the start. One notch gives 3 lines, while 0.1 gives 0.3, which
    // rounds to no movement.
    if (float notches = in->mouse_wheel(); notches != 0.0f)
        lines -= static_cast<int>(std::lround(notches * wheel_lines));
    const struct {
        bool pressed;
        int lines;
    } moves[] = {
        {in->key_down(Key::Down), 1},
        {in->key_down(Key::Up), -1},
        {in->key_down(Key::PageDown), page()},
        {in->key_down(Key::PageUp), -page()},
        {in->key_down(Key::End), far},
        {in->key_down(Key::Home), -far},
        {in->pad_button_down(PadButton::DpadDown), 1},
        {in->pad_button_down(PadButton::DpadUp), -1},
        {in->pad_button_down(PadButton::RightShoulder), page()},
        {in->pad_button_down(PadButton::LeftShoulder), -page()},
    };
    // Presses in one frame add up, so Down with Up cancels out and the rows are redrawn at most
    // once.
    for (const auto& m : moves)
        if (m.pressed) lines += m.lines;
    if (lines != 0) scroll(lines);
}

void PolicyReader::on_pointer_down(const engine::PointerEvent&) {
    // A part of a line left from the previous drag must not count towards this one.
    drag_ = 0.0f;
}

void PolicyReader::on_drag(const engine::PointerEvent& e) {
    auto* row = rows.empty() ? nullptr : rows[0].get();
    auto* rect = row ? row->game_object().get_component<engine::RectTransform>() : nullptr;
    const float row_px = rect ? rect->screen_rect()[3] : 0.0f;
    // Without a row height pixels cannot be turned into lines, and the division below would be by
    // zero.
    if (row_px <= 0.0f) return;
    // The text follows the finger: dragging up brings later lines.
    drag_ -= e.delta.y;
    // The cast cuts towards zero in both directions and the rest stays in drag_, so slow drags add
    // up. With rows of 30 pixels, 75 gives 2 lines and leaves 15.
    const int lines = static_cast<int>(drag_ / row_px);
    if (lines == 0) return;
    drag_ -= static_cast<float>(lines) * row_px;
    scroll(lines);
}

}  // namespace treadfire
