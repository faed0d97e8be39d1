// SPDX-License-Identifier: MIT
// Frame order, hooks, sequences, destruction and scenes of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MathUtil.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Global, so that Recorders on different objects write into one sequence and a test can compare
// the order of hooks across objects, not just within one.
std::vector<std::string> g_log;

// Logs "tag:hook" for the hooks it overrides. tag_name is read when the hook runs, so an entry
// also shows whether the name had been set by then.
struct Recorder : Behaviour {
    std::string tag_name = "r";
    void note(const std::string& what) { g_log.push_back(tag_name + ":" + what); }
    void on_create() override { note("create"); }
    void on_start() override { note("start"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    void on_frame() override { note("frame"); }
    void on_physics_step() override { note("step"); }
    void on_late_frame() override { note("late"); }
};

// Writes to a vector owned by the test. out must be set before the first frame or sequence, since
// on_frame and waits use it unchecked.
struct SequenceUser : Behaviour {
    std::vector<std::string>* out = nullptr;
    // A coroutine: it logs, suspends on the chosen wait and logs again when resumed. name is taken
    // by value because the coroutine frame then keeps its own copy; a reference to the caller's
    // temporary would dangle after the first suspension.
    Sequence waits(std::string name, WaitKind kind, double s) {
        out->push_back(name + ":begin");
        if (kind == WaitKind::Scaled) co_await wait_seconds(s);
        if (kind == WaitKind::Real) co_await wait_real_seconds(s);
        if (kind == WaitKind::Frame) co_await next_frame();
        out->push_back(name + ":end");
    }
    void on_frame() override { out->push_back("frame"); }
};

struct WorldTest : ::testing::Test {
    void SetUp() override { g_log.clear(); }
    World world;
};

// Builds a root and one child, "a" and "a_child" for the name "a". The lambda copies name because
// the template may be built after the reference passed in has gone.
Template recorder_template(const std::string& name) {
    return Template(name, [name](GameObject& root) {
        // The tag is assigned only after add_component returns, so a create hook run inside that
        // call would log the default "r:create" instead.
        root.add_component<Recorder>().tag_name = name;
        auto& child = root.world().create(name + "_child", &root);
        child.add_component<Recorder>().tag_name = name + "_child";
    });
}

}  // namespace

TEST_F(WorldTest, SpawnRunsCreationInsideAndStartBeforeFirstFrame) {
    world.spawn(recorder_template("a"));
    // Fields set by the template are visible to the hooks: they ran after the build.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:create", "a:enable", "a_child:create",
                                               "a_child:enable"}));
    g_log.clear();
    // 0.02 s is the length of one fixed step, so the step hooks show up exactly once in the list
    // below.
    world.frame(0.02);
    // The order goes by phase, not by object: parent and child both finish one hook before either
    // gets the next.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a:start", "a_child:start", "a:step", "a_child:step",
                                        "a:frame", "a_child:frame", "a:late", "a_child:late"}));
}

TEST_F(WorldTest, ObjectSpawnedDuringFrameStartsNextFrame) {
    struct Spawner : Behaviour {
        void on_frame() override {
            // frame_count is already 1 inside the first frame, so this spawns once, in the middle
            // of that frame's hooks.
            if (time().frame_count == 1) world().spawn(recorder_template("late"));
        }
    };
    world.create("s").add_component<Spawner>();
    world.frame(0.01);
    // Create and enable ran inside spawn, but nothing else did: even the late hook of the frame in
    // progress passes the new objects by.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late:create", "late:enable", "late_child:create",
                                               "late_child:enable"}));
    g_log.clear();
    world.frame(0.01);
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "late:start");
}

TEST_F(WorldTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    world.create("r").add_component<Recorder>();
    // Counts over the whole log, which this test does not clear, so each figure below includes the
    // steps of earlier frames.
    auto steps = [&] { return std::count(g_log.begin(), g_log.end(), "r:step"); };
    world.frame(1.0 / 60.0);  // 0.0167: no step yet
    EXPECT_EQ(steps(), 0);
    world.frame(1.0 / 60.0);  // 0.0333: one step
    EXPECT_EQ(steps(), 1);
    world.time().time_scale = 0.0f;
    // At scale 1 this second of frames would bring about 50 steps.
    for (int i = 0; i < 10; ++i) world.frame(0.1);
    EXPECT_EQ(steps(), 1);
    world.time().time_scale = 1.0f;
    // The two short frames leave 0.0333 - 0.02 = 0.0133 s over. With the capped 0.3333 s that
    // makes 0.3467 s, or 17 steps, and the earlier step brings the total to 18, the upper bound.
    world.frame(5.0);  // a long frame is capped at 1/3 s: 16 or 17 steps, never 250
    EXPECT_LE(steps(), 18);
    EXPECT_GE(steps(), 16);
}

