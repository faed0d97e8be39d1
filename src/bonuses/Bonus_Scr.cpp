// SPDX-License-Identifier: MIT
#include "bonuses/Bonus_Scr.hpp"

#include <algorithm>

#include "bonuses/MOVE_BONUSTEXT.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Inspector.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/TextMesh.hpp"
#include "level/GameManager.hpp"
#include "level/Gameplay.hpp"
#include "level/LevelState.hpp"
#include "menus/GameSettings.hpp"
#include "menus/MenuButtonEvents.hpp"
#include "player/LooK_AT_PLAYER.hpp"
#include "player/PlayerSeat.hpp"
#include "player/PlayerState.hpp"
#include "player/TankController.hpp"

namespace treadfire {

namespace {

// Where the label sits over a pickup lying on the ground.
constexpr float label_height = 0.9f;

}  // namespace

// Runs a pickup from its spin on the ground to its effect on the player who takes it. Start begins
// the Vanish countdown and writes the label; a tagged collider entering the trigger leads to Take,
// which stops the countdown, applies the effect and keeps the object for 3 more seconds. An
// upgrade goes on in StartNewTank, a sequence that swaps the tank over several frames. taken_
// admits one taker, and taker_ carries that player's number into the sequence.
std::string Bonus_Scr::label_for(int kind, int num) {
    return label_for(kind, num, game_settings().PEREVOD);
}

std::string Bonus_Scr::label_for(int kind, int num, int language) {
    static const char* const keys[bonus_kind_count] = {
        "bonus.secrets",    "bonus.gold",      "bonus.energy_plus", "bonus.energy",
        "bonus.crystal",    "bonus.people",    "bonus.bullets",     "bonus.upgrade",
        "bonus.air_strike", "bonus.stop_time", "bonus.shield",      "bonus.speed",
    };
    // This test must come before keys[kind], since any other number would read outside the table.
    // The callers take the empty result as a sign to leave the label's text alone.
    if (!is_bonus_kind(kind)) return {};
    // A language without texts labels in English.
    const engine::Languages& lang = engine::languages();
    const char* words = lang.text(keys[kind], lang.has(language) ? language : 0);
    if (!words) return {};
    std::string text = words;
    // Gold with Num 5 gets "5" appended to its words; Speed ignores Num.
    if (shows_amount(static_cast<BonusKind>(kind))) text += std::to_string(num);
    return text;
}

void Bonus_Scr::on_start() {
    // An own timer rather than a scheduled removal, so that taking the
    // pickup (and an upgrade still running) can call it off.
    start_sequence("Vanish", Vanish());
    BonusSound = game_object().get_component<engine::AudioSource>();
    on_tank = false;
    BoxC = game_object().get_component<engine::BoxCollider>();
    if (engine::TextMesh* label = TextBonus.get()) {
        std::string text = label_for(TYPE_BONUS, Num);
        if (!text.empty()) label->text = text;
    }
}

engine::Sequence Bonus_Scr::Vanish() {
    co_await engine::wait_seconds(11.0);
    world().destroy(&game_object());
}

void Bonus_Scr::on_late_frame() {
    transform().rotate({0.0f, 0.0f, Rotate * time().delta_time});
    // The ground label stays upright over the spinning model.
    if (engine::TextMesh* label = TextBonus.get(); label && !taken_) {
        engine::Transform& t = label->transform();
        // A label on the pickup's own object is left alone, because setting its transform here
        // would lift the pickup every frame and undo its spin.
        if (&t != &transform()) {
            t.set_position(transform().position() + glm::vec3(0.0f, label_height, 0.0f));
            t.set_rotation({1, 0, 0, 0});
        }
    }
}

void Bonus_Scr::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("BonusTriggers")) return;
    // The tagged collider may sit on a child of the tank, so the tank is looked up through the
    // parents. Without one the bonus goes to player 0.
    const auto* tank = other.game_object().get_component_in_parent<TankController>();
    Take(tank ? tank->player : 0);
}

