// SPDX-License-Identifier: MIT
// Whole processes, as a player or a script starts them: build/treadfire
// beside bench_bare_gl (a bare SDL2 + GL 3.3 program that opens the same
// window and clears it once), each run in a process of its own.
//
//   - real-time ratios: a headless run with the bot from forest_01 (60 s of
//     play, on through the next levels) and the headless stress arena,
//     simulated seconds (from --stats) over the process wall time;
//   - frame CPU time of the stress arena (main thread, --stats), and how it
//     grows with the load: runs at --stress-scale 0.5, 1, 2 and 4, taken in
//     turn round after round (so a busy machine weighs on every load alike),
//     the median of each figure, and the exponent k of mean and p99 against
//     the load from x1 to x4 (figure ~ load^k; 1 is linear);
//   - the worst frame against the p99 of a window run of winter_21 with the
//     bot (frame wall time, --stats), leaving out the frames drawn under the
//     start cover (the level's build, then its first draw, unseen); the
//     slowest frames are printed with the jobs they ran;
//   - launch to first frame with --gl, consent screen and forest_01, against
//     the bare program: the clock stops when the process prints its line
//     after its first frame (--stats with --frames 1; the bare program's
//     "first_frame"), so the teardown is left out of both; runs alternate
//     and the median counts;
//   - peak resident size (the child's ru_maxrss) of a level with --gl and
//     the bot against the bare program's;
//   - bench_stress_floor's ratios, our physics step and the whole stress
//     frame over raw Bullet stepping the same bodies, the median of its runs.
//
// Usage: bench_process [--runs N] [--scale-rounds R] [--floor-runs F]
// [--start-only] (default 5 start/memory rounds, 3 rounds of load steps and
// 3 floor runs; --start-only leaves out the floor, real-time, load and
// window runs). The aims table at the end is one row per figure, with the
// aim beside it. Music is measured as a run without TREADFIRE_AUDIO has it;
// SDL_VIDEODRIVER defaults to offscreen and ALSOFT_DRIVERS to null.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    bool ok = false;
    std::string error;
    std::string output;       // standard output
    double first_line_s = 0;  // launch to the line that ends the first frame
    double wall_s = 0;        // launch to exit
    double peak_mb = 0;       // the child's ru_maxrss
};

// Runs `args` with standard output read line by line; the clock for
// first_line_s stops at the first line that starts with `marker`.
Run run(const std::vector<std::string>& args, const std::string& marker) {
    Run r;
    int fds[2];
    if (pipe(fds) != 0) {
        r.error = std::string("pipe: ") + std::strerror(errno);
        return r;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        r.error = args[0] + ": " + std::strerror(rc);
        return r;
    }
    std::string line;
    bool seen = false;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] != '\n') {
                line += buf[i];
                continue;
            }
            if (!seen && line.rfind(marker, 0) == 0) {
                r.first_line_s = std::chrono::duration<double>(Clock::now() - t0).count();
                seen = true;
            }
            r.output += line + "\n";
            line.clear();
        }
    }
    close(fds[0]);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    r.wall_s = std::chrono::duration<double>(Clock::now() - t0).count();
    r.peak_mb = static_cast<double>(u.ru_maxrss) / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        r.error = args[0] + " exited with status " + std::to_string(status);
    else if (!seen)
        r.error = args[0] + " printed no line starting with \"" + marker + "\"";
    r.ok = r.error.empty();
    return r;
}

