// SPDX-License-Identifier: MIT
#include "sound/EndSting.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "level/Gameplay.hpp"
#include "level/PrefKeys.hpp"

namespace treadfire::content {

namespace {
// Each late frame checks which end panel is visible and compares that with the flags kept from the
// frame before, so only a change from hidden to visible starts a phrase. on_start has to run
// first: it finds the audio source and keeps its own volume as the factor for the music's.
bool shown(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* p = panel.get();
    return p && p->active_in_hierarchy();
}
}  // namespace

void EndSting::on_start() {
    source_ = game_object().get_component<engine::AudioSource>();
    if (auto* s = source_.get()) mix_volume_ = s->volume;
}

void EndSting::on_late_frame() {
    Gameplay* g = gameplay.get();
    if (!g) return;
    const bool won = g->isEnded() && shown(g->WINS_panel);
    const bool lost = g->isEnded() && shown(g->GAMEOVER_panel);
    const engine::AudioClipPtr* phrase = nullptr;
    if (won && !win_shown_) phrase = &win;
    if (lost && !lose_shown_) phrase = &lose;
    // Stored before the early returns, so an opening met while music is off is used up and cannot
    // sound late.
    win_shown_ = won;
    lose_shown_ = lost;
    auto* s = source_.get();
    if (!phrase || !*phrase || !s) return;
    if (prefs().get_int(keys::music_enabled, 1) != 1) return;
    const engine::AudioSource* music = g->MusicGame.get();
    s->volume = mix_volume_ * (music ? music->volume : 1.0f);
    s->clip = *phrase;
    s->play();
}

}  // namespace treadfire::content