void Bonus_Scr::Take(int player) {
    if (taken_) return;
    taken_ = true;
    taker_ = player;
    // Left running, the countdown could remove the pickup in the middle of an upgrade or before
    // its sound has ended.
    stop_sequence("Vanish");
    engine::World& w = world();
    const glm::vec3 at = transform().position();
    switch (static_cast<BonusKind>(TYPE_BONUS)) {
        case BonusKind::EnergyPlus:
            player_state(player).ALL_LIFE_BAR += static_cast<float>(number);
            // The sum is cut at a full bar, so life beyond it is lost.
            if (player_state(player).ALL_LIFE_BAR >= kFullBar)
                player_state(player).ALL_LIFE_BAR = kFullBar;
            break;
        case BonusKind::Bullets:
            if (Effect) w.spawn(Effect, at);
            break;
        case BonusKind::Upgrade:
            if (!on_tank) {
                // Set before the sequence starts and cleared at both of its exits, so the flag
                // covers the whole swap.
                on_tank = true;
                start_sequence("StartNewTank", StartNewTank());
            }
            break;
        case BonusKind::AirStrike:
            if (Effect) w.spawn(Effect, at + glm::vec3(25.0f, 25.0f, 0.0f));
            break;
        case BonusKind::StopTime:
            if (auto* g = w.find_object_of_type<Gameplay>()) g->BonusStopTime = false;
            break;
        case BonusKind::Shield:
            // Adding a full bar and then capping fills the armor from any level of zero or more.
            player_state(player).ALL_ARMOR_BAR += kFullBar;
            if (player_state(player).ALL_ARMOR_BAR >= kFullBar)
                player_state(player).ALL_ARMOR_BAR = kFullBar;
            player_state(player).IsArmorTank = true;
            break;
        case BonusKind::Speed:
            player_state(player).IsSpeedBonus = true;
            break;
        default:
            break;
    }

    if (engine::TextMesh* label = TextBonus.get()) {
        std::string text = label_for(TYPE_BONUS, Num);
        if (!text.empty()) label->text = text;
        // The rising copy; the ground label goes with the model.
        engine::GameObject& copy = w.create("BonusText");
        copy.transform().set_position(at + glm::vec3(0.0f, 1.5f, 0.0f));
        auto& mesh = copy.add_component<engine::TextMesh>();
        mesh.text = label->text;
        mesh.size = label->size;
        mesh.color = label->color;
        mesh.outline = label->outline;
        mesh.outline_width = label->outline_width;
        mesh.anchor = label->anchor;
        copy.add_component<MOVE_BONUSTEXT>();
        w.destroy(&mesh, 2.0f);
        // A label on the pickup's own object stays active, since switching it off would switch off
        // this pickup too, with its sound and upgrade still to come.
        if (&label->game_object() != &game_object()) label->game_object().set_active(false);
    }

    if (engine::AudioSource* s = BonusSound.get()) s->play();
    // From here the pickup can be neither touched nor seen, but its object lives on for 3 s, time
    // enough for the sound and the short upgrade sequence.
    if (engine::BoxCollider* box = BoxC.get()) box->set_enabled(false);
    if (engine::GameObject* model = BoxR.get()) model->set_active(false);
    if (EffectEnd) w.destroy(&w.spawn(EffectEnd, at, transform().rotation()), 3.0f);
    w.destroy(&game_object(), 3.0f);
}

// Swaps the taker's tank in two steps: check and remove the old one, then after a short wait spawn
// the next model and hand it to the seat and the camera. All checks that can call the swap off
// come before the old tank is destroyed.
engine::Sequence Bonus_Scr::StartNewTank() {
    co_await engine::next_frame();
    engine::World& w = world();
    // The new tank keeps the old one's height (its root floats over the
    // ground); the pickup itself lies lower.
    glm::vec3 at = transform().position();
    TankController* old = nullptr;
    for (TankController* t : w.find_objects_of_type<TankController>())
        if (t->player == taker_) {
            old = t;
            break;
        }
    const auto next =
        static_cast<std::size_t>(std::min(player_state(taker_).Current_status_tank, 1));
    // A wrecked tank is not brought back, and a missing model must not take
    // the player's tank away.
    if ((old && !old->alive()) || next >= Tanks_players.size() || !Tanks_players[next]) {
        on_tank = false;
        co_return;
    }
    // When no tank of this player is found, the new one is still spawned, at the pickup's own
    // height.
    if (old) {
        at.y = old->transform().position().y;
        w.destroy(&old->game_object());
    }
    co_await engine::wait_seconds(0.08);
    if (player_state(taker_).Current_status_tank > 0) player_state(taker_).Current_status_tank = 1;
    // The status is read again because it may have changed during the wait, so the index is
    // checked a second time too.
    const auto index = static_cast<std::size_t>(player_state(taker_).Current_status_tank);
    engine::GameObject* tank = nullptr;
    if (index < Tanks_players.size() && Tanks_players[index])
        tank = &w.spawn(Tanks_players[index], at);
    const int players = static_cast<int>(level_state().players.size());
    // With a single player the new tank is not seated.
    if (tank && players > 1) seat_player(*tank, taker_, players);
    if (auto* cam = w.find_object_of_type<LooK_AT_PLAYER>(); cam && tank)
        (taker_ == 1 ? cam->Partner : cam->Player) = tank;
    player_state(taker_).ALL_LIFE_BAR = kFullBar;
    if (engine::AudioSource* s = BonusSound.get()) s->play();
    // Raised only after the spawn, so the first upgrade uses element 0 and leaves status 1; later
    // ones use element 1 and stay at 1.
    player_state(taker_).Current_status_tank =
        std::min(player_state(taker_).Current_status_tank + 1, 1);
    on_tank = false;
}

void Bonus_Scr::inspect(engine::Inspector& in) {
    in.field("TYPE_BONUS", TYPE_BONUS);
    in.field("Num", Num);
    in.field("number", number);
    in.field("Rotate", Rotate);
    in.field("on_tank", on_tank);
    in.field("taken", taken_);
}

}  // namespace treadfire
