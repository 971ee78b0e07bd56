#include "core/files/FileIO.h"

#include "core/files/Paths.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "core/text/Windows1252.h"
#include "files/RegularFile.h"
#include "files/WriteAll.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace {

static_assert(std::endian::native == std::endian::little, "binary writers assume a little-endian machine");

std::string source(const char* procedure) {
    return std::string("FileIO.") + procedure;
}

}  // namespace

FileIO::~FileIO() {
    if (m_file) std::fclose(m_file);
}

void FileIO::open(std::string_view filename, std::int32_t open_type) {
    if (m_file) {   // one file per object: the earlier one is closed, not leaked
        std::fclose(m_file);
        m_file = nullptr;
    }
    file_num = -1;
    m_openError.clear();
    m_missing = false;
    m_name = filename;
    m_written = 0;
    int flags = 0;
    const char* mode = nullptr;
    switch (open_type) {
    case Read: flags = O_RDONLY; mode = "rb"; break;
    case Write: flags = O_WRONLY | O_CREAT | O_TRUNC; mode = "wb"; break;
    case Append: flags = O_WRONLY | O_CREAT | O_APPEND; mode = "ab"; break;
    default: m_openError = "Bad file mode"; return;
    }
    std::error_code ec;
    const std::uint64_t largest = open_type == Read ? kLargestTextFile : files::kLargestFile;
    const int fd = files::openRegularFile(std::filesystem::path(filename), flags, largest, ec);
    if (fd < 0) {
        m_openError = ec.message();
        m_missing = ec == std::errc::no_such_file_or_directory;
        return;
    }
    m_file = ::fdopen(fd, mode);
    if (!m_file) {
        m_openError = std::strerror(errno);
        ::close(fd);
        return;
    }
    file_num = fd;
}

void FileIO::openBinaryFile(std::string_view filename, std::int32_t open_type) {
    open(filename, open_type);
}

void FileIO::openTextFile(std::string_view filename, std::int32_t open_type) {
    open(filename, open_type);
}

std::string FileIO::createTempTextFile(std::string_view Filename) {
    if (Filename.find_first_of("/\\") != std::string_view::npos)
        throw VtError(vtErrBadArgument, source("createTempTextFile"),
                      "A temporary file name must not name a folder: \"" + std::string(Filename) + "\".");
    const std::string folder = Paths::getTempFolder();
    if (folder.empty())
        throw VtError(vtErrPathFileAccess, source("createTempTextFile"),
                      "No private temporary folder could be made for \"" + std::string(Filename) + "\".");
    const std::string full_name = Paths::concatenatePath(folder, Filename);
    openTextFile(full_name, Write);
    if (file_num <= 0)
        throw VtError(vtErrPathFileAccess, source("createTempTextFile"),
                      "The file \"" + full_name + "\" could not be created: " + m_openError + ".");
    return full_name;
}

void FileIO::closeFile() {
    if (!m_file) return;
    const int result = std::fclose(m_file);
    m_file = nullptr;   // the number stays: using it again is an error
    if (result != 0) throw writeFailure(errno, "closeFile");
}

bool FileIO::usable(const char* procedure) const {
    if (file_num <= 0) return false;
    if (!m_file) throw VtError(vtErrBadFileNumber, source(procedure), "Bad file name or number");
    return true;
}

bool FileIO::atEndOfStream() {
    if (!usable("atEndOfStream")) return true;
    const int c = std::getc(m_file);
    if (c == EOF) return true;
    std::ungetc(c, m_file);
    return false;
}

std::string FileIO::readLine() {
    if (!usable("readLine")) return {};
    int c = std::getc(m_file);
    if (c == EOF) {
        if (std::ferror(m_file)) throw VtError(vtErrBadFileMode, source("readLine"), "Bad file mode");
        throw VtError(vtErrInputPastEndOfFile, source("readLine"), "Input past end of file");
    }
    std::string str;
    for (; c != EOF && c != '\r' && c != '\n'; c = std::getc(m_file)) str.push_back(static_cast<char>(c));
    if (c == '\r') {
        const int next = std::getc(m_file);
        if (next != '\n' && next != EOF) std::ungetc(next, m_file);
    }
    return str;
}

VtError FileIO::writeFailure(int error, const char* procedure) const {
    return VtError(vtErrDeviceIO, source(procedure),
                   "The file \"" + m_name + "\" could not be written: " + std::generic_category().message(error) + ".");
}

void FileIO::writeBytes(const void* bytes, std::size_t count, const char* procedure) {
    // Past stdio's buffer, straight to the file: a full disk shows at the write that met it.
    if (const int error = files::writeAll(file_num, {static_cast<const char*>(bytes), count}, m_written))
        throw writeFailure(error, procedure);
}

void FileIO::writeLine(std::string_view s) {
    if (!usable("writeLine")) return;
    std::string line(s);
    line += "\r\n";
    writeBytes(line.data(), line.size(), "writeLine");
}

void FileIO::writeBinaryInt(std::int16_t i) {
    if (!usable("writeBinaryInt")) return;
    writeBytes(&i, sizeof i, "writeBinaryInt");
}

void FileIO::writeBinaryNInt(std::int16_t i, std::int32_t n) {
    if (!usable("writeBinaryNInt")) return;
    for (std::int32_t idx = 0; idx < n; ++idx) writeBytes(&i, sizeof i, "writeBinaryNInt");
}

void FileIO::writeBinaryFlt(float f) {
    if (!usable("writeBinaryFlt")) return;
    writeBytes(&f, sizeof f, "writeBinaryFlt");
}

void FileIO::writeBinaryNFlt(float f, std::int32_t n) {
    if (!usable("writeBinaryNFlt")) return;
    for (std::int32_t idx = 0; idx < n; ++idx) writeBytes(&f, sizeof f, "writeBinaryNFlt");
}

void FileIO::writeBinaryDbl(double d) {
    if (!usable("writeBinaryDbl")) return;
    writeBytes(&d, sizeof d, "writeBinaryDbl");
}

void FileIO::writeBinaryChar(std::string_view c) {
    if (!usable("writeBinaryChar")) return;
    const std::string str = toWindows1252(c);
    const char b = str.empty() ? ' ' : str[0];
    writeBytes(&b, 1, "writeBinaryChar");
}

void FileIO::writeBinaryStr(std::string_view s, std::int32_t l) {
    if (!usable("writeBinaryStr") || l <= 0) return;
    std::string b = toWindows1252(s);
    b.resize(static_cast<std::size_t>(l), '\0');
    writeBytes(b.data(), b.size(), "writeBinaryStr");
}

std::string FileIO::memberDump() const {
    return VariableDump().add("file_num", file_num).text();
}
