// SPDX-License-Identifier: MIT
#include "engine/core/World.hpp"

#include "platform/core/WorldImpl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameNotes.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Runs a game world: it owns the objects, steps them frame by frame and frees them when nothing
// points at them any more. The World methods mostly forward to Impl, whose frame() fixes the
// order: starts, fixed steps, frame hooks, sequences, late hooks, destruction, scene load and
// clean-up. New objects become live through make_live(), which attaches components before any
// creation hook runs. Destruction is queued, carried out near the end of the frame, and memory is
// released only in compact(), so raw pointers in the hook lists stay valid while hooks run.
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

// Called while the exception is being handled, so it can be rethrown here to learn its type.
// Returning normally lets the coroutine finish, and resume() then finds it done.
void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends; the game goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log_error(str("sequence ended by an exception: ", e.what()));
    } catch (...) {
        log_error("sequence ended by an unknown exception");
    }
}

// Worlds nest: the new one becomes current and remembers the one before, which the destructor puts
// back if this world is still current then.
World::World(std::uint64_t seed) : random_(seed), impl_(std::make_unique<Impl>(*this)) {
    previous_current_ = g_current;
    g_current = this;
}

World::Impl::Impl(World& w) : world(w) {
    by_layer_.resize(Layers::count);
    slots_.reserve(1024);
    slots_.push_back({});  // index 0 is never used, so a zero id is always missing
    make_states();
}

// Starts at the number of states already made, so a repeated call adds only the kinds registered
// since and leaves existing states in place.
void World::Impl::make_states() {
    for (std::size_t i = states_.size(); i < detail::world_state_kinds(); ++i)
        states_.push_back(detail::make_world_state(i));
}

WorldState& World::state_at(std::size_t slot) {
    // A slot past the end belongs to a kind registered after this world was built; its state is
    // made now.
    if (slot >= impl_->states_.size()) impl_->make_states();
    return *impl_->states_[slot];
}

void World::inspect_states(Inspector& out) {
    impl_->make_states();
    for (auto& s : impl_->states_) s->inspect(out);
}

World::~World() {
    shutting_down_ = true;
    Impl& d = *impl_;
    // Tear down the scene with its hooks while subsystems and states still exist.
    std::vector<GameObject*> rs = roots();
    for (GameObject* r : rs) d.destroy_now(*r);
    d.compact();
    for (auto& r : d.sequences_)
        if (r->handle) r->handle.destroy();
    d.sequences_.clear();
    // Subsystems go in reverse order of creation.
    while (!d.systems_.empty()) d.systems_.pop_back();
    if (g_current == this) g_current = previous_current_;
}

World& World::current() {
    return *g_current;
}
World* World::current_or_null() {
    return g_current;
}
// Returns the world that was current so the caller can restore it, as frame() does. Null is
// allowed and means no current world.
World* World::set_current(World* world) {
    World* was = g_current;
    g_current = world;
    return was;
}

// ---------------------------------------------------------------- the public face

