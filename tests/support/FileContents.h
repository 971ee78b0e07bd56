#pragma once
// Whole files as bytes, for tests that check what was written or prepare input.

#include <filesystem>
#include <string>

namespace testing_support {

/// Every byte of a file; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

/// Writes the bytes as they are, making the file's folder when it is missing.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testing_support
