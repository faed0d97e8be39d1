// SPDX-License-Identifier: MIT
#include "menus/PlayersChoice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widgets.hpp"
#include "menus/GameSettings.hpp"
#include "screens/ScreenStyle.hpp"

namespace treadfire {

namespace {

// Puts two buttons on a card and repaints them from the shared settings in every late frame. The
// click handlers change only GameSettings; on_late_frame() reads it back and show() sets
// visibility, tint and words. Cards therefore agree without knowing of each other, and a change of
// language reaches the labels the same way.
constexpr glm::vec4 kOff{0.30f, 0.34f, 0.42f, 1.0f};
constexpr glm::vec4 kOn{0.95f, 0.72f, 0.22f, 1.0f};

void show(engine::Button* b, const char* key, bool on, bool visible) {
    if (!b) return;
    b->game_object().set_active(visible);
    if (auto* img = b->game_object().get_component<engine::Image>()) img->color = on ? kOn : kOff;
    // Looked up on each call, which is how a new language shows; without a text the label keeps
    // its last words.
    const char* t = engine::languages().text(key, game_settings().PEREVOD);
    if (t) content::style::label_of(*b).text = t;
}

}  // namespace

PlayersChoice& PlayersChoice::add_to(engine::GameObject& card) {
    using engine::ui::RectPlacement;
    auto& choice = card.add_component<PlayersChoice>();
    engine::Button& two = content::style::sprite_button(
        card, "TwoPlayersButton", RectPlacement::at({0.5f, 0.5f}, {-390, -270}, {260, 64}), "",
        kOff, 24.0f);
    // Captures nothing, so the handler does not depend on the card or on this behaviour. A count
    // other than 2 becomes 2.
    two.on_click.add_listener([] {
        GameSettings& s = game_settings();
        s.players = s.players == 2 ? 1 : 2;
        // The bot's button is hidden while one plays, so a choice left on would come back unasked
        // when two play again.
        if (s.players == 1) s.partner_bot = false;
    });
    engine::Button& bot = content::style::sprite_button(
        card, "PlayWithBotButton", RectPlacement::at({0.5f, 0.5f}, {390, -270}, {260, 64}), "",
        kOff, 24.0f);
    bot.on_click.add_listener([] { game_settings().partner_bot = !game_settings().partner_bot; });
    choice.twoPlayers = &two;
    choice.withBot = &bot;
    return choice;
}

void PlayersChoice::on_late_frame() {
    const GameSettings& s = game_settings();
    show(twoPlayers.get(), "coop.two_players", s.players == 2, true);
    show(withBot.get(), "coop.with_bot", s.partner_bot, s.players == 2);
}

}  // namespace treadfire
