// SPDX-License-Identifier: MIT
#include "engine/core/Behaviour.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "platform/core/WorldImpl.hpp"

namespace engine {

// Gives a behaviour its short class name, passes its sequence calls on to the world and turns
// changes of its effective state into on_enable() or on_disable(). The world starts and stops
// sequences with the behaviour as their owner; sequence_running() just looks through sequences_.
std::string Behaviour::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as deleter. If demangling
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? d.get() : mangled;
    // Keeps what follows the last "::", so engine::Turret becomes Turret.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Behaviour::start_sequence(std::string name, Sequence sequence) {
    world().start_sequence(*this, std::move(name), std::move(sequence));
}

void Behaviour::stop_sequence(std::string_view name) {
    world().stop_sequences(*this, name, false);
}
void Behaviour::stop_all_sequences() {
    world().stop_sequences(*this, {}, true);
}

bool Behaviour::sequence_running(std::string_view name) const {
    // A sequence marked dead can still be listed, so a matching name alone does not mean it is
    // running.
    for (const detail::RunningSequence* r : sequences_)
        if (!r->dead && r->name == name) return true;
    return false;
}

void Behaviour::on_effective_change(bool active) {
    if (active) {
        on_enable();
    } else {
        on_disable();
        // Sequences stop when the object is deactivated, not when only the
        // behaviour is disabled.
        if (!game_object().active_in_hierarchy() || game_object().destroyed()) stop_all_sequences();
    }
}

void Behaviour::on_detach() {}

}  // namespace engine
