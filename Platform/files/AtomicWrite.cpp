#include "files/AtomicWrite.h"

#include "files/NameLimit.h"
#include "files/RegularFile.h"
#include "files/WriteAll.h"

#include <atomic>
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

std::atomic<unsigned> g_tempCounter{0};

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

/// A new, empty file beside the target that no one else is writing.
int createTemporary(const std::filesystem::path& target, mode_t mode, std::string& name) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A name near the limit is cut: the pid and the count keep the temporary name apart.
        name = (folder / fittingName(folder, "." + target.filename().string(),
                                     ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++)))
                   .string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

/// Flushes the folder so that a rename in it reaches the disk. A folder that cannot
/// be flushed (some file systems refuse) does not undo a write already in place.
void syncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_temp.c_str());
    m_fd = -1;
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

    m_fd = createTemporary(m_target, exists ? (old.st_mode & 07777) : newFileMode, m_temp);
    if (m_fd < 0) return systemError(errno);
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
    if (::close(m_fd) != 0 && !error) error = errno;
    m_fd = -1;
    if (!error && ::rename(m_temp.c_str(), m_target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(m_temp.c_str());
        return systemError(error);
    }
    syncFolder(m_target);
    return {};
}

std::error_code writeFileAtomically(const std::filesystem::path& target, std::initializer_list<std::string_view> parts,
                                    mode_t newFileMode) {
    AtomicFile file;
    if (std::error_code ec = file.open(target, newFileMode)) return ec;
    for (std::string_view part : parts) file.write(part);
    return file.commit();
}


}  // namespace files
