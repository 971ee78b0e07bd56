#include "factors/FactorDependencies.h"

#include "core/Ostrand.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace factor_deps {

double convertUnits(double value, const std::string& from, const std::string& to) {
    return Ostrand::ConvertUnits(value, from, to);
}

std::vector<std::string> readTextLines(const std::string& fileName) {
    std::vector<std::string> lines;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec)) return lines;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return lines;
    std::ostringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string programFilePath(const std::string& fileName) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / fileName).string();
}

double calcDensity(double altitude) { return Ostrand::calcDensity(altitude); }

}  // namespace factor_deps
