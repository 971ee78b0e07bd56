#pragma once
// One open file: text lines in and out, or raw little-endian binary values out.
// Opening never fails loudly: a bad mode or a file that cannot be opened leaves
// the object without a file (file number -1), and reading or writing then does
// nothing; openError() tells why. Only regular files are opened, never waiting on
// a FIFO or a device, and a file to read no larger than kLargestTextFile.
// Text lines may end in CR LF, LF or CR; lines are written with CR LF, each at
// once, so a write that fails (a full disk) says so at that line, naming the file.
// The file closes with the object; writing to a file truncates it first.

#include "core/errors/VtError.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class FileIO {
public:
    enum OpenType : std::int32_t { Read = 1, Write = 2, Append = 3 };

    FileIO() = default;
    ~FileIO();
    FileIO(const FileIO&) = delete;
    FileIO& operator=(const FileIO&) = delete;

    /// The largest file read: the program's text files are far smaller.
    static constexpr std::uint64_t kLargestTextFile = 64u << 20;

    /// The open file's number; -1 when nothing was opened or opening failed.
    std::int32_t fileNumber() const { return file_num; }
    /// Why the last open failed ("Not a regular file", "No such file or directory");
    /// empty after an open that succeeded.
    const std::string& openError() const { return m_openError; }
    /// True when the last open failed only because there is no such file.
    bool fileMissing() const { return m_missing; }

    void openBinaryFile(std::string_view filename, std::int32_t open_type);
    void openTextFile(std::string_view filename, std::int32_t open_type);
    /// Opens Filename in the private temporary folder for output and returns its
    /// full name; throws VtError when it cannot be opened.
    std::string createTempTextFile(std::string_view Filename);
    void closeFile();

    bool atEndOfStream();
    /// Throws VtError when the file is at its end.
    std::string readLine();
    void writeLine(std::string_view s);

    void writeBinaryInt(std::int16_t i);
    void writeBinaryNInt(std::int16_t i, std::int32_t n);
    void writeBinaryFlt(float f);
    void writeBinaryNFlt(float f, std::int32_t n);
    void writeBinaryDbl(double d);
    /// The first character of c in Windows-1252; a blank when c is empty.
    void writeBinaryChar(std::string_view c);
    /// Exactly l bytes: s in Windows-1252, cut or padded with zero bytes.
    void writeBinaryStr(std::string_view s, std::int32_t l);

    std::string memberDump() const;

private:
    void open(std::string_view filename, std::int32_t open_type);
    /// False when there is no file; throws when the file was closed.
    bool usable(const char* procedure) const;
    void writeBytes(const void* bytes, std::size_t count, const char* procedure);
    VtError writeFailure(int error, const char* procedure) const;

    std::FILE* m_file = nullptr;
    std::int32_t file_num = -1;
    std::string m_name;          // for the messages of a failed write
    std::size_t m_written = 0;   // bytes written since the file opened
    std::string m_openError;
    bool m_missing = false;
};
