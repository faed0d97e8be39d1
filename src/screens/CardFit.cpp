// SPDX-License-Identifier: MIT
#include "screens/CardFit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace treadfire::content {

// Refits a card, and buttons docked to it, to the width of the room. The constructor records the
// card's size and its fixed-height children, dock records the corner buttons, and each call lays
// out from those records, not from the last result, so repeated calls do not add up and a wider
// room brings the built look back. The card is laid out first, because the corner buttons are
// tested against its new width.
CardFit::Placement CardFit::placement_of(const engine::RectTransform& rt) {
    return {rt.anchor_min, rt.anchor_max, rt.pivot, rt.anchored_position, rt.size_delta};
}

void CardFit::place(engine::RectTransform& rt, const Placement& p) {
    rt.anchor_min = p.anchor_min;
    rt.anchor_max = p.anchor_max;
    rt.pivot = p.pivot;
    rt.anchored_position = p.position;
    rt.size_delta = p.size;
}

CardFit::CardFit(engine::GameObject& card) {
    auto* rt = card.get_component<engine::RectTransform>();
    if (!rt) return;
    rt->scroll_to_fit = true;
    card_ = rt;
    size_ = rt->size_delta;
    for (engine::Transform* t : card.transform().children()) {
        // Children skipped here are never moved by a layout.
        auto* c = t->game_object().get_component<engine::RectTransform>();
        // Only elements of a fixed height, hung from a point or the top edge.
        if (!c || c->anchor_min.y != c->anchor_max.y) continue;
        Child ch{c, placement_of(*c)};
        ch.stretched = c->anchor_min.x != c->anchor_max.x;
        const glm::vec2 size = c->size_delta;
        const float pivot_y = c->anchor_min.y * size_.y + c->anchored_position.y;
        ch.height = size.y;
        // The distance from the card's top edge down to the child's: in a card 680 high, a child
        // 56 high with anchor and pivot at the top and position -112 gets 680 - 568 = 112.
        ch.top = size_.y - (pivot_y - c->pivot.y * size.y + size.y);
        if (!ch.stretched) {
            const float pivot_x = c->anchor_min.x * size_.x + c->anchored_position.x;
            ch.width = size.x;
            // Measured from the card's middle, negative to the left: in a card 1220 wide, a
            // left-anchored child at 80, 500 wide, gets 80 + 250 - 610 = -280.
            ch.centre_x = pivot_x - c->pivot.x * size.x + size.x * 0.5f - size_.x * 0.5f;
        }
        children_.push_back(ch);
    }
    // The row search in lay_out_card relies on this order from top to bottom.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const Child& a, const Child& b) { return a.top < b.top; });
}

// Call it while the buttons are still under their own parents, as parent and placement are
// recorded as home. Null buttons and those without a parent are skipped.
CardFit& CardFit::dock(std::vector<engine::GameObject*> corner_buttons, float overlap) {
    overlap_ = overlap;
    for (engine::GameObject* b : corner_buttons) {
        auto* rt = b ? b->get_component<engine::RectTransform>() : nullptr;
        engine::Transform* up = b ? b->transform().parent() : nullptr;
        if (rt && up) corners_.push_back({rt, &up->game_object(), placement_of(*rt)});
    }
    return *this;
}

void CardFit::operator()(glm::vec2 room) const {
    lay_out_card(room);
    engine::RectTransform* card = card_.get();
    if (!card || !place_corners(room)) return;
    // The row at the foot: everything else keeps its distance from the top.
    const float extra = docked_height + 2.0f * inset;
    card->size_delta.y += extra;
    // An anchor at half height sinks by half of extra as the card grows, so that child is raised
    // by the same half; one hung from the top edge needs no shift.
    for (const Child& c : children_)
        if (auto* rt = c.rect.get()) rt->anchored_position.y += extra * (1.0f - rt->anchor_min.y);
}

