// Opening and saving a drawing as a user meets it: each in a fresh process (DxfFileDriver),
// at 10 000, 50 000, 200 000 and 1 000 000 entities, beside what the same file costs a plain
// line count, a safe copy and, once, ezdxf. The time of a run is the whole process's; the
// counters are what the driver measured inside it (the open or save alone, memory per entity).
// What each kind costs apart: drawings of one kind alone (lines, texts, circles, solid hatches
// over the same small boxes), written by ezdxf as another program would write them.
//
// Several builds of the driver can be compared in one run, each step alternating between them:
//   VANTREL_DXF_DRIVERS=before=/tmp/old/DxfFileDriver,after=build/bin/DxfFileDriver DxfFileBench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Finished {
    double seconds = 0.0;   // wall time from start to exit
    std::map<std::string, double> values;   // name=value pairs the program printed
};

/// Runs argv to its end; its standard output is read as name=value pairs.
Finished runProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (error != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Finished f;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " " + args[1] + " failed");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string pair = text.substr(at, end - at);
        if (const std::size_t eq = pair.find('='); eq != std::string::npos) f.values[pair.substr(0, eq)] = std::atof(pair.c_str() + eq + 1);
        at = end + 1;
    }
    return f;
}

/// Runs the program once per iteration; the iteration's time is the process's.
template <class Report>
void timeProcess(benchmark::State& state, const std::vector<std::string>& args, Report report) {
    for (auto _ : state) {
        const Finished f = runProcess(args);
        state.SetIterationTime(f.seconds);
        report(f);
    }
}

fs::path workFolder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("vantrel-dxf-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

fs::path drawingOf(int entities, const std::string& maker) {
    const fs::path file = workFolder() / ("mixed-" + std::to_string(entities) + ".dxf");
    if (!fs::exists(file)) runProcess({maker, "make", std::to_string(entities), file.string()});
    return file;
}

void registerDriver(const std::string& name, const std::string& driver, int entities, const fs::path& file, int iterations) {
    const double n = entities;
    benchmark::RegisterBenchmark(("Open/" + name + "/" + std::to_string(entities)).c_str(), [=](benchmark::State& state) {
        timeProcess(state, {driver, "open", file.string()}, [&](const Finished& f) {
            state.counters["open_ms"] = f.values.at("seconds") * 1e3;
            state.counters["peak_B/entity"] = f.values.at("peak") / n;
            state.counters["retained_B/entity"] = f.values.at("retained") / n;
            state.counters["file_B/entity"] = static_cast<double>(fs::file_size(file)) / n;
        });
    })->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
    const std::string out = (workFolder() / ("saved-" + name + ".dxf")).string();
    benchmark::RegisterBenchmark(("Save/" + name + "/" + std::to_string(entities)).c_str(), [=](benchmark::State& state) {
        timeProcess(state, {driver, "save", file.string(), out}, [&](const Finished& f) { state.counters["save_ms"] = f.values.at("seconds") * 1e3; });
    })->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
}

void registerReferences(const std::string& driver, int entities, const fs::path& file, int iterations) {
    benchmark::RegisterBenchmark(("LineCount/" + std::to_string(entities)).c_str(), [=](benchmark::State& state) {
        timeProcess(state, {"/usr/bin/wc", "-l", file.string()}, [](const Finished&) {});
    })->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
    const std::string out = (workFolder() / "copy.dxf").string();
    benchmark::RegisterBenchmark(("Copy/" + std::to_string(entities)).c_str(), [=](benchmark::State& state) {
        timeProcess(state, {driver, "copy", file.string(), out}, [&](const Finished& f) { state.counters["copy_ms"] = f.values.at("seconds") * 1e3; });
    })->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond);
    if (entities != 100000) return;
    // ezdxf is slow: once, its readfile alone timed by itself
    benchmark::RegisterBenchmark("Ezdxf/100000", [=](benchmark::State& state) {
        const std::string script = "import sys, time, ezdxf\nt = time.perf_counter()\nezdxf.readfile(sys.argv[1])\n"
                                   "print('seconds=%f' % (time.perf_counter() - t))\n";
        timeProcess(state, {"/usr/bin/python3", "-c", script, file.string()},
                    [&](const Finished& f) { state.counters["readfile_ms"] = f.values.at("seconds") * 1e3; });
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

/// A drawing of count entities of one kind, a thousand a row, each within a 1.5 by 0.5 box.
fs::path drawingOfKind(const std::string& kind, int count) {
    const fs::path file = workFolder() / (kind + "-" + std::to_string(count) + ".dxf");
    if (fs::exists(file)) return file;
    const std::string script =
        "import sys, ezdxf\n"
        "kind, n = sys.argv[1], int(sys.argv[2])\n"
        "doc = ezdxf.new()\n"
        "msp = doc.modelspace()\n"
        "for i in range(n):\n"
        "    x, y = i % 1000 * 2.0, i // 1000 * 2.0\n"
        "    if kind == 'line': msp.add_line((x, y), (x + 1.5, y + 0.5))\n"
        "    elif kind == 'text': msp.add_text('Station %d' % i, dxfattribs={'height': 0.3, 'insert': (x, y)})\n"
        "    elif kind == 'circle': msp.add_circle((x + 0.25, y + 0.25), 0.25)\n"
        "    else: msp.add_hatch(color=1).paths.add_polyline_path([(x, y), (x + 1.5, y), (x + 1.5, y + 0.5), (x, y + 0.5)], is_closed=True)\n"
        "doc.saveas(sys.argv[3])\n";
    runProcess({"/usr/bin/python3", "-c", script, kind, std::to_string(count), file.string()});
    return file;
}

void registerKinds(const std::string& driver) {
    constexpr int count = 250000;
    for (const char* kind : {"line", "text", "circle", "hatch"}) {
        benchmark::RegisterBenchmark((std::string("OpenKind/") + kind + "/" + std::to_string(count)).c_str(), [=](benchmark::State& state) {
            const fs::path file = drawingOfKind(kind, count);
            timeProcess(state, {driver, "open", file.string()}, [&](const Finished& f) {
                state.counters["open_ms"] = f.values.at("seconds") * 1e3;
                state.counters["retained_B/entity"] = f.values.at("retained") / count;
            });
        })->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
    }
}

/// name=path pairs from VANTREL_DXF_DRIVERS, or the driver built beside this program.
std::vector<std::pair<std::string, std::string>> drivers(const char* self) {
    std::vector<std::pair<std::string, std::string>> out;
    const char* list = std::getenv("VANTREL_DXF_DRIVERS");
    std::string rest = list ? list : "";
    while (!rest.empty()) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        const std::string item = rest.substr(0, comma);
        const std::size_t eq = item.find('=');
        if (eq != std::string::npos) out.emplace_back(item.substr(0, eq), fs::absolute(item.substr(eq + 1)).string());
        rest.erase(0, comma + 1);
    }
    if (out.empty()) out.emplace_back("this", (fs::absolute(self).parent_path() / "DxfFileDriver").string());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto list = drivers(argv[0]);
    for (const int entities : {10000, 50000, 100000, 200000, 1000000}) {
        const fs::path file = drawingOf(entities, list.back().second);
        const int iterations = entities >= 1000000 ? 2 : 5;
        registerReferences(list.back().second, entities, file, iterations);
        for (const auto& [name, driver] : list) registerDriver(name, driver, entities, file, iterations);
    }
    registerKinds(list.back().second);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(workFolder());
}