TEST_F(WorldTest, DeltaTimeInsidePhysicsStepIsTheStep) {
    // Both hooks read the same delta_time field. Steps run before the frame hook, so the field has
    // to hold the step's length during the steps and the frame's length again afterwards.
    struct Probe : Behaviour {
        float seen_step = 0, seen_frame = 0;
        void on_physics_step() override { seen_step = time().delta_time; }
        void on_frame() override { seen_frame = time().delta_time; }
    };
    auto& p = world.create("p").add_component<Probe>();
    world.frame(0.05);
    world.frame(0.05);
    EXPECT_FLOAT_EQ(p.seen_step, 0.02f);
    EXPECT_FLOAT_EQ(p.seen_frame, 0.05f);
}

TEST_F(WorldTest, SequencesWaitScaledOrRealAndResumeAfterFrameHooks) {
    std::vector<std::string> out;
    auto& s = world.create("s").add_component<SequenceUser>();
    s.out = &out;
    // Gets the start hook out of the way and leaves the first "frame" entry in out, which is why
    // the list below opens with it.
    world.frame(0.1);  // starts
    world.time().time_scale = 0.0f;
    s.start_sequence("scaled", s.waits("scaled", WaitKind::Scaled, 0.5));
    s.start_sequence("real", s.waits("real", WaitKind::Real, 0.5));
    s.start_sequence("zero", s.waits("zero", WaitKind::Scaled, 0.0));
    // No frame has run since the sequences were started: each body has already run up to its first
    // wait.
    EXPECT_EQ(out, (std::vector<std::string>{"frame", "scaled:begin", "real:begin", "zero:begin"}));
    out.clear();
    world.frame(0.1);
    // A zero wait resumes in the next frame, after that frame's hooks.
    EXPECT_EQ(out, (std::vector<std::string>{"frame", "zero:end"}));
    // With the frame above this makes 0.6 s of real time, past the 0.5 s wait, while scaled time
    // has not moved.
    for (int i = 0; i < 5; ++i) world.frame(0.1);
    EXPECT_NE(std::find(out.begin(), out.end(), "real:end"), out.end());
    EXPECT_EQ(std::find(out.begin(), out.end(), "scaled:end"), out.end());  // frozen time
    world.time().time_scale = 1.0f;
    // Six frames give 0.6 s of scaled time for a 0.5 s wait; the spare frame keeps rounding in the
    // sum from mattering.
    for (int i = 0; i < 6; ++i) world.frame(0.1);
    EXPECT_NE(std::find(out.begin(), out.end(), "scaled:end"), out.end());
}

TEST_F(WorldTest, SequencesStopByNameAndEndWithOwner) {
    std::vector<std::string> out;
    auto& obj = world.create("s");
    auto& s = obj.add_component<SequenceUser>();
    s.out = &out;
    s.start_sequence("a", s.waits("a", WaitKind::Scaled, 0.1));
    s.start_sequence("b", s.waits("b", WaitKind::Scaled, 0.1));
    s.stop_sequence("a");
    EXPECT_FALSE(s.sequence_running("a"));
    EXPECT_TRUE(s.sequence_running("b"));
    world.destroy(&obj);
    // Shorter than the 0.1 s wait, so "b" cannot have finished by itself: the count of zero below
    // must come from its owner's destruction.
    world.frame(0.01);
    EXPECT_EQ(world.sequence_count(), 0u);
    // Runs well past both waits, so a sequence that had survived would have logged its end by now.
    for (int i = 0; i < 5; ++i) world.frame(0.1);
    EXPECT_EQ(std::find(out.begin(), out.end(), "b:end"), out.end());
    EXPECT_EQ(std::find(out.begin(), out.end(), "a:end"), out.end());
}

