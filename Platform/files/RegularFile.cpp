#include "files/RegularFile.h"

#include "files/Descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

class FileErrorCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "files"; }
    std::string message(int) const override { return "Not a regular file"; }
};

}  // namespace

std::error_code notRegularFileError() {
    static const FileErrorCategory category;
    return {1, category};
}

std::error_code readRegularFile(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    // Without O_NONBLOCK opening a FIFO waits for a writer before we could look at it.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return {errno, std::generic_category()};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {errno, std::generic_category()};
    if (S_ISDIR(st.st_mode)) return {EISDIR, std::generic_category()};
    if (!S_ISREG(st.st_mode)) return notRegularFileError();

    // The size taken when opening bounds the read: a file that grows meanwhile is
    // read as it was, one that shrinks as far as it goes.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            bytes.clear();
            return {error, std::generic_category()};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return {};
}

}  // namespace files