GameObject& World::create(std::string name, GameObject* parent) {
    return impl_->create(std::move(name), parent);
}
GameObject& World::spawn(const Template& t, glm::vec3 position, glm::quat rotation,
                         GameObject* parent) {
    return impl_->spawn(t, position, rotation, parent);
}
// Even with no delay the object lives on until the sweep near the end of a frame. The queue keeps
// its id rather than a pointer, so an object that is gone by then is simply skipped.
void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    impl_->destroy(object->id_, nullptr, delay);
}
void World::destroy(Component* component, float delay) {
    if (!component || !component->object_) return;
    // The owner's id goes along with the pointer, so the sweep can check that the owner still
    // exists and still has this component before using it.
    impl_->destroy(component->object_->id_, component, delay);
}
GameObject* World::resolve(ObjectId id) const {
    return impl_->resolve(id);
}
void World::frame(double real_dt) {
    // What carries no world (weak handles, the physics shorthands, the log's
    // frame number) reaches the one running.
    World* was = set_current(this);
    impl_->frame(real_dt);
    set_current(was);
}
float World::fixed_step_fraction() const {
    // The part of a fixed step left over after the last one: 0.005 seconds left with a step of
    // 0.02 gives 0.25.
    return static_cast<float>(
        std::clamp(impl_->fixed_accumulator_ / Time::fixed_delta_time, 0.0, 1.0));
}
bool World::load_scene(std::string_view name) {
    return impl_->load_scene(name);
}
bool World::load_scene(int build_index) {
    const SceneTable::Scene* s = scenes_.find(build_index);
    if (!s) {
        log_warning(str("scene index ", build_index, " is not registered; nothing loaded"));
        return false;
    }
    // Goes on by name so that both overloads share the check for a missing builder.
    return load_scene(s->name);
}
bool World::scene_load_pending() const {
    return impl_->pending_scene_.has_value();
}
void World::add_system_of(std::type_index type, std::unique_ptr<Subsystem> system) {
    // The index only borrows the pointer, so it is read before the move. The vector owns the
    // subsystem and keeps the order of creation, which the per-frame calls and the teardown rely
    // on.
    impl_->system_index_[type] = system.get();
    impl_->systems_.push_back(std::move(system));
}
Subsystem* World::system_of(std::type_index type) const {
    auto it = impl_->system_index_.find(type);
    return it == impl_->system_index_.end() ? nullptr : it->second;
}
void World::refresh_effective(Component& c) {
    impl_->refresh_effective(c);
}
void World::attach_component(GameObject& owner, Component& c) {
    impl_->attach_component(owner, c);
}
void World::start_sequence(Behaviour& owner, std::string name, Sequence s) {
    impl_->start_sequence(owner, std::move(name), std::move(s));
}
void World::stop_sequences(Behaviour& owner, std::string_view name, bool all) {
    impl_->stop_sequences(owner, name, all);
}

std::size_t World::object_count() const {
    std::size_t n = 0;
    // Slots of freed objects are empty. One whose hooks are running during its destruction still
    // fills its slot, but no longer counts.
    for (const Impl::Slot& s : impl_->slots_)
        if (s.object && !s.object->destroyed_) ++n;
    return n;
}

std::size_t World::behaviour_count() const {
    return impl_->behaviours_.count();
}

std::size_t World::sequence_count() const {
    return static_cast<std::size_t>(std::count_if(
        impl_->sequences_.begin(), impl_->sequences_.end(), [](auto& r) { return !r->dead; }));
}

// ---------------------------------------------------------------- objects

GameObject& World::Impl::new_object(std::string name, GameObject* parent) {
    std::uint32_t index;
    // A freed slot is used again under the generation that destroy_now() raised. If the object
    // with id {7, 3} is destroyed, the next one in that slot gets {7, 4}, and the old id no longer
    // resolves.
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.object = std::make_unique<GameObject>(world, std::move(name));
    slot.serial = next_serial_++;
    GameObject& obj = *slot.object;
    obj.id_ = {index, slot.generation};
    obj.birth_frame_ = world.time_.frame_count;
    index_object(obj);
    if (parent) {
        obj.transform_.set_parent(&parent->transform_, false);
        // Set here because the object may stay non-live for a while; make_live() works it out
        // again.
        obj.active_in_hierarchy_ = parent->active_in_hierarchy_ && obj.active_self_;
    }
    return obj;
}

GameObject& World::Impl::create(std::string name, GameObject* parent) {
    GameObject& obj = new_object(std::move(name), parent);
    // While a builder runs, new objects are only noted, so that their hooks wait until the builder
    // is done. A child of a non-live parent needs no entry, as make_live() reaches it through the
    // parent.
    if (build_depth_ > 0) {
        if (!parent || parent->live_) built_roots_.push_back(&obj);
    } else if (!parent || parent->live_) {
        make_live(obj);
    }
    return obj;
}