TEST_F(WorldTest, DelayedDestructionInScaledTimeAndRefsGoMissing) {
    auto& obj = world.spawn(recorder_template("d"));
    Ref<GameObject> ref = obj;
    Ref<Recorder> rec = obj.get_component<Recorder>();
    // The delay counts scaled time: 0.3 s leaves it pending, the frozen frame adds nothing, and
    // the last 0.3 s brings it to 0.6 s, past 0.5 s. Both 0.3 s frames stay below the 1/3 s frame
    // cap, so they count in full.
    world.destroy(&obj, 0.5f);
    world.frame(0.3);
    EXPECT_TRUE(ref);
    world.time().time_scale = 0.0f;
    world.frame(1.0);  // time stands still: not yet
    EXPECT_TRUE(ref);
    world.time().time_scale = 1.0f;
    // Cleared so that the destroy entries searched for below can only come from the final frame.
    g_log.clear();
    world.frame(0.3);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    // Both the object and its child went, with their hooks.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "d:destroy"), g_log.end());
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "d_child:destroy"), g_log.end());
    EXPECT_EQ(world.object_count(), 0u);
    // A new object in the freed slot is not mistaken for the old one.
    world.create("new");
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, ActivationFollowsParentsAndDrivesEnableHooks) {
    auto& root = world.spawn(recorder_template("p"));
    GameObject* child = root.find_child("p_child");
    ASSERT_NE(child, nullptr);
    g_log.clear();
    root.set_active(false);
    EXPECT_FALSE(child->active_in_hierarchy());
    // The child's own flag is untouched by its parent's change, which is what lets it come back
    // when the root is switched on again.
    EXPECT_TRUE(child->active_self());
    // The hooks run inside set_active, parent first, without waiting for a frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:disable", "p_child:disable"}));
    EXPECT_EQ(world.find("p_child"), nullptr);  // find sees active objects only
    root.set_active(true);
    EXPECT_TRUE(child->active_in_hierarchy());
}

TEST_F(WorldTest, InactiveObjectIsCreatedOnFirstActivation) {
    auto& obj = world.spawn(Template("lazy", [](GameObject& r) {
        r.add_component<Recorder>().tag_name = "lazy";
        // Switched off while still being built, after the component was added. Hooks wait for the
        // end of the build, so neither create nor enable has run by then.
        r.set_active(false);
    }));
    EXPECT_TRUE(g_log.empty());
    obj.set_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"lazy:create", "lazy:enable"}));
}

TEST_F(WorldTest, FindByNameTagAndType) {
    auto& a = world.create("A");
    a.set_tag("Enemy");
    a.add_component<Recorder>();
    auto& b = world.create("B");
    b.set_tag("Enemy");
    b.add_component<Recorder>();
    EXPECT_EQ(world.find("B"), &b);
    // No frame has run yet: the look-ups see new objects, tags and components at once.
    EXPECT_EQ(world.find_all_with_tag("Enemy").size(), 2u);
    auto all = world.find_objects_of_type<Recorder>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->game_object(), &a);  // creation order
    EXPECT_EQ(world.find_object_of_type<SequenceUser>(), nullptr);
}

TEST_F(WorldTest, ComponentLookupsFollowAddsAndRemovals) {
    auto& o = world.create("O");
    // Asked before anything is there, and again after each change.
    EXPECT_EQ(o.get_component<Recorder>(), nullptr);
    EXPECT_EQ(o.get_component<Behaviour>(), nullptr);
    auto& first = o.add_component<Recorder>();
    EXPECT_EQ(o.get_component<Recorder>(), &first);
    EXPECT_EQ(o.get_component<Behaviour>(), &first);  // a base finds the derived one
    std::vector<std::string> said;
    auto& seq = o.add_component<SequenceUser>();
    // Needed before the frame below, whose on_frame writes through out.
    seq.out = &said;
    EXPECT_EQ(o.get_component<Behaviour>(), &first);  // still the first of its kind
    EXPECT_EQ(o.get_component<SequenceUser>(), &seq);
    world.destroy(&first);
    // The frame carries out the destruction. The same questions are then asked again, so a look-up
    // that held on to an earlier answer, found or missing, would fail here.
    world.frame(0.02);
    EXPECT_EQ(o.get_component<Recorder>(), nullptr);
    EXPECT_EQ(o.get_component<Behaviour>(), &seq);
    auto& again = o.add_component<Recorder>();
    EXPECT_EQ(o.get_component<Recorder>(), &again);
}

