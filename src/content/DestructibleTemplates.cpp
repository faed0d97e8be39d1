#include "content/DestructibleTemplates.hpp"

namespace treadfire::content {

engine::Template brick_wall_template(int, std::vector<engine::Template>) {
    return {};
}
engine::Template breakable_template() {
    return {};
}
engine::Template explosive_barrel_template() {
    return {};
}

}  // namespace treadfire::content
