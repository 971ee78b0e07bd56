#include "files/AtomicWrite.h"

#include "files/NameLimit.h"
#include "files/RegularFile.h"
#include "files/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <limits>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::atomic<unsigned> g_tempCounter{0};
constexpr std::string_view kTempMark = ".saving-";

std::error_code systemError(int error) { return {error, std::generic_category()}; }

/// The file a chain of symbolic links ends at; the path itself when it is no link.
std::error_code resolveLinks(std::filesystem::path& path) {
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return {};
        std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) return ec;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return systemError(ELOOP);
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

/// The name of the temporary file of one write of targetName. A name near the limit is
/// cut: the writer's pid and its count keep the temporary name apart.
std::string temporaryName(const std::filesystem::path& folder, const std::string& targetName, long pid,
                          unsigned long count) {
    return fittingName(folder, "." + targetName,
                       std::string(kTempMark) + std::to_string(pid) + "-" + std::to_string(count));
}

/// The pid of the process that named name for a write of targetName; 0 when no write did.
long writerOf(const std::filesystem::path& folder, const std::string& targetName, std::string_view name) {
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos) return 0;
    const char* at = name.data() + mark + kTempMark.size();
    const char* end = name.data() + name.size();
    long pid = 0;
    unsigned long count = 0;
    auto read = std::from_chars(at, end, pid);
    if (read.ec != std::errc() || read.ptr == end || *read.ptr != '-' || pid <= 0) return 0;
    read = std::from_chars(read.ptr + 1, end, count);
    if (read.ec != std::errc() || read.ptr != end) return 0;
    return name == temporaryName(folder, targetName, pid, count) ? pid : 0;
}

/// A new, empty file beside the target that no one else is writing, locked while it is
/// written: a lock the system lets go when the writer ends however it ends.
int createTemporary(int folderFd, const std::filesystem::path& target, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folderOf(target), target.filename().string(), ::getpid(), g_tempCounter++);
        const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

/// Removes name, a temporary file of an earlier write, when no one holds its lock: its
/// writer was killed, or the machine stopped, before it could. A file that cannot be
/// opened or locked, or that is no longer the one looked at, stays.
void removeUnheld(int folderFd, const char* name) {
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino)
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

/// Removes the temporary files earlier writes of the target left, ended before they could
/// (a 50 MB drawing each): those of processes that are gone and whose lock no one holds.
void removeAbandonedTemporaries(int folderFd, const std::filesystem::path& target) {
    const int listFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return;
    DIR* folder = ::fdopendir(listFd);
    if (!folder) {
        ::close(listFd);
        return;
    }
    const std::string targetName = target.filename().string();
    std::vector<std::string> abandoned;
    while (const dirent* entry = ::readdir(folder)) {
        const long writer = writerOf(folderOf(target), targetName, entry->d_name);
        if (writer <= 0 || writer > std::numeric_limits<pid_t>::max()) continue;
        // A live process (or one of another user) may be writing it still.
        if (::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) continue;
        abandoned.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& name : abandoned) removeUnheld(folderFd, name.c_str());
}

/// Flushes the folder so that a rename in it reaches the disk. A folder that cannot
/// be flushed (some file systems refuse) does not undo a write already in place.
void syncFolder(int folderFd) {
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() {
    if (m_fd >= 0) {
        ::unlinkat(m_folder, m_temp.c_str(), 0);   // under its lock, as every end of its name
        ::close(m_fd);
        m_fd = -1;
    }
    closeFolder();
}

void AtomicFile::closeFolder() {
    if (m_folder >= 0) ::close(m_folder);
    m_folder = -1;
}

std::error_code AtomicFile::open(const std::filesystem::path& requested, mode_t newFileMode) {
    abandon();
    m_error = 0;
    m_total = 0;
    m_target = requested;
    if (std::error_code ec = resolveLinks(m_target)) return ec;

    struct stat old {};
    const bool exists = ::stat(m_target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return systemError(errno);
    if (exists) {
        if (S_ISDIR(old.st_mode)) return systemError(EISDIR);
        // A rename would put a regular file in place of a FIFO or a device node.
        if (!S_ISREG(old.st_mode)) return notRegularFileError();
        if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0) return systemError(errno);
    }

    // Names in the folder are taken from the folder itself: the temporary file's whole path,
    // longer than the target's, may pass the longest path the system takes.
    m_folder = ::open(folderOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) return systemError(errno);
    removeAbandonedTemporaries(m_folder, m_target);
    m_fd = createTemporary(m_folder, m_target, exists ? (old.st_mode & 07777) : newFileMode, m_temp);
    if (m_fd < 0) {
        const int error = errno;
        closeFolder();
        return systemError(error);
    }
    if (exists) {
        // The temporary file was made with the umask applied and by us: give it the old file's.
        if (::fchmod(m_fd, old.st_mode & 07777) != 0) m_error = errno;
        if (!m_error && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)!::fchown(m_fd, old.st_uid, old.st_gid);  // only an owner change we may make
    }
    if (m_error) {
        const int error = m_error;
        abandon();
        return systemError(error);
    }
    return {};
}

void AtomicFile::write(std::string_view bytes) {
    if (m_fd >= 0 && !m_error) m_error = writeAll(m_fd, bytes, m_total);
}

void AtomicFile::overwrite(std::size_t at, std::string_view bytes) {
    while (m_fd >= 0 && !m_error && !bytes.empty()) {
        const ssize_t n = ::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(at));
        if (n < 0) {
            if (errno != EINTR) m_error = errno;
            continue;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
    }
}

std::error_code AtomicFile::commit() {
    if (m_fd < 0) return systemError(EBADF);
    int error = m_error;
    if (!error && ::fsync(m_fd) != 0) error = errno;
    // Renamed while still open, so its lock holds as long as its name: a later write of the
    // target never takes it for one abandoned. Flushed, it has nothing left for close to fail on.
    const std::string name = m_target.filename().string();
    if (!error && ::renameat(m_folder, m_temp.c_str(), m_folder, name.c_str()) != 0) error = errno;
    if (error) ::unlinkat(m_folder, m_temp.c_str(), 0);
    ::close(m_fd);
    m_fd = -1;
    if (!error) syncFolder(m_folder);
    closeFolder();
    return error ? systemError(error) : std::error_code();
}

std::error_code writeFileAtomically(const std::filesystem::path& target, std::initializer_list<std::string_view> parts,
                                    mode_t newFileMode) {
    AtomicFile file;
    if (std::error_code ec = file.open(target, newFileMode)) return ec;
    for (std::string_view part : parts) file.write(part);
    return file.commit();
}


}  // namespace files