GameObject& World::Impl::spawn(const Template& t, glm::vec3 position, glm::quat rotation,
                               GameObject* parent) {
    GameObject& root = new_object(t.name().empty() ? std::string("Object") : t.name(), parent);
    ++build_depth_;
    // built_roots_ works as a stack shared by nested builds. If the outer build has noted 3 roots,
    // mark is 3; two more from this builder become extra, and the resize leaves the outer 3.
    std::size_t mark = built_roots_.size();
    t.build(root);
    // Objects the builder created without a parent belong to this copy too.
    std::vector<GameObject*> extra(built_roots_.begin() + static_cast<long>(mark),
                                   built_roots_.end());
    built_roots_.resize(mark);
    --build_depth_;
    // Placed after the build, so the given position and rotation win over what the builder set on
    // the root. Without a parent, local and world space are the same.
    if (parent) {
        root.transform_.set_position(position);
        root.transform_.set_rotation(rotation);
    } else {
        root.transform_.set_local_position(position);
        root.transform_.set_local_rotation(rotation);
    }
    // Inside another build the copy is handed to that build, which makes it live later. Under a
    // parent that is already live it goes live at once.
    if (build_depth_ > 0 && (!parent || !parent->live_)) {
        built_roots_.push_back(&root);
        for (GameObject* e : extra) built_roots_.push_back(e);
        return root;
    }
    make_live(root);
    for (GameObject* e : extra) make_live(*e);
    return root;
}

void World::Impl::make_live(GameObject& root) {
    // Pass 1: every object of the tree is live and its components attached,
    // so creation hooks can find their siblings and children.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Being live already ends the walk here, so an object reached both through its parent and
        // through the list of roots is handled once.
        if (o->live_ || o->destroyed_) continue;
        order.push_back(o);
        const auto& kids = o->transform_.children();
        // Pushed in reverse so that the stack yields the first child first: parents precede
        // children, and siblings keep their order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->game_object());
    }
    for (GameObject* o : order) {
        // Parents come earlier in the order, so a parent's active state is settled before its
        // children read it.
        o->live_ = true;
        o->birth_frame_ = world.time_.frame_count;
        Transform* p = o->transform_.parent();
        o->active_in_hierarchy_ =
            (p ? p->game_object().active_in_hierarchy_ : true) && o->active_self_;
    }
    for (GameObject* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            // Indexed, with the size read anew each time, because on_attach() may add components.
            // The component itself is held by pointer, so the reference survives growth of the
            // list.
            Component& c = *o->components_[i];
            if (!c.attached_) {
                c.attached_ = true;
                if (Behaviour* b = c.as_behaviour()) register_behaviour(*b);
                c.on_attach();
            }
        }
    // Pass 2: creation and enable hooks, object by object in tree order.
    for (GameObject* o : order) {
        if (o->destroyed_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            refresh_effective(*o->components_[i]);
    }
}

// For a component added on its own. refresh_effective() comes last because it ignores components
// that are not attached, and it does nothing while the object is not live.
void World::Impl::attach_component(GameObject& owner, Component& c) {
    (void)owner;
    c.attached_ = true;
    if (Behaviour* b = c.as_behaviour()) register_behaviour(*b);
    c.on_attach();
    refresh_effective(c);
}

// Every behaviour enters all three hook lists at first; run_hook() takes it out of those it turns
// out not to need. It stays in pending_start_ until its on_start().
void World::Impl::register_behaviour(Behaviour& b) {
    b.order_ = next_order_++;
    behaviours_.add(b);
    if (!type_lists_.empty())
        for (TypeList* list : memberships(b)) list->items.add(b);
    frame_list_.add(b);
    physics_list_.add(b);
    late_list_.add(b);
    pending_start_.add(b);
}

