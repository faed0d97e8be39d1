// SPDX-License-Identifier: MIT
#include "engine/app/StateDump.hpp"

#include <map>

#include "engine/core/Inspector.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "platform/core/JsonWriter.hpp"

namespace engine {

// Writes a world out as JSON in two forms: a full dump of clock, scene, statics, prefs, objects
// with their behaviours and UI elements, and a one-line summary of statics and tag counts. Both
// take the statics from world_fields(), which returns them sorted by name. The writer is driven as
// a strict sequence: a key is followed by one value, object or array, and every begin needs its
// matching end. Objects and UI elements are both identified by world.serial_of(), so an entry
// under "ui" can be matched with its object under "objects".
std::string dump_state(World& world) {
    JsonWriter j;
    const Time& t = world.time();
    j.begin_object();
    j.key("frame").value(static_cast<std::int64_t>(t.frame_count));
    j.key("time").value(t.time);
    j.key("realtime").value(t.realtime);
    j.key("timeScale").value(t.time_scale);
    j.key("scene").value(world.scene_name());
    j.key("sceneIndex").value(world.scene_index());

    j.key("statics").begin_object();
    for (auto& [name, value] : world_fields(world)) j.key(name).value(value);
    j.end_object();

    j.key("prefs").begin_object();
    for (auto& [k, v] : world.prefs().entries()) {
        j.key(k);
        // Whatever is not an int is read as a float; std::get throws if the variant holds neither.
        if (std::holds_alternative<int>(v))
            j.value(std::get<int>(v));
        else
            j.value(std::get<float>(v));
    }
    j.end_object();

    j.key("objects").begin_array();
    // One inspector serves all behaviours, so it is cleared before each inspect(); otherwise a
    // behaviour would also list the fields of those before it.
    Inspector in;
    for (GameObject* o : world.all_objects()) {
        j.begin_object();
        j.key("id").value(world.serial_of(*o));
        j.key("name").value(o->name());
        j.key("tag").value(o->tag());
        j.key("layer").value(Layers::name(o->layer()));
        j.key("active").value(o->active_in_hierarchy());
        j.key("activeSelf").value(o->active_self());
        // The key is already written when the parent is tested, so both branches must write a
        // value; a root object gets null.
        j.key("parent");
        if (Transform* p = o->transform().parent())
            j.value(world.serial_of(p->game_object()));
        else
            j.null();
        j.key("position").value(o->transform().position());
        j.key("rotation").value(o->transform().euler_angles());
        j.key("behaviours").begin_object();
        // Counts type names within this object, since two behaviours of one type would otherwise
        // write the same key. Three of type Gun become "Gun", "Gun#2" and "Gun#3".
        std::map<std::string, int> seen;
        for (auto& c : o->components()) {
            Behaviour* b = c->as_behaviour();
            if (!b) continue;
            std::string name = b->type_name();
            int n = ++seen[name];
            if (n > 1) name += "#" + std::to_string(n);
            j.key(name).begin_object();
            j.key("enabled").value(b->enabled());
            in.clear();
            b->inspect(in);
            for (auto& [k, v] : in.fields()) j.key(k).value(v);
            j.end_object();
        }
        j.end_object();
        j.end_object();
    }
    j.end_array();

    j.key("ui").begin_array();
    // Without a UI probe the array is still written, just empty.
    if (UiProbe* ui = world.ui_probe()) {
        for (const UiElementInfo& e : ui->describe_all()) {
            j.begin_object();
            j.key("id").value(world.serial_of(*e.object));
            j.key("name").value(e.object->name());
            j.key("active").value(e.active);
            j.key("rect").value(e.rect);
            j.key("alpha").value(e.alpha);
            j.key("interactable").value(e.interactable);
            j.key("focused").value(e.focused);
            // Text and fill are optional: their keys are left out when unset, not written as null.
            if (e.text) j.key("text").value(*e.text);
            if (e.fill) j.key("fill").value(*e.fill);
            j.end_object();
        }
    }
    j.end_array();
    j.end_object();
    return j.str() + "\n";
}

std::string state_line(World& world) {
    struct Tagged {
        int count = 0;
        glm::vec3 first{0.0f};
    };
    // An ordered map, so tags come out sorted by name, whatever order the objects are in.
    std::map<std::string, Tagged> tags;
    for (GameObject* o : world.all_objects()) {
        if (!o->active_in_hierarchy() || o->tag().empty() || o->tag() == "Untagged") continue;
        Tagged& t = tags[std::string(o->tag())];
        // The old count is tested, so only the first active object with a tag sets the position;
        // later ones just raise the count.
        if (t.count++ == 0) t.first = o->transform().position();
    }
    JsonWriter j;
    j.begin_object();
    j.key("frame").value(static_cast<std::int64_t>(world.time().frame_count));
    j.key("scene").value(world.scene_name());
    j.key("statics").begin_object();
    for (auto& [name, value] : world_fields(world)) j.key(name).value(value);
    j.end_object();
    j.key("tags").begin_object();
    for (const auto& [tag, t] : tags) {
        j.key(tag).begin_object();
        j.key("count").value(t.count);
        j.key("first").value(t.first);
        j.end_object();
    }
    j.end_object();
    j.end_object();
    // Onto one line: the writer's line breaks and indents are layout only
    // (a line break inside a string is written as \n).
    std::string line;
    const std::string& text = j.str();
    // Drops each line break with the spaces that follow it. For a break and four spaces the inner
    // loop moves i to the last space and the outer ++i steps past it. Other spaces are kept. The
    // result has no line break at its end, unlike dump_state().
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return line;
}

}  // namespace engine
