// sim_processes: times whole `monster-royale` processes, as designers and tests start them,
// and prints the figures side by side for one or more builds of the program.
//
//   sim_processes [--runs N] [--cpu C] [--seed S] PROGRAM [PROGRAM...]
//
// Every run is a fresh process on a fresh data folder, pinned to core C; the runs of the
// programs take turns, so a change in the machine's load falls on all of them alike. Figures
// are medians of CPU time (user + system, which a process waiting on the disk does not add
// to), less that of /bin/true started the same way: what the process costs above the floor.
// Game seconds come from one traced run of each case (the trace's last time stamp). With
// --kept-cache every fresh data folder starts with the cache a first run left.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int ExitBadInput = 2;

struct Case {
    std::string Name;
    std::vector<std::string> Args; // after the program; empty: /bin/true
    bool Sim = true;               // takes --data-dir and plays game time
};

std::vector<Case> Cases(uint64_t seed) {
    const std::string s = std::to_string(seed);
    auto sim = [&s](std::vector<std::string> more) {
        std::vector<std::string> args{"sim", "--seed", s};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    return {
        {"/bin/true (the floor)", {}, false},
        {"--version", {"--version"}, false},
        {"sim --exit-at-stage 1", sim({"--exit-at-stage", "1"}), true},
        {"5-bot stage (--exit-at-stage 2)", sim({"--exit-at-stage", "2"}), true},
        {"5-bot battle", sim({}), true},
        {"25 bots, --exit-at-stage 1", sim({"--bots", "25", "--exit-at-stage", "1"}), true},
        {"25-bot stage", sim({"--bots", "25", "--exit-at-stage", "2"}), true},
        {"50 bots, --exit-at-stage 1", sim({"--bots", "50", "--exit-at-stage", "1"}), true},
        {"50-bot stage", sim({"--bots", "50", "--exit-at-stage", "2"}), true},
        {"100 bots, --exit-at-stage 1", sim({"--bots", "100", "--exit-at-stage", "1"}), true},
        {"100-bot stage", sim({"--bots", "100", "--exit-at-stage", "2"}), true},
        {"100-bot battle", sim({"--bots", "100"}), true},
    };
}

// One process, pinned, output discarded; its CPU seconds (-1 when it could not be started).
double RunOnce(const std::string& program, const std::vector<std::string>& args, int cpu) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof(set), &set);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(raw[0], raw.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 127))
        return -1;
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> WithDataDir(const Case& c, const fs::path& dir) {
    if (!c.Sim)
        return c.Args;
    std::vector<std::string> args{"--data-dir", dir.string()};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    return args;
}

// Game seconds the case plays: the last time stamp of its trace.
double GameSeconds(const std::string& program, const Case& c, const fs::path& scratch, int cpu) {
    if (!c.Sim)
        return 0;
    const fs::path trace = scratch / "trace.jsonl";
    std::vector<std::string> args = WithDataDir(c, scratch / "traced");
    args.insert(args.end(), {"--trace", trace.string()});
    RunOnce(program, args, cpu);
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty())
            last = line;
    fs::remove_all(scratch / "traced");
    const nlohmann::json parsed = nlohmann::json::parse(last, nullptr, false);
    return parsed.is_object() && parsed.contains("t") ? parsed["t"].get<double>() : 0.0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Figures {
    double CpuSeconds = 0; // median, the floor not taken off
    double GameSeconds = 0;
};

std::string Ms(double seconds) { return fmt::format("{:.2f}", seconds * 1e3); }

// Cost of a game second of the stage itself: the stage run less the run that leaves at its
// start (start-up, the field's arrival, the menu's ad), per game second between the two.
double StageMsPerGameSecond(const Figures& stage, const Figures& start) {
    const double game = stage.GameSeconds - start.GameSeconds;
    return game > 0 ? (stage.CpuSeconds - start.CpuSeconds) * 1e3 / game : 0.0;
}

