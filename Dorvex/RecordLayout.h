#pragma once
// The layout of one aircraft-record version: every field with its place, shape
// and type, the constants its interface publishes, the character stretches that
// byte-order conversion leaves alone and the fields a panel template supplies.
// The tables themselves are generated (RecordFields_v*.cpp).

#include <cstdint>
#include <span>
#include <string_view>

namespace dorvex {

enum class FieldType : std::uint8_t { Long, Float, Text };

enum class FieldKind : std::uint8_t {
    Property,        ///< a get/put pair reaches it
    Unimplemented,   ///< declared by the interface, no storage
    DumpOnly,        ///< a stretch no property reaches, listed by the text dump
};

struct FieldDescriptor {
    const char* name;
    const char* dumpName;   ///< the name the text dump lists it under
    std::int32_t dispid;    ///< -1 for a stretch without property
    FieldType type;
    FieldKind kind;
    std::uint8_t rank;      ///< 0 for a single value or a single text
    std::int32_t sizes[3];  ///< 1 beyond the rank
    std::int32_t offset;    ///< in the record; -1 when unimplemented
    std::int32_t elementBytes;   ///< 4, or the length of a text

    std::int32_t elementCount() const { return sizes[0] * sizes[1] * sizes[2]; }
};

struct ConstantDescriptor {
    const char* name;
    std::int32_t dispid;
    std::int32_t value;
};

struct ByteRange {
    std::int32_t offset;
    std::int32_t length;
};

struct RecordLayout {
    int version;                 ///< 5, 6 or 7
    std::int32_t recordSize;     ///< bytes after the five-byte file head
    std::int32_t fileVersion;    ///< the version word written and accepted
    std::span<const FieldDescriptor> fields;   ///< record order; unimplemented ones last
    std::span<const ConstantDescriptor> constants;   ///< interface order
    std::span<const std::uint16_t> fieldsByName;
    std::span<const std::uint16_t> constantsByName;
    std::span<const ByteRange> textRanges;      ///< ascending, never byte-swapped
    std::span<const std::uint16_t> panelFields;   ///< what copyPanel takes over

    /// A property (implemented or not) by its name; nullptr when there is none.
    const FieldDescriptor* findField(std::string_view name) const;
    const ConstantDescriptor* findConstant(std::string_view name) const;
};

extern const RecordLayout kRecordLayout_v5;
extern const RecordLayout kRecordLayout_v6;
extern const RecordLayout kRecordLayout_v7;

}  // namespace dorvex