// The number after `key ` in the output (in the line that starts with
// `line` when one is given), if there is one.
std::optional<double> field(const std::string& out, const std::string& key,
                            const std::string& line = "") {
    const std::string k = key + " ";
    std::size_t from = 0, to = out.size();
    if (!line.empty()) {
        from = out.rfind(line, 0) == 0 ? 0 : out.find("\n" + line);
        if (from == std::string::npos) return std::nullopt;
        to = out.find('\n', from + 1);
        if (to == std::string::npos) to = out.size();
    }
    for (std::size_t p = out.find(k, from); p != std::string::npos && p < to;
         p = out.find(k, p + 1)) {
        if (p > 0 && out[p - 1] != ' ' && out[p - 1] != '\n') continue;
        return std::atof(out.c_str() + p + k.size());
    }
    return std::nullopt;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct Row {
    std::string what;
    double value = 0;
    std::string unit;
    std::string aim_text;
    bool met = false;
    bool ok = true;
    std::string note;
};

class Bench {
public:
    Bench(fs::path game, fs::path bare) : game_(std::move(game)), bare_(std::move(bare)) {}

    Run game(std::vector<std::string> args, const std::string& marker = "frames ") {
        char pattern[] = "/tmp/treadfire_process_XXXXXX";
        const char* dir = mkdtemp(pattern);
        args.insert(args.begin(), game_.string());
        if (dir) args.insert(args.end(), {"--data-dir", dir});
        Run r = run(args, marker);
        if (dir) fs::remove_all(dir);
        return r;
    }
    Run bare() { return run({bare_.string(), "--headless"}, "first_frame"); }

    void real_time(const char* what, std::vector<std::string> args, double aim) {
        Run r = game(std::move(args));
        Row row{what, 0, "x real time", ">= " + fmt(aim, 0) + "x"};
        if (!r.ok) return fail(row, r.error);
        const double sim = field(r.output, "sim_s").value_or(0);
        row.value = sim / r.wall_s;
        row.met = row.value >= aim;
        row.note = fmt(field(r.output, "frames").value_or(0), 0) + " frames, " + fmt(sim, 1) +
                   " s simulated in " + fmt(r.wall_s, 2) + " s";
        rows_.push_back(row);
        last_ = r;
    }

    void stress_cpu() {
        // From the stress run just made.
        for (auto [key, aim] : {std::pair{"p90", 2.0}, std::pair{"p99", 4.0}}) {
            Row row{std::string("frame CPU sandbox_stress headless ") + key, 0, "ms",
                    "<= " + fmt(aim, 0) + " ms"};
            if (!last_.ok) {
                fail(row, "no stress run");
                continue;
            }
            row.value = field(last_.output, key).value_or(0);
            row.met = row.value <= aim;
            rows_.push_back(row);
        }
    }

    // The stress arena at each load in turn, `rounds` times; medians.
    void stress_scaling(int rounds) {
        constexpr std::array<double, 4> kScales{0.5, 1.0, 2.0, 4.0};
        struct Figures {
            std::vector<double> mean, p90, p99, max;
        };
        std::array<Figures, kScales.size()> at;
        std::string error;
        for (int r = 0; r < rounds && error.empty(); ++r)
            for (std::size_t i = 0; i < kScales.size() && error.empty(); ++i) {
                Run run = game({"--headless", "--scene", "sandbox_stress", "--frames", "600",
                                "--stress-scale", fmt(kScales[i], 1), "--stats"});
                if (!run.ok) {
                    error = run.error;
                    break;
                }
                at[i].mean.push_back(field(run.output, "mean").value_or(0));
                at[i].p90.push_back(field(run.output, "p90").value_or(0));
                at[i].p99.push_back(field(run.output, "p99").value_or(0));
                at[i].max.push_back(field(run.output, "max").value_or(0));
            }
        if (!error.empty()) {
            fail({"stress load steps", 0, "", ""}, error);
            return;
        }
        std::printf("\nsandbox_stress frame CPU by load, ms (median of %d rounds, loads in turn)\n",
                    rounds);
        std::printf("%-8s %9s %9s %9s %9s\n", "load", "mean", "p90", "p99", "max");
        for (std::size_t i = 0; i < kScales.size(); ++i)
            std::printf("x%-7.1f %9.3f %9.3f %9.3f %9.3f\n", kScales[i], median(at[i].mean),
                        median(at[i].p90), median(at[i].p99), median(at[i].max));
        auto exponent = [&](std::vector<double> Figures::*member) {
            const double one = median(at[1].*member), four = median(at[3].*member);
            return one > 0 && four > 0 ? std::log(four / one) / std::log(4.0) : 0.0;
        };
        for (auto [what, member] :
             {std::pair{"stress growth exponent x1->x4, mean frame", &Figures::mean},
              std::pair{"stress growth exponent x1->x4, p99 frame", &Figures::p99}}) {
            Row row{what, exponent(member), "", "<= 1.1"};
            row.met = row.value <= 1.1;
            row.note = fmt(median(at[1].*member), 2) + " ms at x1, " +
                       fmt(median(at[3].*member), 2) + " ms at x4";
            rows_.push_back(row);
        }
        Row worst{"worst frame / p99, sandbox_stress x1 (CPU)", 0, "x", "<= 2x"};
        worst.value = median(at[1].max) / std::max(1e-9, median(at[1].p99));
        worst.met = worst.value <= 2.0;
        rows_.push_back(worst);
    }

    // A window run of the busiest level with the bot: its slowest frame
    // against its p99, on the wall clock.
    void window_hitches() {
        Run r = game({"--autoplay", "--scene", "winter_21", "--frames", "900", "--stats"});
        Row row{"worst frame / p99, window run winter_21 (wall)", 0, "x", "<= 2x"};
        if (!r.ok) return fail(row, r.error);
        const double p99 = field(r.output, "p99", "frame_wall_ms").value_or(0);
        // The frames the start cover hides all of (the level's build, then
        // its first draw, unseen) show the player nothing that could stutter.
        double worst = 0;
        std::string jobs;
        for (std::size_t p = r.output.find("worst frame "); p != std::string::npos;
             p = r.output.find("worst frame ", p + 1)) {
            const std::string line = r.output.substr(p, r.output.find('\n', p) - p);
            if (line.find("drawn under a cover") != std::string::npos) continue;
            worst = std::max(worst, field(line, "wall_ms").value_or(0));
            if (jobs.empty()) jobs = line.substr(line.find(':') + 1);
        }
        row.value = worst / std::max(1e-9, p99);
        row.met = row.value <= 2.0;
        row.note = "p99 " + fmt(p99, 1) + " ms, worst " + fmt(worst, 1) + " ms, it ran:" + jobs;
        rows_.push_back(row);
        std::printf("\nwindow run winter_21, the slowest frames:\n");
        for (std::size_t p = r.output.find("worst frame "); p != std::string::npos;
             p = r.output.find("worst frame ", p + 1))
            std::printf("  %s\n", r.output.substr(p, r.output.find('\n', p) - p).c_str());
    }

    // bench_stress_floor's two ratios (our physics step and the whole stress
    // frame over a plain Bullet world stepped with the same bodies, measured
    // side by side in its own run), the median of `runs` runs.
    void physics_floor(const fs::path& floor, int runs) {
        const std::pair<const char*, const char*> figures[] = {
            {"our step / raw Bullet step, stress world", "our step / raw Bullet step"},
            {"whole stress frame / raw Bullet step", "whole frame / raw Bullet step"}};
        std::vector<double> got[2];
        std::string error;
        for (int i = 0; i < runs && error.empty(); ++i) {
            Run r = run({floor.string()}, "stress physics floor");
            if (!r.ok) {
                error = r.error;
                break;
            }
            for (std::size_t f = 0; f < 2; ++f) {
                const std::string label = figures[f].second;
                const std::size_t at = r.output.find("\n" + label);
                if (at == std::string::npos) {
                    error = floor.filename().string() + " printed no \"" + label + "\" line";
                    break;
                }
                got[f].push_back(std::atof(r.output.c_str() + at + 1 + label.size()));
            }
        }
        const double aims[] = {1.15, 1.4};
        for (std::size_t f = 0; f < 2; ++f) {
            Row row{figures[f].first, 0, "x", "<= " + fmt(aims[f], 2) + "x"};
            if (!error.empty()) {
                fail(row, error);
                continue;
            }
            row.value = median(got[f]);
            row.met = row.value <= aims[f];
            row.note = "median of " + std::to_string(runs) + " runs of " +
                       floor.filename().string() + ", each interleaved";
            rows_.push_back(row);
        }
    }

    // Alternating runs of the game and the bare program; medians.
    void start_and_memory(int runs) {
        std::vector<double> gdpr, forest, bare_start, level_peak, bare_peak;
        std::string error;
        for (int i = 0; i < runs && error.empty(); ++i) {
            Run b = bare();
            Run g = game({"--headless", "--gl", "--frames", "1", "--stats"});
            Run f =
                game({"--headless", "--gl", "--scene", "forest_01", "--frames", "1", "--stats"});
            Run l = game({"--headless", "--gl", "--autoplay", "--scene", "forest_01", "--frames",
                          "600", "--stats"});
            for (const Run* r : {&b, &g, &f, &l})
                if (!r->ok && error.empty()) error = r->error;
            bare_start.push_back(b.first_line_s);
            bare_peak.push_back(b.peak_mb);
            gdpr.push_back(g.first_line_s);
            forest.push_back(f.first_line_s);
            level_peak.push_back(l.peak_mb);
        }
        const double base = median(bare_start);
        const std::string base_note =
            "bare " + fmt(base * 1e3, 0) + " ms (median of " + std::to_string(runs) + ")";
        for (auto [what, v] :
             {std::pair{"launch to first frame --gl, consent / bare", &gdpr},
              std::pair{"launch to first frame --gl, forest_01 / bare", &forest}}) {
            Row row{what, 0, "x", "<= 2x"};
            if (!error.empty()) {
                fail(row, error);
                continue;
            }
            row.value = median(*v) / base;
            row.met = row.value <= 2.0;
            row.note = fmt(median(*v) * 1e3, 0) + " ms, " + base_note;
            rows_.push_back(row);
        }
        Row row{"peak RSS --gl level with the bot / bare", 0, "x", "<= 2x"};
        if (!error.empty()) return fail(row, error);
        row.value = median(level_peak) / median(bare_peak);
        row.met = row.value <= 2.0;
        row.note = fmt(median(level_peak), 0) + " MB, bare " + fmt(median(bare_peak), 0) + " MB";
        rows_.push_back(row);
    }

    void print() const {
        std::printf("\n%-50s %10s %-12s %-10s %s\n", "figure", "value", "", "aim", "");
        for (const Row& r : rows_) {
            if (!r.ok) {
                std::printf("%-50s %10s %-12s %-10s FAILED: %s\n", r.what.c_str(), "-", "",
                            r.aim_text.c_str(), r.note.c_str());
                continue;
            }
            std::printf("%-50s %10.2f %-12s %-10s %-8s %s\n", r.what.c_str(), r.value,
                        r.unit.c_str(), r.aim_text.c_str(), r.met ? "met" : "NOT met",
                        r.note.c_str());
        }
    }

private:
    static std::string fmt(double v, int digits) {
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", digits, v);
        return b;
    }
    void fail(Row row, const std::string& why) {
        row.ok = false;
        row.note = why;
        rows_.push_back(row);
    }

    fs::path game_, bare_;
    std::vector<Row> rows_;
    Run last_;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int scale_rounds = 3;
    int floor_runs = 3;
    bool start_only = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--scale-rounds") == 0 && i + 1 < argc) {
            scale_rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--floor-runs") == 0 && i + 1 < argc) {
            floor_runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--start-only") == 0) {
            start_only = true;
        } else {
            std::fprintf(stderr,
                         "usage: bench_process [--runs N] [--scale-rounds R] [--floor-runs F] "
                         "[--start-only]\n");
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    unsetenv("TREADFIRE_AUDIO");
    // build/bench/bench_process beside build/bench/bench_bare_gl, below build/treadfire.
    const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path game = here.parent_path() / "treadfire";
    const fs::path bare = here / "bench_bare_gl";
    const fs::path floor = here / "bench_stress_floor";
    for (const fs::path& p : {game, bare, floor})
        if (!fs::exists(p)) {
            std::fprintf(stderr, "bench_process: %s is missing (build it first)\n", p.c_str());
            return 1;
        }
    Bench b(game, bare);
    std::printf("running (this takes a minute or two)...\n");
    std::fflush(stdout);
    if (!start_only) {
        b.physics_floor(floor, floor_runs);
        // The bot wins forest_01 in about 7 s and a run ends with its level,
        // so --levels lets it go on through the next ones for the whole 60 s.
        b.real_time("whole process forest_01 bot 3600 frames headless",
                    {"--headless", "--autoplay", "--scene", "forest_01", "--frames", "3600",
                     "--levels", "63", "--stats"},
                    200);
        b.real_time("whole process sandbox_stress 600 frames headless",
                    {"--headless", "--scene", "sandbox_stress", "--frames", "600", "--stats"}, 15);
        b.stress_cpu();
        b.stress_scaling(scale_rounds);
        b.window_hitches();
    }
    b.start_and_memory(runs);
    b.print();
    return 0;
}
