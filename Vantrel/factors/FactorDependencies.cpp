#include "factors/FactorDependencies.h"

#include "core/VtError.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace factor_deps {

double convertUnits(double, const std::string&, const std::string&) {
    return std::numeric_limits<double>::quiet_NaN();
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

double calcDensity(double) { return std::numeric_limits<double>::quiet_NaN(); }

double pow(double a, double b) {
    const double r = std::pow(a, b);
    return std::isfinite(r) ? r : 0.0;
}

double ellipse_perimeter(double a, double b) {
    const double pi = 3.14159265358979;
    const double lambda = std::pow(checkedDivide(a - b, 2.0 * (a + b), "Functions.ellipse_perimeter"), 2);
    return pi * (a + b) / 4.0 * (3.0 * (1.0 + lambda) + 1.0 / (1.0 - lambda));
}

double checkedDivide(double num, double den, const std::string& source) {
    const double q = num / den;
    if (!std::isfinite(q))
        throw VtError(vtErrBadArgument, source, den == 0.0 ? "Division by zero" : "Overflow");
    return q;
}

}  // namespace factor_deps
