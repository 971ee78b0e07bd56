#pragma once
// The program started in a process of its own on a drawing named on its command line, as a
// user opens one, timed by the stages it prints; and the drawings the benchmarks open.

#include <filesystem>
#include <string>

namespace program_opening {

/// Where the benchmark keeps its drawings and the program's settings; removed at exit.
const std::filesystem::path& workFolder();

/// The drawing of that many entities DxfFileDriver makes ("make": mixed, or "labelled"),
/// made once into the work folder.
std::filesystem::path drawingOf(const std::filesystem::path& binFolder, const std::string& kind, int entities);

/// Milliseconds of one opening, each from the stage before the drawing was read: the main
/// window painted, or the file read.
struct Opening {
    double paintedMs;   // the drawing painted, from the painted window
    double keyMs;       // a key pressed the moment it is painted answered, from the painted window
    double readToPaintMs;
    double readToKeyMs;
};

/// The program opening file, until it says a key pressed once the drawing is painted is
/// answered; then it is ended. cores > 0 pins it to that many of the cores this process may use.
Opening openToPaint(const std::filesystem::path& binFolder, const std::filesystem::path& file, int cores = 0);

/// The reader alone in a fresh process: the milliseconds it takes.
double bareReadMs(const std::filesystem::path& binFolder, const std::filesystem::path& file);

/// The machine's load over the last minute, from /proc/loadavg.
double loadAverage();

}  // namespace program_opening
