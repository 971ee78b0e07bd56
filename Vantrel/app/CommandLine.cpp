#include "app/CommandLine.h"

std::string commandLinePath(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& a : arguments) line += (line.empty() ? "" : " ") + a;
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (line.front() == '"' && line.back() == '"') {
        // A lone quote is both ends at once; it names nothing, like "".
        if (line.size() < 2) return {};
        line = line.substr(1, line.size() - 2);
    }
    return line;
}
