// Opening a large drawing from the command line as a user meets it: a fresh program,
// from the file named to the drawing painted in its window, beside the bare read of the
// same file by the reader alone (DxfFileDriver) in a fresh process of its own.
//   xvfb-run -a build/bin/OpenDrawingBench       (offscreen without a display)
// Counters: open_ms is the program's time from its painted window to the painted drawing;
// key_ms to a key pressed the moment it is painted answered, which waits for what the
// event loop does first; read_ms the bare read, measured just before them; ratio and
// key_ratio their quotients by the read, which should stay within 1.5. Each repetition is one such pair, and the machine may be shared: read
// the medians. OPEN_DRAWING_DXF names another drawing file to open instead, such as one
// another program wrote. OpenLabelledToPaint opens a drawing half of whose entities are texts
// and block references, saved showing all of it, so its first paint draws every one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path binFolder;

fs::path workFolder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("vantrel-open-bench-" + std::to_string(::getpid()));
        fs::create_directories(p / "config" / "vantrel");
        // Settings of a user who answered the file-association question once.
        std::ofstream(p / "config" / "vantrel" / "current-user.reg")
            << "VantrelRegistry 1\n[Software\\VB and VBA Program Settings\\Vantrel\\Startup]\n\"CheckFileAssociation\"=s:\"no\"\n";
        return p;
    }();
    return folder;
}

/// Starts argv with env added; out is the read end of its standard output (or error).
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env, int stream, int& out) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], stream);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (error != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    out = pipeEnds[0];
    return pid;
}

/// The milliseconds a "Vantrel start-up:" line gives for stage, or a negative number.
double stageMs(const std::string& text, const std::string& stage) {
    const std::size_t at = text.find("Vantrel start-up: " + stage);
    if (at == std::string::npos) return -1.0;
    const std::size_t end = text.find(" ms", at);
    const std::size_t number = text.find_last_of(' ', end - 1);
    return std::atof(text.c_str() + number + 1);
}

struct Opening {
    double paintedMs;   // from the painted window
    double keyMs;
};

/// The program opening file, until it says a key pressed once the drawing is painted is answered; then it is ended.
Opening openToPaint(const fs::path& file) {
    int err = -1;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + (workFolder() / "config").string(), "VANTREL_STARTUP_TIMES=1"};
    if (!std::getenv("DISPLAY")) env.push_back("QT_QPA_PLATFORM=offscreen");
    const pid_t pid = start({(binFolder / "Vantrel").string(), file.string()}, env, STDERR_FILENO, err);
    std::string text;
    char buf[4096];
    for (ssize_t n; text.find("first key answered") == std::string::npos && (n = ::read(err, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::kill(pid, SIGKILL);
    ::close(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double shown = stageMs(text, "main window painted"), painted = stageMs(text, "drawing painted"),
                 key = stageMs(text, "first key answered");
    if (shown < 0 || painted < 0 || key < 0) throw std::runtime_error("the program did not paint the drawing and answer a key:\n" + text);
    return {painted - shown, key - shown};
}

/// The reader alone in a fresh process: the seconds it prints.
double bareReadMs(const fs::path& file) {
    int out = -1;
    const pid_t pid = start({(binFolder / "DxfFileDriver").string(), "open", file.string()}, {}, STDOUT_FILENO, out);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(out, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::size_t at = text.find("seconds=");
    if (at == std::string::npos) throw std::runtime_error("the driver read nothing: " + text);
    return std::atof(text.c_str() + at + 8) * 1e3;
}

/// The drawing of that many entities DxfFileDriver makes: "make" (mixed) or "labelled".
fs::path drawingOf(const std::string& kind, int entities) {
    const fs::path file = workFolder() / (kind + "-" + std::to_string(entities) + ".dxf");
    if (fs::exists(file)) return file;
    const std::string command = (binFolder / "DxfFileDriver").string() + " " + kind + " " + std::to_string(entities) + " " + file.string();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make " + file.string());
    return file;
}

void measureOpening(benchmark::State& state, const fs::path& file) {
    double read = 0.0;
    Opening open{};
    for (auto _ : state) {
        read = bareReadMs(file);
        open = openToPaint(file);
        state.SetIterationTime(open.paintedMs / 1e3);
    }
    state.counters["open_ms"] = open.paintedMs;
    state.counters["key_ms"] = open.keyMs;
    state.counters["read_ms"] = read;
    state.counters["ratio"] = open.paintedMs / read;
    state.counters["key_ratio"] = open.keyMs / read;
}

void OpenToPaint(benchmark::State& state) {
    const char* given = std::getenv("OPEN_DRAWING_DXF");
    measureOpening(state, given ? fs::path(given) : drawingOf("make", static_cast<int>(state.range(0))));
}

/// Half texts and block references: what the first paint costs beside the read.
void OpenLabelledToPaint(benchmark::State& state) { measureOpening(state, drawingOf("labelled", static_cast<int>(state.range(0)))); }

/// One opening a repetition, nine of them: the machine may be shared.
void openingRuns(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(OpenToPaint)->Arg(200000)->Arg(1000000)->Apply(openingRuns);
BENCHMARK(OpenLabelledToPaint)->Arg(1000000)->Apply(openingRuns);

}  // namespace

int main(int argc, char** argv) {
    binFolder = fs::absolute(argv[0]).parent_path();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(workFolder());
}