// Calls one hook on each started and effective behaviour. If the behaviour's unused_hooks_ has the
// Bit set after the call, its entry is blanked, not erased, so the indices of the running loop
// hold; compact() closes the gap. Reading b after its hook is sound because components are freed
// only in compact().
template <unsigned Bit, void (Behaviour::*Hook)()>
void World::Impl::run_hook(BehaviourList& list) {
    // Index loop: hooks may register new behaviours (appended, not run now).
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list.data()[i];
        if (!b || !b->started_ || !b->effective_) continue;
        (b->*Hook)();
        if (b->unused_hooks_ & Bit) {
            list.clear_at(i);
            behaviours_dirty_ = true;
        }
    }
}

// Brings a component's effective state in line with its own switch and its object's, and reports
// only real changes. A behaviour's on_create() runs once, the first time its object is active,
// even if the behaviour itself is disabled.
void World::Impl::refresh_effective(Component& c) {
    GameObject& o = *c.object_;
    if (c.removed_ || !o.live_ || !c.attached_) return;
    Behaviour* b = c.as_behaviour();
    if (b && !b->created_ && o.active_in_hierarchy_ && !o.destroyed_) {
        // Set before the hook, so a call back into here from on_create() does not create it twice.
        b->created_ = true;
        b->on_create();
        if (c.removed_ || o.destroyed_) return;
    }
    // Worked out after on_create(), which may have changed the enabled switch.
    bool now = c.enabled_ && o.active_in_hierarchy_ && !o.destroyed_;
    if (b && !b->created_) now = false;
    if (now == c.effective_) return;
    c.effective_ = now;
    c.on_effective_change(now);
}

void World::Impl::destroy(ObjectId object, Component* component, float delay) {
    // Due on scaled time, so a delay stands still while the time scale is 0. A negative delay
    // counts as none.
    doomed_.push_back({object, component, world.time_.time + std::max(0.0f, delay)});
}

GameObject* World::Impl::resolve(ObjectId id) const {
    // Generation 0 is never valid, and a stale generation means the slot has since been freed or
    // given to another object.
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    if (s.generation != id.generation || !s.object || s.object->destroyed_) return nullptr;
    return s.object.get();
}

// ---------------------------------------------------------------- frame

void World::Impl::frame(double real_dt) {
    if (!(real_dt >= 0.0)) real_dt = 0.0;  // also catches NaN
    ++world.time_.frame_count;
    world.time_.unscaled_delta_time = static_cast<float>(real_dt);
    world.time_.realtime += real_dt;
    // The cap applies before the scale: with a maximum of 0.1, a frame of 0.5 seconds at scale 2
    // advances game time by 0.2, while realtime gains the full 0.5.
    double scaled = std::min(real_dt, static_cast<double>(Time::maximum_delta_time)) *
                    std::max(0.0f, world.time_.time_scale);
    world.time_.delta_time = static_cast<float>(scaled);
    world.time_.time += scaled;

    run_starts();
    for (auto& s : systems_) s->begin_frame();

    // Fixed steps on scaled time; the frame-time cap bounds their number.
    fixed_accumulator_ += scaled;
    const float frame_dt = world.time_.delta_time;
    // With a step of 0.02, 0.015 left over and a frame of 0.03, the sum of 0.045 gives two steps
    // and leaves 0.005 for the next frame.
    while (fixed_accumulator_ + kTimeEpsilon >= Time::fixed_delta_time) {
        fixed_accumulator_ -= Time::fixed_delta_time;
        world.time_.in_fixed_step = true;
        // Hooks that read delta_time see the length of the step here; the frame's own value is put
        // back after each step.
        world.time_.delta_time = Time::fixed_delta_time;
        run_hook<Behaviour::kPhysicsHook, &Behaviour::on_physics_step>(physics_list_);
        for (auto& s : systems_) s->fixed_step(Time::fixed_delta_time);
        world.time_.in_fixed_step = false;
        world.time_.delta_time = frame_dt;
    }
    // The slack in the loop test can take one step slightly too early and leave a tiny negative
    // rest.
    if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;

    run_hook<Behaviour::kFrameHook, &Behaviour::on_frame>(frame_list_);
    for (auto& s : systems_) s->update();
    run_sequences();
    run_hook<Behaviour::kLateHook, &Behaviour::on_late_frame>(late_list_);
    for (auto& s : systems_) s->end_frame();
    sweep_destruction();
    // Loading waits until here, when no hook or sequence loop is running over the objects it
    // destroys.
    if (pending_scene_) do_scene_load();
    compact();
}

