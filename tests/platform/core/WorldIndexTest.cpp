// SPDX-License-Identifier: MIT
// The world's look-ups by name, tag, layer and class are indexes kept as
// objects come and go; they must answer exactly what a walk over every
// object in the stable order answers, whatever the scene went through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

int g_made = 0;

struct Counted : Behaviour {
    int made = g_made++;  // construction order; added to live objects, also registration order
};
struct Special : Counted {};
struct Other : Behaviour {};

struct Reference {
    static GameObject* first(World& w, bool by_name, const std::string& key) {
        for (GameObject* o : w.all_objects())
            if (o->active_in_hierarchy() && (by_name ? o->name() : o->tag()) == key) return o;
        return nullptr;
    }
    static std::vector<GameObject*> with_tag(World& w, const std::string& tag) {
        std::vector<GameObject*> out;
        for (GameObject* o : w.all_objects())
            if (o->active_in_hierarchy() && o->tag() == tag) out.push_back(o);
        return out;
    }
    static std::vector<GameObject*> on_layer(World& w, int layer) {
        std::vector<GameObject*> out;
        for (GameObject* o : w.all_objects())
            if (o->layer() == layer) out.push_back(o);
        return out;
    }
    template <class T>
    static std::vector<T*> of_type(World& w) {
        std::vector<T*> out;
        for (GameObject* o : w.all_objects())
            if (o->active_in_hierarchy())
                for (T* t : o->get_components<T>()) out.push_back(t);
        std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->made < b->made; });
        return out;
    }
};

const char* const kNames[] = {"Tank", "Wall", "Crate", "Cameramy"};
const char* const kTags[] = {"Untagged", "Enemy", "Bricks", "Player"};
const int kLayers[] = {Layers::Default, 9, 14};  // any three layer numbers

void expect_same_answers(World& w) {
    for (const char* n : kNames) EXPECT_EQ(w.find(n), Reference::first(w, true, n)) << n;
    for (const char* t : kTags) {
        EXPECT_EQ(w.find_with_tag(t), Reference::first(w, false, t)) << t;
        EXPECT_EQ(w.find_all_with_tag(t), Reference::with_tag(w, t)) << t;
    }
    for (int l : kLayers) EXPECT_EQ(w.objects_on_layer(l), Reference::on_layer(w, l)) << l;
    EXPECT_EQ(w.find_objects_of_type<Counted>(), Reference::of_type<Counted>(w));
    EXPECT_EQ(w.find_objects_of_type<Special>(), Reference::of_type<Special>(w));
    auto counted = Reference::of_type<Counted>(w);
    EXPECT_EQ(w.find_object_of_type<Counted>(), counted.empty() ? nullptr : counted.front());
}

}  // namespace

// A few thousand random changes of every kind the indexes follow: objects
// made under any parent, moved to other parents (which reorders children),
// renamed, retagged, put on other layers, switched off and on, destroyed at
// once or later, with behaviours added and removed.
TEST(WorldIndex, AnswersAsAWalkOverEveryObjectDoes) {
    World w;
    Random r(11);
    std::vector<Ref<GameObject>> made;
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !made.empty(); ++tries)
            if (GameObject* o =
                    made[static_cast<std::size_t>(r.range(0, static_cast<int>(made.size())))].get())
                return o;
        return nullptr;
    };
    // Asks about a class before any exists and one only later, so that both
    // lists made early and lists made late are checked.
    EXPECT_EQ(w.find_object_of_type<Special>(), nullptr);
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = pick();
        switch (r.range(0, 10)) {
            case 0:
            case 1: {
                GameObject* parent = r.range(0, 3) == 0 ? nullptr : o;
                GameObject& n = w.create(kNames[r.range(0, 4)], parent);
                n.set_tag(kTags[r.range(0, 4)]);
                n.set_layer(kLayers[r.range(0, 3)]);
                if (r.range(0, 2)) n.add_component<Counted>();
                if (r.range(0, 4) == 0) n.add_component<Special>();
                if (r.range(0, 4) == 0) n.add_component<Other>();
                made.push_back(n);
                break;
            }
            case 2:
                if (GameObject* p = pick(); o && p != o)
                    o->transform().set_parent(p ? &p->transform() : nullptr, r.range(0, 2) == 0);
                break;
            case 3:
                if (o) o->set_name(kNames[r.range(0, 4)]);
                break;
            case 4:
                if (o) o->set_tag(kTags[r.range(0, 4)]);
                break;
            case 5:
                if (o) o->set_layer(kLayers[r.range(0, 3)]);
                break;
            case 6:
                if (o) o->set_active(!o->active_self());
                break;
            case 7:
                if (o) w.destroy(o, r.range(0, 2) ? 0.0f : 0.05f);
                break;
            case 8:
                if (o)
                    if (auto* c = o->get_component<Counted>()) w.destroy(c);
                break;
            default:
                w.frame(1.0 / 60.0);
                break;
        }
        if (step % 50 == 0) {
            SCOPED_TRACE(step);
            expect_same_answers(w);
        }
    }
    w.frame(1.0 / 60.0);
    expect_same_answers(w);
}

// Siblings destroyed in one frame leave their parent's list together, and
// the survivors keep their order.
TEST(WorldIndex, SiblingsDestroyedTogetherLeaveTheSurvivorsInOrder) {
    World w;
    GameObject& holder = w.create("Holder");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(&w.create("k" + std::to_string(i), &holder));
    for (int i : {0, 3, 4, 9}) w.destroy(kids[static_cast<std::size_t>(i)]);
    w.frame(0.0);
    std::vector<std::string> left;
    for (Transform* t : holder.transform().children()) left.push_back(t->game_object().name());
    EXPECT_EQ(left, (std::vector<std::string>{"k1", "k2", "k5", "k6", "k7", "k8"}));
    EXPECT_EQ(w.find("k3"), nullptr);
    EXPECT_EQ(w.find("k5"), kids[5]);
    w.destroy(&holder);
    w.frame(0.0);
    EXPECT_EQ(w.object_count(), 0u);
}
