#include "Dorvex/FileHead.h"

#include "com/ErrorInfo.h"
#include "files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dorvex {

int openRegularFile(const std::string& path) {
    std::error_code ec = std::make_error_code(std::errc::no_such_file_or_directory);
    const int fd = path.empty() ? -1 : files::openRegularFile(path, O_RDONLY, files::kLargestFile, ec);
    // The result codes say only that the file cannot be read; the client may ask why.
    com::setErrorInfo(fd < 0 ? ec.message() : std::string());
    return fd;
}

std::size_t readUpTo(int fd, void* buffer, std::size_t length) {
    auto* at = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(fd, at + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace dorvex
