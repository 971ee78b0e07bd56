#pragma once
// File names made from a user's name and a suffix of ours (a temporary file, a
// recovery copy) must fit the file system's limit on one name, or a name the user
// could choose would make a file we cannot.

#include "files/FilesApi.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

/// The longest name, in bytes, the file system of folder takes (255 when it does not say).
VTL_FILES_API std::size_t nameLimit(const std::filesystem::path& folder);

/// head + tail, head cut at a character's end (UTF-8) where the whole would pass the
/// folder's limit. The tail is kept whole: it is what tells the file apart.
VTL_FILES_API std::string fittingName(const std::filesystem::path& folder, std::string_view head, std::string_view tail);

}  // namespace files
