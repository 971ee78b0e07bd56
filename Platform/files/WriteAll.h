#pragma once
// The one way bytes reach a file: every writer of the program (atomic whole-file writes,
// the text files of FileIO) writes through writeAll, so a test can make any of them
// meet a full disk.

#include "files/FilesApi.h"

#include <cstddef>
#include <string_view>

namespace files {

/// Writes all of bytes to fd: a short write goes on, an interrupted one is tried again.
/// `written` counts the bytes of this file so far. Answers 0, or the system's error number.
VTL_FILES_API int writeAll(int fd, std::string_view bytes, std::size_t& written);

namespace testing {

/// While it lives, writeAll fails with `error` once `afterBytes` bytes of a file are
/// written, as a full disk or an I/O error would make it.
class VTL_FILES_API InjectedWriteFailure {
public:
    InjectedWriteFailure(int error, std::size_t afterBytes);
    ~InjectedWriteFailure();
    InjectedWriteFailure(const InjectedWriteFailure&) = delete;
    InjectedWriteFailure& operator=(const InjectedWriteFailure&) = delete;
};

}  // namespace testing

}  // namespace files
