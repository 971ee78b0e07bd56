#pragma once
// Whole-file reads into memory with read(2): no mapping, so another program that
// shrinks the file while it is read cannot end this one with SIGBUS. Only regular
// files are opened; a FIFO, device or folder is refused without blocking.

#include "files/FilesApi.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace files {

/// The error of a path that names something other than a regular file.
VTL_FILES_API std::error_code notRegularFileError();

/// Reads every byte of a regular file into bytes (replacing its content).
/// Answers the system's reason on failure; bytes is then empty.
VTL_FILES_API std::error_code readRegularFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace files