// True only when the buttons were put into the card, which tells the caller to make room at its
// foot.
bool CardFit::place_corners(glm::vec2 room) const {
    engine::RectTransform* card = card_.get();
    if (corners_.empty() || !card) return false;
    float reach = 0.0f;  // the farthest a corner button reaches in from the side
    for (const Corner& c : corners_)
        reach = std::max(reach, std::abs(c.built.position.x) + c.built.size.x);
    // A hidden card leaves them to the one that shows.
    if (!card->game_object().active_in_hierarchy()) return false;
    // Half the spare width lies on each side of the card. With a reach of 300 and an overlap of
    // 20, a card 1220 wide needs a room of 1780.
    const bool beside = room.x - card->size_delta.x >= 2.0f * (reach - overlap_);
    const float n = static_cast<float>(corners_.size());
    const float width =
        std::min(280.0f, (card->size_delta.x - 2.0f * inset - gap * (n - 1.0f)) / n);
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        const Corner& c = corners_[i];
        engine::RectTransform* rt = c.rect.get();
        engine::GameObject* home = c.home.get();
        if (!rt || !home) continue;
        engine::GameObject& parent = beside ? *home : card->game_object();
        // The parent changes before the placement is written, because anchors are relative to the
        // parent.
        if (rt->transform().parent() != &parent.transform())
            rt->transform().set_parent(&parent.transform(), false);
        if (beside) {
            place(*rt, c.built);
            continue;
        }
        // Centres the row: two buttons sit half a step to the left and right of the middle.
        const float x = (static_cast<float>(i) - (n - 1.0f) * 0.5f) * (width + gap);
        place(*rt, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, inset}, {width, docked_height}});
    }
    return !beside;
}

void CardFit::lay_out_card(glm::vec2 room) const {
    engine::RectTransform* card = card_.get();
    if (!card) return;
    const float most = room.x - 2.0f * engine::RectTransform::scroll_margin;
    if (size_.x <= most) {
        card->size_delta = size_;
        for (const Child& c : children_)
            if (auto* rt = c.rect.get()) place(*rt, c.built);
        return;
    }
    // The lower bound keeps inner at 1 or more in a very narrow room.
    const float width = std::max(most, 2.0f * inset + 1.0f), inner = width - 2.0f * inset;
    // Rows: runs of children whose heights overlap, top to bottom.
    float grown = 0.0f;
    for (std::size_t i = 0; i < children_.size();) {
        std::size_t end = i + 1;
        float bottom = children_[i].top + children_[i].height;
        // The half unit keeps children that merely touch in separate rows. A child from 112 to 168
        // and one starting at 180 are two rows.
        while (end < children_.size() && children_[end].top < bottom - 0.5f) {
            bottom = std::max(bottom, children_[end].top + children_[end].height);
            ++end;
        }
        const float row_top = children_[i].top, row_height = bottom - row_top;
        std::vector<const Child*> fixed;
        bool fits = true;
        for (std::size_t k = i; k < end; ++k)
            if (!children_[k].stretched) {
                fixed.push_back(&children_[k]);
                // A child centred at -280 and 500 wide reaches 530 from the middle, so it fits
                // only when inner is at least 1060.
                fits = fits &&
                       std::abs(children_[k].centre_x) + children_[k].width * 0.5f <= inner * 0.5f;
            }
        std::sort(fixed.begin(), fixed.end(),
                  [](const Child* a, const Child* b) { return a->centre_x < b->centre_x; });
        bool side_by_side = fixed.size() > 1;
        for (std::size_t k = 1; k < fixed.size(); ++k)
            side_by_side = side_by_side && fixed[k - 1]->centre_x + fixed[k - 1]->width * 0.5f <=
                                               fixed[k]->centre_x - fixed[k]->width * 0.5f + 0.5f;
        // Children that overlap sideways were layered on purpose of their placement, so they are
        // not stacked; like a lone wide child, they are centred and narrowed to inner.
        const bool column = !fits && side_by_side;
        for (std::size_t k = i; k < end; ++k)
            if (engine::RectTransform* rt = children_[k].rect.get(); rt && children_[k].stretched) {
                place(*rt, children_[k].built);
                // Moves down by what the rows above have grown; this row's own growth is added
                // only after it is placed.
                rt->anchored_position.y -= grown;
            }
        // Side by side when they fit, else one under another, left first.
        float y = row_top + grown, used = 0.0f;
        for (const Child* c : fixed) {
            engine::RectTransform* rt = c->rect.get();
            if (!rt) continue;
            float top = c->top + grown;
            if (column) {
                top = y;
                y += c->height + gap;
                used += c->height + (used > 0.0f ? gap : 0.0f);
            }
            place(*rt, {{0.5f, 1.0f},
                        {0.5f, 1.0f},
                        {0.5f, 1.0f},
                        {fits ? c->centre_x : 0.0f, -top},
                        {std::min(c->width, inner), c->height}});
        }
        // Two children 56 high in one row use 112 plus one gap, so all rows below move down by 56
        // plus that gap.
        if (column) grown += used - row_height;
        i = end;
    }
    card->size_delta = {width, size_.y + grown};
}

}  // namespace treadfire::content
