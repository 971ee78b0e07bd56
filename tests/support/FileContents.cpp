#include "FileContents.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

}  // namespace testing_support
