#pragma once
// Whole-file writes that either replace the file or leave it as it was.
//
// The bytes go to a temporary file in the target's folder, are flushed to the
// disk, and the temporary file is renamed over the target; the folder is then
// flushed so the new name survives a power cut. On any failure the temporary file
// is removed and the old file keeps every byte; one a write ended by SIGKILL or a
// power cut left is removed by the next write of the same file. A symbolic link is written through
// to the file it names; an existing file keeps its permissions and owner. A file
// the user may not write is refused, as an in-place write would be, and so is a
// folder, a FIFO or a device in the target's place.

#include "files/FilesApi.h"
#include "files/WriteAll.h"   // and its testing::InjectedWriteFailure

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

namespace files {

/// The new content of a file, written in as many pieces as the writer likes, that
/// replaces the file whole on commit(). Not committed, it leaves the file as it was.
class VTL_FILES_API AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Starts the new content of target; newFileMode as for writeFileAtomically.
    std::error_code open(const std::filesystem::path& target, mode_t newFileMode = 0666);
    /// Adds bytes. After a failure nothing more is written and commit() answers it.
    void write(std::string_view bytes);
    /// Replaces bytes written before, from offset `at` on.
    void overwrite(std::size_t at, std::string_view bytes);
    /// Flushes the new content to the disk and puts it in the target's place.
    std::error_code commit();

private:
    void abandon();
    void closeFolder();

    std::filesystem::path m_target;
    int m_folder = -1;   ///< the target's folder, open while the new content is written
    std::string m_temp;  ///< the temporary file's name in it
    int m_fd = -1;
    int m_error = 0;
    std::size_t m_total = 0;
};

/// Writes the parts one after the other as the whole new content of target.
/// newFileMode is the mode of a file that does not exist yet (less the umask).
/// Answers the system's reason on failure (message(): "No space left on device").
VTL_FILES_API std::error_code writeFileAtomically(const std::filesystem::path& target,
                                                  std::initializer_list<std::string_view> parts,
                                                  mode_t newFileMode = 0666);

}  // namespace files