void PrintTable(const std::vector<std::string>& programs, const std::vector<Case>& cases,
                const std::vector<std::vector<Figures>>& figures) {
    fmt::print("| case |");
    for (size_t p = 0; p < programs.size(); ++p)
        fmt::print(" CPU ms above the floor [{}] | x real time [{}] |", p + 1, p + 1);
    fmt::print("\n|---|");
    for (size_t p = 0; p < programs.size(); ++p)
        fmt::print("---|---|");
    fmt::print("\n");
    for (size_t c = 0; c < cases.size(); ++c) {
        fmt::print("| {} |", cases[c].Name);
        for (size_t p = 0; p < programs.size(); ++p) {
            const Figures& f = figures[p][c];
            const double floor = figures[p][0].CpuSeconds;
            const std::string times = f.GameSeconds > 0 ? fmt::format("{:.0f}", f.GameSeconds / f.CpuSeconds) : "";
            fmt::print(" {} | {} |", c == 0 ? Ms(f.CpuSeconds) + " (itself)" : Ms(f.CpuSeconds - floor), times);
        }
        fmt::print("\n");
    }
    auto find = [&cases](const std::string& name) {
        return static_cast<size_t>(
            std::find_if(cases.begin(), cases.end(), [&](const Case& c) { return c.Name == name; }) - cases.begin());
    };
    fmt::print("\nCost of a game second of the stage itself (ms; stage run less the run leaving at its start):\n\n");
    fmt::print(
        "| program | 5 bots | 25 | 50 | 100 | 50 / 5 | growth exponent 25 -> 100 |\n|---|---|---|---|---|---|---|\n");
    for (size_t p = 0; p < programs.size(); ++p) {
        const auto& f = figures[p];
        const double c5 =
            StageMsPerGameSecond(f[find("5-bot stage (--exit-at-stage 2)")], f[find("sim --exit-at-stage 1")]);
        const double c25 = StageMsPerGameSecond(f[find("25-bot stage")], f[find("25 bots, --exit-at-stage 1")]);
        const double c50 = StageMsPerGameSecond(f[find("50-bot stage")], f[find("50 bots, --exit-at-stage 1")]);
        const double c100 = StageMsPerGameSecond(f[find("100-bot stage")], f[find("100 bots, --exit-at-stage 1")]);
        fmt::print("| [{}] {} | {:.3f} | {:.3f} | {:.3f} | {:.3f} | {:.2f} | {:.2f} |\n", p + 1, programs[p], c5, c25,
                   c50, c100, c50 / c5, std::log(c100 / c25) / std::log(4.0));
    }
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Times whole monster-royale processes side by side", "sim_processes"};
    int runs = 5;
    int cpu = 0;
    uint64_t seed = 1;
    std::vector<std::string> programs;
    app.add_option("--runs", runs, "Runs of each case and program (the median is kept)")->check(CLI::Range(1, 101));
    app.add_option("--cpu", cpu, "The core every process is pinned to")->check(CLI::Range(0, CPU_SETSIZE - 1));
    app.add_option("--seed", seed, "The battles' seed");
    bool keptCache = false;
    app.add_flag("--kept-cache", keptCache,
                 "Start every run's fresh data folder with the cache/ a first run of the program left there "
                 "(the maps' tables built once, as in a data folder in use; the save is still fresh)");
    app.add_option("programs", programs, "monster-royale builds to compare")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    const fs::path scratch = fs::temp_directory_path() / fmt::format("mr-sim-processes-{}", ::getpid());
    fs::create_directories(scratch);
    const std::vector<Case> cases = Cases(seed);
    // The cache a program leaves in its data folder, from one stage on the cases' map.
    std::vector<fs::path> kept(programs.size());
    const auto stage =
        std::find_if(cases.begin(), cases.end(), [](const Case& c) { return c.Name.starts_with("5-bot stage"); });
    if (keptCache)
        for (size_t p = 0; p < programs.size(); ++p) {
            const fs::path warm = scratch / fmt::format("kept-{}", p);
            RunOnce(programs[p], WithDataDir(*stage, warm), cpu);
            kept[p] = warm / "cache";
        }
    std::vector<std::vector<Figures>> figures(programs.size(), std::vector<Figures>(cases.size()));
    for (size_t c = 0; c < cases.size(); ++c) {
        std::vector<std::vector<double>> samples(programs.size());
        for (size_t p = 0; p < programs.size(); ++p)
            figures[p][c].GameSeconds = GameSeconds(programs[p], cases[c], scratch, cpu);
        for (int r = 0; r < runs; ++r)
            for (size_t p = 0; p < programs.size(); ++p) {
                const fs::path data = scratch / "run";
                std::error_code error;
                if (keptCache && cases[c].Sim && fs::is_directory(kept[p], error)) {
                    fs::create_directories(data, error);
                    fs::copy(kept[p], data / "cache", fs::copy_options::recursive, error);
                }
                const std::string program = cases[c].Args.empty() ? "/bin/true" : programs[p];
                const double seconds = RunOnce(program, WithDataDir(cases[c], data), cpu);
                fs::remove_all(data);
                if (seconds < 0) {
                    fmt::print(stderr, "sim_processes: cannot start {}\n", program);
                    return ExitBadInput;
                }
                samples[p].push_back(seconds);
            }
        for (size_t p = 0; p < programs.size(); ++p)
            figures[p][c].CpuSeconds = Median(samples[p]);
    }
    fs::remove_all(scratch);
    for (size_t p = 0; p < programs.size(); ++p)
        fmt::print("[{}] {}\n", p + 1, programs[p]);
    fmt::print("\n");
    PrintTable(programs, cases, figures);
    return 0;
}