void World::Impl::run_starts() {
    // Behaviours wait here until they are enabled on an active object; those
    // born in this frame wait for the next.
    const std::size_t n = pending_start_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = pending_start_.data()[i];
        if (!b) continue;
        if (b->started_) {
            pending_start_.clear_at(i);
            continue;
        }
        // An object born in frame 10 is started in frame 11 at the earliest. A disabled behaviour
        // keeps its place in the list and is looked at again each frame.
        if (!b->effective_ || b->game_object().birth_frame_ >= world.time_.frame_count) continue;
        b->started_ = true;
        pending_start_.clear_at(i);
        behaviours_dirty_ = true;
        b->on_start();
    }
    // True from the first round of starts after a scene load; do_scene_load() sets it back.
    if (world.scene_generation_ > 0) world.scene_started_ = true;
}

// ---------------------------------------------------------------- sequences

void World::Impl::start_sequence(Behaviour& owner, std::string name, Sequence s) {
    // From here on this code owns the coroutine handle and must destroy it on every path.
    Sequence::Handle h = s.release();
    if (!h) return;
    if (owner.game_object().destroyed_ || !owner.game_object().active_in_hierarchy_) {
        h.destroy();  // an inactive object runs no sequences
        return;
    }
    auto r = std::make_unique<Running>(Running{h, &owner, std::move(name)});
    r->owner_slot = owner.sequences_.size();
    owner.sequences_.push_back(r.get());
    sequences_.push_back(std::move(r));
    // The first stretch runs at once, inside the call that starts the sequence, up to its first
    // wait.
    resume(*sequences_.back());
}

void World::Impl::resume(Running& r) {
    r.handle.resume();
    if (r.handle.done()) {
        r.dead = true;
        return;
    }
    auto& p = r.handle.promise();
    r.kind = p.wait;
    // Even a wait of zero lasts until the next frame. A scaled wait of 0.5 begun at time 3.0 is
    // due at 3.5; other kinds of wait have only this frame limit.
    r.min_frame = world.time_.frame_count + 1;
    switch (p.wait) {
        case WaitKind::Scaled:
            r.until = world.time_.time + p.duration;
            break;
        case WaitKind::Real:
            r.until = world.time_.realtime + p.duration;
            break;
        default:
            r.until = 0.0;
            break;
    }
}

void World::Impl::run_sequences() {
    // Entries added while running (new sequences) wait for the next frame.
    std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Running& r = *sequences_[i];
        if (r.dead || world.time_.frame_count < r.min_frame) continue;
        bool due = true;
        if (r.kind == WaitKind::Scaled) due = world.time_.time + kTimeEpsilon >= r.until;
        if (r.kind == WaitKind::Real) due = world.time_.realtime + kTimeEpsilon >= r.until;
        if (due) resume(r);
    }
    auto dead = std::remove_if(sequences_.begin(), sequences_.end(), [this](auto& r) {
        if (!r->dead) return false;
        // The coroutine frame must be destroyed before its entry is erased, since erasing the
        // entry does not do so.
        drop_sequence(*r);
        return true;
    });
    sequences_.erase(dead, sequences_.end());
}

void World::Impl::stop_sequences(Behaviour& owner, std::string_view name, bool all) {
    // Marked only: a sequence may stop itself while it runs; frames are
    // released after the resume that marked them.
    for (Running* r : owner.sequences_)
        if (all || r->name == name) r->dead = true;
}