TEST_F(WorldTest, SceneLoadKeepsPersistentObjectsAndRefusesUnknownScenes) {
    world.scenes().register_scene(
        "test_a", [](World& w) { w.create("in_a").add_component<Recorder>().tag_name = "a"; });
    world.scenes().register_scene("test_b", [](World& w) { w.create("in_b"); });
    auto& keeper = world.create("keeper");
    keeper.set_persistent(true);
    EXPECT_TRUE(world.load_scene("test_a"));
    // The scene's name and objects are checked only after a frame has run since the load call.
    world.frame(0.01);
    EXPECT_EQ(world.scene_name(), "test_a");
    EXPECT_NE(world.find("in_a"), nullptr);
    EXPECT_FALSE(world.load_scene("no_such_scene"));
    world.scenes().register_scene("test_unbuilt", nullptr);
    EXPECT_FALSE(world.load_scene("test_unbuilt"));  // in the table but not built
    EXPECT_FALSE(world.load_scene(999));
    world.frame(0.01);
    // Three refused loads, by unknown name, by a name without a builder and by an index outside
    // the table, leave the current scene in place.
    EXPECT_EQ(world.scene_name(), "test_a");
    world.load_scene("test_b");
    world.frame(0.01);
    EXPECT_EQ(world.find("in_a"), nullptr);
    EXPECT_NE(world.find("in_b"), nullptr);
    EXPECT_NE(world.find("keeper"), nullptr);
}

// turn_toward works in world space under a turned parent, clamps the
// fraction, and leaves the rotation alone for a near-zero direction.
TEST_F(WorldTest, TurnTowardStepsInWorldSpace) {
    GameObject& parent = world.create("Hull");
    parent.transform().set_rotation(math::euler({0, 90, 0}));
    GameObject& child = world.create("Turret", &parent);
    Transform& t = child.transform();
    // The child starts at world yaw 90, inherited from its parent. Half the way to +Z, which is
    // yaw 0, is 45.
    t.turn_toward({0, 0, 1}, 0.5f);
    EXPECT_NEAR(t.euler_angles().y, 45.0f, 1e-3f);
    // A fraction of 7 counts as 1, so the turn ends on the target instead of overshooting. World
    // yaw 0 under a parent at 90 is local yaw -90, read back as 270.
    t.turn_toward({0, 0, 1}, 7.0f);
    EXPECT_NEAR(t.euler_angles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(t.local_euler_angles().y, 270.0f, 1e-3f);
    const glm::quat before = t.local_rotation();
    t.turn_toward({1e-6f, 0, 0}, 1.0f);
    // Compared exactly, not within a tolerance: the rotation must not be rewritten at all.
    EXPECT_EQ(t.local_rotation(), before);
}

TEST(SceneTableTest, BuildIndicesAreTheRegistrationOrder) {
    // Global registrations are shared by the whole process, so any made elsewhere would shift the
    // indices checked here.
    SceneTable::clear_globals();
    EXPECT_TRUE(SceneTable().all().empty());
    SceneTable::register_global("first", {});
    SceneTable::register_global("second", [](World&) {});
    SceneTable::register_global("first", [](World&) {});  // keeps its place, takes the builder
    SceneTable t;
    // Cleared after t was built: the table took its own copy of the registrations, and the checks
    // below rely on that.
    SceneTable::clear_globals();
    ASSERT_EQ(t.all().size(), 2u);
    EXPECT_EQ(t.find("first")->index, 0);
    EXPECT_TRUE(t.find("first")->build);
    EXPECT_EQ(t.find(1)->name, "second");
    // The new scene gets the next free index, 2 after 0 and 1, so 3 is the first index past the
    // end.
    EXPECT_EQ(t.register_scene("third", {}), 2);
    EXPECT_EQ(t.find(3), nullptr);
}

TEST(RandomTest, RangesAtTheirEnds) {
    Random r(42);
    bool saw_low = false, saw_high_int = false;
    bool float_low = false, float_high = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper bound, so 2 is the highest value to look for; the
        // float range below may reach its upper bound.
        int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // never b
        saw_low |= v == 0;
        saw_high_int |= v == 2;
        float f = r.range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        // Each end zone is a thousandth of the range, so 20000 even draws land in it about 20
        // times. The fixed seed makes the outcome repeatable.
        float_low |= f < 1e-3f;
        float_high |= f > 1.0f - 1e-3f;
    }
    EXPECT_TRUE(saw_low && saw_high_int);
    EXPECT_TRUE(float_low && float_high);
    // An empty range returns its bound.
    EXPECT_EQ(r.range(5, 5), 5);
    Random a(7), b(7);
    // Two generators with the same seed must agree draw by draw.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
