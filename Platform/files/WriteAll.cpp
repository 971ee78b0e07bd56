#include "files/WriteAll.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include <unistd.h>

namespace files {

namespace {

std::atomic<int> g_injectedError{0};
std::atomic<std::size_t> g_injectedAfter{0};

}  // namespace

int writeAll(int fd, std::string_view bytes, std::size_t& written) {
    while (!bytes.empty()) {
        std::size_t chunk = bytes.size();
        if (int injected = g_injectedError.load()) {
            const std::size_t after = g_injectedAfter.load();
            if (written >= after) return injected;
            chunk = std::min(chunk, after - written);
        }
        const ssize_t n = ::write(fd, bytes.data(), chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

namespace testing {

InjectedWriteFailure::InjectedWriteFailure(int error, std::size_t afterBytes) {
    g_injectedAfter = afterBytes;
    g_injectedError = error;
}

InjectedWriteFailure::~InjectedWriteFailure() { g_injectedError = 0; }

}  // namespace testing

}  // namespace files
