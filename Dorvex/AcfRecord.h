#pragma once
// One aircraft record in memory and its .acf file: a byte-order flag ('i' for
// least significant byte first, 'a' for most significant first), the version
// word in that order, then the record. In memory the numeric words are always
// least significant byte first; texts are never reordered.

#include "Dorvex/RecordLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

namespace dorvex {

/// Reverses the four bytes of every 4-byte group below `length`.
void swapWordBytes(std::uint8_t* data, std::int64_t length);

/// Result codes of AcfRecord::read.
enum ReadResult : int {
    kReadOk = 0,
    kReadNotOpened = -1,
    kReadNoFlag = -2,
    kReadUnknownFlag = -3,
    kReadNoVersion = -4,
    kReadWrongVersion = -5,
    kReadShortRecord = -6,
    kReadWrongLayout = -7,   ///< the file holds a later version's whole record
};

/// Result codes of AcfRecord::write. The file is written in one piece, so the
/// head can't fail apart from the record (-2 and -3 are not used).
enum WriteResult : int {
    kWriteOk = 0,
    kWriteNotCreated = -1,
    kWriteShortRecord = -4,
};

/// A write failure that means the file could not be made at all (no such folder, no right).
bool isNotCreated(const std::error_code& failure);

class AcfRecord {
public:
    explicit AcfRecord(const RecordLayout& layout);   ///< all zero bytes

    const RecordLayout& layout() const { return m_layout; }
    std::uint8_t* bytes() { return m_bytes.get(); }
    const std::uint8_t* bytes() const { return m_bytes.get(); }
    std::int32_t size() const { return m_layout.recordSize; }

    void clear();
    /// Converts every numeric word between the byte orders; its own inverse.
    void swapByteOrder();

    /// Accepts 532 for version 5, 600 to 699 for 6 and 700 to 799 for 7. Bytes after the record are
    /// passed over, unless there are enough of them for a later version's whole record: such a
    /// file's version word was changed, and its record would read as another airplane (the reason
    /// is left as the thread's error info). On any failure the record keeps what it held: a
    /// damaged file never leaves half a record behind.
    int read(const std::string& path);
    /// flag is 'i' or 'a'; the file is replaced whole or left as it was, and the
    /// record is in memory order again afterwards, also on failure.
    int write(const std::string& path, char flag);

private:
    const RecordLayout& m_layout;
    std::unique_ptr<std::uint8_t[]> m_bytes;
};

struct ACFRecord_v5 : AcfRecord {
    ACFRecord_v5() : AcfRecord(kRecordLayout_v5) {}
};
struct ACFRecord_v6 : AcfRecord {
    ACFRecord_v6() : AcfRecord(kRecordLayout_v6) {}
};
struct ACFRecord_v7 : AcfRecord {
    ACFRecord_v7() : AcfRecord(kRecordLayout_v7) {}
};

}  // namespace dorvex
