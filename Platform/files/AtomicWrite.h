#pragma once
// Whole-file writes that either replace the file or leave it as it was.
//
// The bytes go to a temporary file in the target's folder, are flushed to the
// disk, and the temporary file is renamed over the target; the folder is then
// flushed so the new name survives a power cut. On any failure the temporary file
// is removed and the old file keeps every byte. A symbolic link is written through
// to the file it names; an existing file keeps its permissions and owner. A file
// the user may not write is refused, as an in-place write would be.

#include "files/FilesApi.h"

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace files {

/// Writes the parts one after the other as the whole new content of target.
/// newFileMode is the mode of a file that does not exist yet (less the umask).
/// Answers the system's reason on failure (message(): "No space left on device").
VTL_FILES_API std::error_code writeFileAtomically(const std::filesystem::path& target,
                                                  std::initializer_list<std::string_view> parts,
                                                  mode_t newFileMode = 0666);

namespace testing {

/// While it lives, atomic writes fail with `error` once `afterBytes` bytes of the
/// temporary file are written, as a full disk or an I/O error would make them.
class VTL_FILES_API InjectedWriteFailure {
public:
    InjectedWriteFailure(int error, std::size_t afterBytes);
    ~InjectedWriteFailure();
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

}  // namespace testing

}  // namespace files
