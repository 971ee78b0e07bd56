#pragma once
// Reading the head of an .acf file: only regular files of a sane size are opened,
// without waiting on a FIFO, so a folder or a device reads as a file that cannot be opened.

#include <cstddef>
#include <cstdint>
#include <string>

namespace dorvex {

/// A descriptor open for reading, or -1 with the reason ("Not a regular file") left as
/// the thread's error info for the client (com/ErrorInfo.h).
int openRegularFile(const std::string& path);

/// Reads until `length` bytes arrived or the file ended; the count that arrived.
std::size_t readUpTo(int fd, void* buffer, std::size_t length);

inline bool isFlag(std::uint8_t flag) { return flag == 'i' || flag == 'a'; }

}  // namespace dorvex