// Removes the entry from its owner's list without a search: the last one takes its place. Dropping
// a from [a, b, c] gives [c, b], with c's owner_slot now 0. It writes to the owner, so the owner's
// memory must still exist.
void World::Impl::drop_sequence(Running& r) {
    r.handle.destroy();
    auto& own = r.owner->sequences_;
    Running* last = own.back();
    own[r.owner_slot] = last;
    last->owner_slot = r.owner_slot;
    own.pop_back();
}

// ---------------------------------------------------------------- destruction

void World::Impl::sweep_destruction() {
    if (doomed_.empty()) return;
    std::vector<Doom> due;
    std::vector<Doom> later;
    // Split before any hook runs: whatever the hooks below destroy joins doomed_ anew and waits
    // for a later sweep.
    for (auto& d : doomed_) (d.due <= world.time_.time + kTimeEpsilon ? due : later).push_back(d);
    doomed_ = std::move(later);
    for (auto& d : due) {
        // An object queued twice, or already taken down with its parent, no longer resolves and is
        // skipped.
        GameObject* o = resolve(d.object);
        if (!o) continue;
        if (d.component) {
            if (o->has_component(d.component)) remove_component_now(*o, *d.component);
        } else {
            destroy_now(*o);
        }
    }
    prune_children();
}

void World::Impl::prune_children() {
    // Each parent's list is filtered once, however many children it lost. This reads both parents
    // and children, so it has to run before the graveyard is emptied.
    for (Transform* p : prune_) {
        p->prune_pending_ = false;
        std::erase_if(p->children_, [](Transform* c) { return c->owner_.destroyed_; });
    }
    prune_.clear();
}

// Takes a single component through the same stages as destroy_now(): switched off, on_destroy() if
// it was ever created, sequences stopped, out of the lists, detached.
void World::Impl::remove_component_now(GameObject& owner, Component& c) {
    if (c.removed_) return;
    if (c.effective_) {
        c.effective_ = false;
        c.on_effective_change(false);
    }
    if (Behaviour* b = c.as_behaviour()) {
        if (b->created_) b->on_destroy();
        stop_sequences(*b, {}, true);
        unregister_behaviour(*b);
    }
    if (c.attached_) c.on_detach();
    c.removed_ = true;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Freed in compact(): the hook lists may still point at it this frame.
        if (c.as_behaviour()) --owner.behaviours_;
        component_graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    owner.lookups_.clear();
    behaviours_dirty_ = true;
}

void World::Impl::destroy_now(GameObject& object) {
    if (object.destroyed_) return;
    // Children first, so their hooks still see the parent.
    std::vector<Transform*> kids = object.transform_.children();
    for (Transform* k : kids) destroy_now(k->game_object());
    // Set before the object's own hooks, so a repeated call returns at once and its id no longer
    // resolves while they run.
    object.destroyed_ = true;
    unindex_object(object);
    // Each stage covers all components before the next begins, so an on_destroy() hook still finds
    // its siblings attached. Detaching then goes in reverse order.
    for (auto& c : object.components_) {
        if (c->effective_) {
            c->effective_ = false;
            c->on_effective_change(false);
        }
    }
    for (auto& c : object.components_)
        if (Behaviour* b = c->as_behaviour()) {
            if (b->created_) b->on_destroy();
            stop_sequences(*b, {}, true);
            unregister_behaviour(*b);
        }
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it)
        if ((*it)->attached_) (*it)->on_detach();
    if (Transform* p = object.transform_.parent()) {
        // Still listed under the parent until the sweep is over: erasing each
        // child at once would cost the number of its siblings every time.
        if (!p->prune_pending_) {
            p->prune_pending_ = true;
            prune_.push_back(p);
        }
        object.transform_.parent_ = nullptr;
    }
    // Looked up only after the hooks, since a hook that creates objects may make slots_ grow and
    // move.
    Slot& slot = slots_[object.id_.index];
    ++slot.generation;
    // Generation 0 stands for a missing object, so a counter that wraps around skips it.
    if (slot.generation == 0) slot.generation = 1;
    free_slots_.push_back(object.id_.index);
    // Freed in compact(), after the hook lists and coroutine frames that may
    // still point at it are gone; until then nothing resolves to it.
    graveyard_.push_back(std::move(slot.object));
    behaviours_dirty_ = true;
}

