// SPDX-License-Identifier: MIT
#include "menus/ConsentAnswer.hpp"

#include <string>

#include "engine/lang/Languages.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire {

// Paints both buttons of the consent question from one answer value, setting each one's colour and
// label together; an image or label that is not there is skipped.
void ConsentAnswer::show(int answer, int language) const {
    auto paint = [&](const engine::Ref<engine::Image>& button,
                     const engine::Ref<engine::Text>& label, const char* key, bool chosen) {
        if (auto* img = button.get()) img->color = chosen ? chosenColor : otherColor;
        if (auto* t = label.get()) {
            const char* words = engine::languages().text(key, language);
            t->text = std::string(chosen ? "✓ " : "") + (words ? words : "");
        }
    };
    // Each button tests for its own number, so -1 matches neither.
    paint(yes, yesLabel, "common.yes", answer == 1);
    paint(no, noLabel, "common.no", answer == 0);
}

}  // namespace treadfire
