// SPDX-License-Identifier: MIT
#pragma once
// A bonus pickup lying in the arena. It spins, vanishes after 11 s when
// nobody takes it, and when a collider tagged "BonusTriggers" (the player's
// tank collector) enters its trigger box it applies its kind's effect, sends
// up a floating label, plays its sound and a pickup effect, and goes 3 s
// later. An Upgrade swaps the player's tank for an upgraded model.
//
// Template: this behaviour, a trigger BoxCollider and an AudioSource on the
// root; the visible model BoxR and the label TextBonus (a TextMesh) as
// children.
#include <string>
#include <vector>

#include "bonuses/BonusKind.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Template.hpp"
#include "level/GameBehaviour.hpp"

namespace engine {
class AudioSource;
class BoxCollider;
class TextMesh;
}  // namespace engine

namespace treadfire {

class Bonus_Scr : public GameBehaviour {
public:
    int TYPE_BONUS = 0;                           // kind, a BonusKind number
    int Num = 0;                                  // amount in the label (see shows_amount)
    int number = 0;                               // life added by EnergyPlus
    float Rotate = 0.0f;                          // spin, degrees per second about the own Z axis
    engine::Template Effect;                      // Bullets: bonus shells; AirStrike: the bomber
    engine::Ref<engine::TextMesh> TextBonus;      // the label; a copy rises on pickup
    engine::AudioClipPtr SoundsFx;                // not used
    engine::Ref<engine::BoxCollider> BoxC;        // pickup volume; own box collider from start
    engine::Ref<engine::GameObject> BoxR;         // visible model, hidden on pickup
    engine::Template EffectEnd;                   // pickup effect, removed after 3 s
    std::vector<engine::Template> Tanks_players;  // upgrade models, elements 0 and 1

private:
    bool on_tank = false;  // the upgrade sequence runs

public:
    engine::Ref<engine::AudioSource> BonusSound;  // own audio source from start

    // Label text of a kind ("[ SPEED ]", "[ GOLD ] + 5") in a language of the
    // language files (the current one when not given; English for a number
    // no file has); empty for numbers that are no BonusKind, which keep the
    // template's text.
    static std::string label_for(int kind, int num);
    static std::string label_for(int kind, int num, int language);

    // Takes the pickup as the collector would: the effect, the label, the
    // sound, the effect and the removal. Only once. The bonus acts on the
    // tank of `player` (the one whose collector touched it); stop-time and
    // the air strike act for everyone.
    void Take(int player = 0);
    // The upgrade: the current tank goes, the next model comes at the pickup.
    engine::Sequence StartNewTank();

    bool taken() const { return taken_; }

    void on_start() override;
    void on_late_frame() override;
    void on_trigger_enter(engine::Collider& other) override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Sequence Vanish();
    bool taken_ = false;
    int taker_ = 0;  // the player whose tank took it
};

}  // namespace treadfire
