#include "ProgramOpening.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <csignal>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace program_opening {

namespace fs = std::filesystem;

namespace {

/// Removes the work folder at exit, whichever benchmark made it.
struct WorkFolder {
    fs::path path;
    WorkFolder() : path(fs::temp_directory_path() / ("vantrel-open-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(path / "config" / "vantrel");
        // Settings of a user who answered the file-association question once.
        std::ofstream(path / "config" / "vantrel" / "current-user.reg")
            << "VantrelRegistry 1\n[Software\\VB and VBA Program Settings\\Vantrel\\Startup]\n\"CheckFileAssociation\"=s:\"no\"\n";
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// The first count of the cores this process may use, or all of them when count is 0.
cpu_set_t coresOf(int count) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    if (::sched_getaffinity(0, sizeof mine, &mine) != 0) throw std::runtime_error("cannot read the cores this process may use");
    if (count <= 0) return mine;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < count; ++c)
        if (CPU_ISSET(c, &mine)) {
            CPU_SET(c, &some);
            ++taken;
        }
    return some;
}

/// Starts argv with env added, on cores (0: those of this process); out is the read end of
/// its standard output (or error).
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env, int stream, int& out, int cores = 0) {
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
    // The child takes this process's cores: narrowed for the spawn, then given back.
    const cpu_set_t all = coresOf(0), pinned = coresOf(cores);
    ::sched_setaffinity(0, sizeof pinned, &pinned);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::sched_setaffinity(0, sizeof all, &all);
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

}  // namespace

const fs::path& workFolder() {
    static const WorkFolder folder;
    return folder.path;
}

fs::path drawingOf(const fs::path& binFolder, const std::string& kind, int entities) {
    const fs::path file = workFolder() / (kind + "-" + std::to_string(entities) + ".dxf");
    if (fs::exists(file)) return file;
    const std::string command = (binFolder / "DxfFileDriver").string() + " " + kind + " " + std::to_string(entities) + " " + file.string();
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make " + file.string());
    return file;
}

Opening openToPaint(const fs::path& binFolder, const fs::path& file, int cores) {
    int err = -1;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + (workFolder() / "config").string(), "VANTREL_STARTUP_TIMES=1"};
    if (!std::getenv("DISPLAY")) env.push_back("QT_QPA_PLATFORM=offscreen");
    const pid_t pid = start({(binFolder / "Vantrel").string(), file.string()}, env, STDERR_FILENO, err, cores);
    std::string text;
    char buf[4096];
    for (ssize_t n; text.find("first key answered") == std::string::npos && (n = ::read(err, buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    ::kill(pid, SIGKILL);
    ::close(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double shown = stageMs(text, "main window painted"), read = stageMs(text, "drawing read"),
                 painted = stageMs(text, "drawing painted"), key = stageMs(text, "first key answered");
    if (shown < 0 || read < 0 || painted < 0 || key < 0)
        throw std::runtime_error("the program did not paint the drawing and answer a key:\n" + text);
    return {painted - shown, key - shown, painted - read, key - read};
}

double bareReadMs(const fs::path& binFolder, const fs::path& file) {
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

double loadAverage() {
    double load = 0.0;
    std::ifstream("/proc/loadavg") >> load;
    return load;
}

}  // namespace program_opening
