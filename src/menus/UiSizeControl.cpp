// SPDX-License-Identifier: MIT
#include "menus/UiSizeControl.hpp"

#include <algorithm>
#include <string>

#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "level/PrefKeys.hpp"
#include "menus/GameSettings.hpp"

namespace treadfire {

// Keeps the interface size as a stored percentage and hands it to the UI system as a scale. Reads
// go through stored_percent(), which limits the value and rounds it to the nearest step counted
// from min_percent, so an odd number in the store does not reach the screen. change() builds on
// that rounded value, then saves, applies and shows the result.
int UiSizeControl::stored_percent(engine::PrefStore& store) {
    const int p = std::clamp(store.get_int(keys::ui_size, normal), min_percent, max_percent);
    return min_percent + (p - min_percent + step / 2) / step * step;
}

void UiSizeControl::apply(engine::World& w) {
    // The scale is a factor, so 100 percent becomes 1.0; a world without a UI system is left
    // alone.
    if (auto* ui = w.system<engine::UiSystem>())
        ui->set_ui_scale(static_cast<float>(stored_percent(w.prefs())) / 100.0f);
}

void UiSizeControl::change(int steps) {
    engine::PrefStore& store = prefs();
    // Limited again after the step, so a press at either end stays there.
    const int p = std::clamp(stored_percent(store) + steps * step, min_percent, max_percent);
    store.set_int(keys::ui_size, p);
    store.save();
    apply(world());
    if (auto* t = value.get()) t->text = std::to_string(p) + "%";
}

void UiSizeControl::on_start() {
    // Shows the number only; the scale itself is set by apply().
    if (auto* t = value.get()) t->text = std::to_string(stored_percent(prefs())) + "%";
}

void UiSizeControl::on_frame() {
    const int language = game_settings().PEREVOD;
    // Words are looked up only when the language differs from the one last shown, not in every
    // frame.
    if (language == shown_language_) return;
    shown_language_ = language;
    auto words = [&](engine::Ref<engine::Text>& t, const char* key) {
        const char* s = engine::languages().text(key, language);
        if (auto* text = t.get()) text->text = s ? s : "";
    };
    words(title, "options.interface");
    words(label, "options.ui_size");
}

}  // namespace treadfire
