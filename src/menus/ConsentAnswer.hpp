// SPDX-License-Identifier: MIT
#pragma once
// The consent question's yes and no buttons, showing the answer that
// stands: the chosen one lit and ticked, the other plain, both plain while
// there is no answer yet. Used by the consent screen and the menu's
// consent dialog alike.
#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace treadfire {

class ConsentAnswer {
public:
    engine::Ref<engine::Image> yes, no;
    engine::Ref<engine::Text> yesLabel, noLabel;
    glm::vec4 chosenColor{1.0f}, otherColor{1.0f};

    static constexpr int unanswered = -1;
    // `answer`: 1 yes, 0 no, or unanswered; the labels in `language`.
    void show(int answer, int language) const;
};

}  // namespace treadfire