// ---------------------------------------------------------------- scenes

bool World::Impl::load_scene(std::string_view name) {
    const SceneTable::Scene* s = world.scenes_.find(name);
    if (!s) {
        log_warning(str("scene \"", name, "\" is not registered; nothing loaded"));
        return false;
    }
    if (!s->build) {
        log_warning(str("scene \"", name, "\" is not built yet; nothing loaded"));
        return false;
    }
    // Only a request, carried out at the end of the frame; a later one replaces it. The index is
    // kept because a pointer into the table could go stale as the table grows.
    pending_scene_ = s->index;
    return true;
}

void World::Impl::do_scene_load() {
    const SceneTable::Scene* s = world.scenes_.find(*pending_scene_);
    // Cleared before the build, so a load requested by the builder or a hook is kept for the next
    // frame.
    pending_scene_.reset();
    if (!s || !s->build) return;
    if (FrameNotes::listening()) FrameNotes::note("scene " + s->name);
    for (auto& sys : systems_) sys->before_scene_load();
    for (GameObject* r : roots())
        if (!r->persistent_) destroy_now(*r);
    prune_children();
    // Requests for objects that survive the change keep their due time.
    doomed_.erase(std::remove_if(doomed_.begin(), doomed_.end(),
                                 [&](const Doom& d) { return resolve(d.object) == nullptr; }),
                  doomed_.end());
    world.scene_name_ = s->name;
    world.scene_index_ = s->index;
    SceneTable::Builder build = s->build;  // the table may grow while building
    // Works as in spawn(): objects the builder creates are gathered first, and those gathered go
    // live only after it returns.
    ++build_depth_;
    std::size_t mark = built_roots_.size();
    build(world);
    std::vector<GameObject*> made(built_roots_.begin() + static_cast<long>(mark),
                                  built_roots_.end());
    built_roots_.resize(mark);
    --build_depth_;
    ++world.scene_generation_;
    world.scene_started_ = false;
    for (GameObject* r : made) make_live(*r);
    for (auto& sys : systems_) sys->after_scene_load();
    log_info(str("scene \"", world.scene_name_, "\" loaded"));
}

void World::Impl::unregister_behaviour(Behaviour& b) {
    // Guards against taking the same behaviour out of the lists twice.
    if (b.unregistered_) return;
    b.unregistered_ = true;
    for (BehaviourList* list :
         {&behaviours_, &frame_list_, &physics_list_, &late_list_, &pending_start_})
        list->remove(b);
    if (!type_lists_.empty())
        for (TypeList* list : memberships(b)) list->items.remove(b);
    behaviours_dirty_ = true;
}

void World::Impl::compact() {
    prune_children();
    // Both graveyards are filled only where this flag is also set, so returning early leaves
    // nothing behind. Code that adds to a graveyard must set it, even for an object without
    // behaviours.
    if (!behaviours_dirty_) return;
    behaviours_dirty_ = false;
    // The order matters from here on: first the lists drop their pointers, then the coroutine
    // frames go, then removed components, and the objects last.
    for (BehaviourList* list :
         {&behaviours_, &frame_list_, &physics_list_, &late_list_, &pending_start_})
        list->close_holes();
    for (auto& [type, list] : type_lists_) list->items.close_holes();
    // Coroutine frames of stopped sequences go before their owners' memory.
    auto dead = std::remove_if(sequences_.begin(), sequences_.end(), [this](auto& r) {
        if (!r->dead) return false;
        drop_sequence(*r);
        return true;
    });
    sequences_.erase(dead, sequences_.end());
    component_graveyard_.clear();
    graveyard_.clear();
}

}  // namespace engine
