// SPDX-License-Identifier: MIT
#include "replay/ReplayInstall.hpp"
#include "menus/GameSettings.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/lang/Languages.hpp"
#include "engine/prefs/PrefStore.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/ui/Text.hpp"
#include "level/BotAtWheel.hpp"
#include "level/LevelRecord.hpp"
#include "level/PrefKeys.hpp"
#include "replay/BugReport.hpp"
#include "replay/ReplayPlayer.hpp"
#include "replay/ReplayRecorder.hpp"
#include "replay/ReplayShelf.hpp"
#include "replay/ReportRequest.hpp"
#include "replay/ViewerChoice.hpp"
#include "replay/ViewerScene.hpp"

namespace treadfire::replay {

namespace {

// What the recording side of a run keeps between its hooks.
struct Recording {
    std::shared_ptr<ReplayRecorder> recorder;
    std::string record_to;  // --record FILE
    std::optional<std::uint64_t> frames;
    bool saved = false;
    // The level's best time when it began, to tell a new best at its end.
    std::uint64_t level = ~0ull;
    float best_before = 0.0f;

    void save_run(engine::World* w) {
        if (saved || record_to.empty() || !recorder->recording()) return;
        saved = true;
        if (w) recorder->check_now(*w);
        std::string error;
        if (!recorder->replay().save(record_to, error)) engine::log_error(error);
    }
    ~Recording() { save_run(nullptr); }
};

// F8 or the pause panel's button: the report is written after the frame,
// with a check of the state it ends on, and the screen says where it went.
void report_if_asked(engine::World& w, ReplayRecorder& recorder) {
    ReportRequest& req = w.state<ReportRequest>();
    auto* input = w.system<engine::Input>();
    if (input && input->key_down(engine::Key::F8)) req.wanted = true;
    if (req.wanted) {
        req.wanted = false;
        recorder.check_now(w);
        const std::string data = data_folder(w);
        std::string folder, error;
        const int language = w.prefs().get_int(keys::PEREVOD_TEXT, 0);
        auto words = [language](const char* key) {
            const char* t = engine::languages().text(key, language);
            return std::string(t ? t : "");
        };
        if (data.empty()) {
            req.note = words("replay.report_nowhere");
            engine::log_warning("bug report: this run saves nothing, so it writes no report");
        } else if (!BugReport::write(data, w.prefs(), recorder.replay(), folder, error)) {
            req.note = words("replay.report_failed") + " " + error;
            engine::log_error("bug report: " + error);
        } else {
            req.last_folder = folder;
            req.note = words("replay.report_written") + " " + folder;
            engine::log_info("bug report written to " + folder + "; re-play it with " +
                             BugReport::replay_command(folder));
            std::printf("bug report: %s\n", folder.c_str());
            std::fflush(stdout);
        }
        req.note_until = w.time().realtime + 6.0;
    }
    if (req.note.empty()) return;
    engine::GameObject* shown = w.find("ReportNote");
    auto* text = shown ? shown->get_component<engine::Text>() : nullptr;
    const bool fresh = w.time().realtime < req.note_until;
    if (text && text->text != (fresh ? req.note : std::string()))
        text->text = fresh ? req.note : "";
    if (!fresh) req.note.clear();
}

// WATCH on the win panel: the run so far goes to the viewer.
void watch_if_asked(engine::World& w, const ReplayRecorder& recorder) {
    ViewerChoice& choice = w.state<ViewerChoice>();
    if (!choice.watch_this_run) return;
    choice.watch_this_run = false;
    if (!recorder.recording()) return;
    choice.replay = std::make_shared<const Replay>(recorder.replay());
    choice.back_to = "menu";
    w.load_scene(viewer_scene);
}

// A level's end: its run is kept as the level's last, and as its best when
// it set a new best time.
void keep_level_run(const engine::World& w, const ReplayRecorder& recorder,
                    const std::string& scene, bool best) {
    const std::string folder = replay_folder(w);
    if (folder.empty()) return;
    ReplayShelf::keep(folder, recorder.replay(), scene, best, ReplayShelf::kept(w.prefs()));
}

}  // namespace

std::string data_folder(const engine::World& world) {
    const engine::PrefStore& store = world.prefs();
    if (store.path().empty() || !store.saves()) return {};
    return store.path().parent_path().string();
}

std::string replay_folder(const engine::World& world) {
    const std::string data = data_folder(world);
    return data.empty() ? data : (std::filesystem::path(data) / "replays").string();
}

void install(engine::GameHooks& hooks, std::shared_ptr<ReplayPlayer> player,
             std::shared_ptr<ReplayRecorder> recorder) {
    auto rec = std::make_shared<Recording>();
    rec->recorder = recorder ? std::move(recorder) : std::make_shared<ReplayRecorder>();
    hooks.flags.push_back({"--replay", "FILE",
                           "play a recorded run (with --headless: check it, print replay ok or "
                           "where it parted, exit 1 when it did)",
                           [](const std::string&, std::string&) { return true; }});
    hooks.flags.push_back({"--watch", "FILE", "open the replay viewer on a recorded run",
                           [](const std::string&, std::string&) { return true; }});
    hooks.flags.push_back({"--record", "FILE", "write this run's replay to FILE when it ends",
                           [rec](const std::string& v, std::string& error) {
                               if (v.empty()) return error = "empty path", false;
                               rec->record_to = v;
                               return true;
                           }});
    auto setup = hooks.setup;
    auto before = hooks.before_frame;
    auto after = hooks.after_frame;
    hooks.setup = [setup, player, rec](engine::World& w, const engine::Options& o) {
        rec->frames = o.frames;
        if (player && (player->watching() || !o.headless)) {
            // In a window a replay is watched: the viewer scene plays it.
            w.state<ViewerChoice>().replay = player->shared_replay();
            rec->recorder->switch_off();
            if (setup) setup(w, o);
            return;
        }
        if (player) {
            player->set_verbose(o.headless);
            player->set_stop_on_difference(o.headless);
            player->setup_before(w);
        }
        if (setup) setup(w, o);
        if (player) return player->setup_after(w);
        rec->recorder->begin(w, o.seed, w.system<BotAtWheel>() != nullptr);
    };
    const auto playing = [player](const engine::World& w) {
        return player && !player->watching() && w.headless();
    };
    hooks.before_frame = [before, player, rec, playing](engine::World& w) {
        if (playing(w)) player->before_frame(w);
        if (!playing(w)) rec->recorder->before_between(w);
        if (before) before(w);
        if (playing(w)) return;
        rec->recorder->before_frame(w);
        if (w.scene_generation() != rec->level) {
            rec->level = w.scene_generation();
            rec->best_before =
                LevelRecord::read(w.prefs(), w.scene_name(), game_settings().difficulty)
                    .best_seconds;
        }
        if (auto line = rec->recorder->take_result()) {
            const std::string scene = line->substr(0, line->find(' '));
            const bool best =
                line->find(" won ") != std::string::npos &&
                LevelRecord::read(w.prefs(), scene, game_settings().difficulty).best_seconds !=
                    rec->best_before;
            keep_level_run(w, *rec->recorder, scene, best);
        }
    };
    hooks.frame_time = [player, rec, playing](engine::World& w, double dt) {
        if (playing(w)) return player->frame_time(dt);
        rec->recorder->frame_time(dt);
        return dt;
    };
    hooks.after_frame = [after, player, rec, playing](engine::World& w) {
        bool go_on = after ? after(w) : true;
        if (playing(w)) return player->after_frame(w) && go_on;
        rec->recorder->after_frame(w);
        report_if_asked(w, *rec->recorder);
        watch_if_asked(w, *rec->recorder);
        const bool last =
            !go_on || w.quit_requested() || (rec->frames && w.time().frame_count >= *rec->frames);
        if (last) {
            rec->recorder->check_now(w);
            rec->save_run(&w);
        }
        return go_on;
    };
}

bool take_replay_flag(std::vector<std::string>& args, std::shared_ptr<ReplayPlayer>& player,
                      std::string& error) {
    auto it = std::find(args.begin(), args.end(), "--replay");
    bool watch = false;
    if (it == args.end()) {
        it = std::find(args.begin(), args.end(), "--watch");
        if (it == args.end()) return true;
        watch = true;
    }
    const std::string flag = *it;
    if (it + 1 == args.end()) {
        error = flag + ": expected a replay file";
        return false;
    }
    for (const char* taken : {"--seed", "--scene", "--autoplay", "--size"})
        if (std::find(args.begin(), args.end(), taken) != args.end()) {
            error = flag + ": the replay sets what " + taken + " would";
            return false;
        }
    auto replay = Replay::load(*(it + 1), error);
    if (!replay) return false;
    it = args.erase(it, it + 2);
    const bool window = watch || std::find(args.begin(), args.end(), "--headless") == args.end();
    const glm::ivec2 size = glm::clamp(replay->size, glm::ivec2(64), glm::ivec2(16384));
    // A window opens on the viewer; a headless run is the recorded run.
    const std::vector<std::string> start =
        window ? std::vector<std::string>{"--scene", viewer_scene}
               : std::vector<std::string>{
                     "--seed",  std::to_string(replay->seed),
                     "--scene", replay->first_scene,
                     "--size",  std::to_string(size.x) + "x" + std::to_string(size.y)};
    args.insert(args.end(), start.begin(), start.end());
    player = std::make_shared<ReplayPlayer>(std::make_shared<const Replay>(std::move(*replay)));
    player->set_watching(window);
    return true;
}

}  // namespace treadfire::replay
