// SPDX-License-Identifier: MIT
#pragma once
// The privacy policy in a scrolling panel, the same on every screen that
// offers it. The text is data (privacy/<language code>.txt in the data
// folder, English for a language without one), wrapped into lines that fit
// the panel's rows; the rows show a window of those lines.
//
// Scrolling: a finger or the mouse dragging the text, the mouse wheel,
// the arrow keys, Page Up / Page Down, Home / End, and the pad's D-pad
// (a line) and shoulder buttons (a page). The panel's close button is its
// way back, so Escape and the pad's B close it too. Its web button shows
// only when a privacy-policy address is configured, and opens it.
//
// The behaviour sits on the text area (the drag target); content/PolicyPanel
// builds the panel and sets the fields.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {
class Font;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace treadfire {

class PolicyReader : public engine::Behaviour, public engine::PointerHandler {
public:
    static constexpr const char* folder = "privacy";
    static constexpr int wheel_lines = 3;  // lines a wheel notch scrolls

    engine::Ref<engine::GameObject> panel;  // shown while the policy is open
    std::vector<engine::Ref<engine::Text>> rows;
    engine::Ref<engine::Text> title, closeLabel, webLabel;
    engine::Ref<engine::RectTransform> thumb;  // the scroll bar's thumb, in its track
    engine::Ref<engine::GameObject> webButton;
    float row_width = 1000.0f;  // canvas units
    float font_size = 22.0f;

    // The policy's paragraphs in `language` (a list item keeps its "- ");
    // empty when no file of it can be read, after a log line naming it.
    static std::vector<std::string> paragraphs(int language);
    // Paragraphs as lines no wider than `width` at `size` (canvas units),
    // broken between words, with a blank line between paragraphs and list
    // items continued under their text.
    static std::vector<std::string> wrap(const std::vector<std::string>& paragraphs,
                                         engine::Font& font, float size, float width);

    void open(int language);
    // Lines as wide as `width` canvas units (the panel laid out for another
    // screen): wrapped again, from the top, when the policy is open.
    void set_row_width(float width);
    void close();
    bool is_open() const;
    // Moves the window by `lines` (down when positive), kept inside the text.
    void scroll(int lines);
    int first_line() const { return first_; }
    int line_count() const { return static_cast<int>(lines_.size()); }
    int page() const { return static_cast<int>(rows.size()); }
    const std::vector<std::string>& lines() const { return lines_; }

    void OpenPolicyPage();

    void on_frame() override;
    void on_pointer_down(const engine::PointerEvent& e) override;
    void on_drag(const engine::PointerEvent& e) override;

private:
    void show();
    int last_first() const;
    std::vector<std::string> lines_;
    int first_ = 0;
    int language_ = 0;   // of the open text
    float drag_ = 0.0f;  // pixels dragged and not yet turned into lines
};

}  // namespace treadfire
