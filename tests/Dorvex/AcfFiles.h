#pragma once
// Small .acf fixtures built in the tests: a five-byte head and a record of
// zeros or of seeded pseudo-random bytes, and reading bytes back out of a file.

#include "Dorvex/ACFFile.h"
#include "Dorvex/RecordLayout.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace acf_files {

inline const dorvex::RecordLayout& layoutOf(int version) {
    return version == 5 ? dorvex::kRecordLayout_v5 : version == 6 ? dorvex::kRecordLayout_v6 : dorvex::kRecordLayout_v7;
}

inline std::unique_ptr<dorvex::IACFFile> makeFile(int version) {
    if (version == 5) return std::make_unique<dorvex::ACFFile_v5>();
    if (version == 6) return std::make_unique<dorvex::ACFFile_v6>();
    return std::make_unique<dorvex::ACFFile_v7>();
}

/// The flag byte and the version word in the flag's byte order.
inline std::string head(char flag, std::int32_t version) {
    const auto v = static_cast<std::uint32_t>(version);
    std::string bytes(1, flag);
    for (int i = 0; i < 4; ++i) {
        const int shift = flag == 'a' ? 24 - 8 * i : 8 * i;
        bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
    }
    return bytes;
}

/// A whole file of the version whose record bytes are all pseudo-random.
inline std::string randomFile(int version, char flag, unsigned seed) {
    const dorvex::RecordLayout& layout = layoutOf(version);
    std::string bytes = head(flag, layout.fileVersion);
    std::mt19937 random(seed);
    for (std::int32_t i = 0; i < layout.recordSize; ++i) bytes.push_back(static_cast<char>(random() & 0xFF));
    return bytes;
}

/// The four bytes at a file offset as a number, most significant first.
inline std::uint32_t bigEndianAt(const std::string& file, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(file.at(at + i));
    return v;
}

/// Calls fn(IACFFile::Indexes) with the indexes held in a vector (at most three).
template <class Fn>
auto withIndexes(const std::vector<std::int32_t>& i, Fn fn) {
    switch (i.size()) {
    case 0: return fn({});
    case 1: return fn({i[0]});
    case 2: return fn({i[0], i[1]});
    default: return fn({i[0], i[1], i[2]});
    }
}

}  // namespace acf_files
