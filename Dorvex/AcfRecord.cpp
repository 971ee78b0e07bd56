#include "Dorvex/AcfRecord.h"

#include "Dorvex/FileHead.h"

#include "com/ErrorInfo.h"
#include "files/AtomicWrite.h"
#include "files/Descriptor.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <string>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvex {

namespace {

// Puts the record back into memory order however the write ends.
class SwappedForWriting {
public:
    SwappedForWriting(AcfRecord& record, bool swap) : m_record(swap ? &record : nullptr) {
        if (m_record) m_record->swapByteOrder();
    }
    ~SwappedForWriting() {
        if (m_record) m_record->swapByteOrder();
    }
    SwappedForWriting(const SwappedForWriting&) = delete;
    SwappedForWriting& operator=(const SwappedForWriting&) = delete;

private:
    AcfRecord* m_record;
};

// Version 5 records carry exactly 532; a later version's record keeps its layout
// through its hundred (650, 799), and the next hundred is another record.
bool acceptsFileVersion(const RecordLayout& layout, std::int32_t version) {
    if (layout.version == 5) return version == layout.fileVersion;
    return version >= layout.fileVersion && version < layout.fileVersion + 100;
}

// The latest layout whose whole record fits in the bytes after the head, when it is later than
// the one the version word names; nullptr for none.
const RecordLayout* laterRecordHeld(const RecordLayout& named, std::int64_t afterHead) {
    const RecordLayout* held = nullptr;
    for (const RecordLayout* later : {&kRecordLayout_v6, &kRecordLayout_v7})
        if (later->version > named.version && afterHead >= later->recordSize) held = later;
    return held;
}

void swapOutsideText(std::uint8_t* data, const RecordLayout& layout) {
    std::int32_t at = 0;
    for (const ByteRange& text : layout.textRanges) {
        swapWordBytes(data + at, text.offset - at);
        at = text.offset + text.length;
    }
    swapWordBytes(data + at, layout.recordSize - at);
}

}  // namespace

void swapWordBytes(std::uint8_t* data, std::int64_t length) {
    for (std::int64_t i = 0; i + 4 <= length; i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
}

AcfRecord::AcfRecord(const RecordLayout& layout)
    : m_layout(layout), m_bytes(new std::uint8_t[static_cast<std::size_t>(layout.recordSize)]()) {}

void AcfRecord::clear() { std::memset(m_bytes.get(), 0, static_cast<std::size_t>(size())); }

void AcfRecord::swapByteOrder() { swapOutsideText(m_bytes.get(), m_layout); }

int AcfRecord::read(const std::string& path) {
    files::Descriptor file(openRegularFile(path));
    if (file.get() < 0) return kReadNotOpened;

    std::uint8_t flag = 0;
    if (readUpTo(file.get(), &flag, 1) != 1) {
        std::fprintf(stderr, "Error reading os flag\n");
        return kReadNoFlag;
    }
    if (!isFlag(flag)) {
        std::fprintf(stderr, "Unknown os flag = '%c'\n", flag);
        return kReadUnknownFlag;
    }
    std::uint8_t word[4];
    if (readUpTo(file.get(), word, 4) != 4) {
        std::fprintf(stderr, "Error reading version number\n");
        return kReadNoVersion;
    }
    if (flag == 'a') swapWordBytes(word, 4);
    std::int32_t version = 0;
    std::memcpy(&version, word, 4);
    // named only when refused: a file read in the normal way leaves no line on standard error
    if (!acceptsFileVersion(m_layout, version)) {
        std::fprintf(stderr, "Plane version = %d\n", version);
        return kReadWrongVersion;
    }

    struct stat st {};
    if (::fstat(file.get(), &st) == 0)
        if (const RecordLayout* later = laterRecordHeld(m_layout, std::int64_t{st.st_size} - 5)) {
            com::setErrorInfo("its version word " + std::to_string(version) + " names a version " +
                              std::to_string(m_layout.version) + " record of " + std::to_string(size()) +
                              " bytes, but " + std::to_string(std::int64_t{st.st_size} - 5) +
                              " bytes follow the head, enough for a whole version " +
                              std::to_string(later->version) + " record");
            return kReadWrongLayout;
        }

    // Read beside the record and take it over only when it arrived whole.
    const auto n = static_cast<std::size_t>(size());
    std::unique_ptr<std::uint8_t[]> incoming(new std::uint8_t[n]);
    if (readUpTo(file.get(), incoming.get(), n) != n) {
        std::fprintf(stderr, "Error reading plane data\n");
        return kReadShortRecord;
    }
    if (flag == 'a') swapOutsideText(incoming.get(), m_layout);
    m_bytes.swap(incoming);
    return kReadOk;
}

int AcfRecord::write(const std::string& path, char flag) {
    if (path.empty()) {
        com::setErrorInfo({});
        return kWriteNotCreated;
    }
    std::uint8_t word[4];
    std::memcpy(word, &m_layout.fileVersion, 4);
    if (flag == 'a') swapWordBytes(word, 4);
    std::error_code failure;
    {
        SwappedForWriting swapped(*this, flag == 'a');
        // Replaces the file whole or not at all: a failed write never spoils the file that was there.
        failure = files::writeFileAtomically(
            path, {std::string_view(&flag, 1), std::string_view(reinterpret_cast<const char*>(word), 4),
                   std::string_view(reinterpret_cast<const char*>(m_bytes.get()), static_cast<std::size_t>(size()))});
    }
    // The result code says only where it failed; the client may ask why.
    com::setErrorInfo(failure ? failure.message() : std::string());
    if (!failure) return kWriteOk;
    if (isNotCreated(failure)) return kWriteNotCreated;
    std::fprintf(stderr, "Error writing plane data\n");
    return kWriteShortRecord;
}

bool isNotCreated(const std::error_code& failure) {
    const auto e = static_cast<std::errc>(failure.value());
    return failure.category() == std::generic_category() &&
           (e == std::errc::no_such_file_or_directory || e == std::errc::not_a_directory ||
            e == std::errc::is_a_directory || e == std::errc::permission_denied ||
            e == std::errc::read_only_file_system || e == std::errc::filename_too_long ||
            e == std::errc::too_many_symbolic_link_levels);
}

}  // namespace dorvex
