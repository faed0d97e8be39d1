#pragma once
// The colours every screen shares (menu, consent, in-level panels): dark slate
// cards, an amber call to action, light titles.
#include <glm/glm.hpp>

namespace treadfire::content::palette {

inline const glm::vec4 kPrimary{0.96f, 0.64f, 0.16f, 1.0f};
inline const glm::vec4 kSecondary{0.27f, 0.34f, 0.45f, 1.0f};
inline const glm::vec4 kDanger{0.80f, 0.28f, 0.24f, 1.0f};
inline const glm::vec4 kTitle{1.0f, 0.93f, 0.72f, 1.0f};
// Full-screen backdrop of the menu and consent screens.
inline const glm::vec4 kBack{0.06f, 0.08f, 0.11f, 1.0f};

}  // namespace treadfire::content::palette
