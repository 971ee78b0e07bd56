#include "Dorvex/TextDump.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace dorvex {

namespace {

void appendValue(std::string& line, const FieldDescriptor& field, const std::uint8_t* at) {
    char number[512];
    std::to_chars_result done{};
    if (field.type == FieldType::Text) {
        // As stored; a line feed inside ends its line like every other.
        const auto* text = reinterpret_cast<const char*>(at);
        for (const char c : std::string_view(text, ::strnlen(text, static_cast<std::size_t>(field.elementBytes)))) {
            if (c == '\n') line.push_back('\r');
            line.push_back(c);
        }
        return;
    }
    if (field.type == FieldType::Long) {
        std::int32_t value = 0;
        std::memcpy(&value, at, 4);
        done = std::to_chars(number, number + sizeof number, value);
    } else {
        float value = 0;
        std::memcpy(&value, at, 4);
        // Fixed, six decimals, '.' always: what "%f" gives in the C locale.
        done = std::to_chars(number, number + sizeof number, static_cast<double>(value), std::chars_format::fixed, 6);
    }
    line.append(number, done.ptr);
}

void appendIndex(std::string& line, std::int32_t index) {
    char digits[16];
    const auto done = std::to_chars(digits, digits + sizeof digits, index);
    line.push_back('[');
    line.append(digits, done.ptr);
    line.push_back(']');
}

}  // namespace

std::string dumpRecord(const AcfRecord& record) {
    std::string text;
    text.reserve(static_cast<std::size_t>(record.size()) * 6);
    std::string line;
    for (const FieldDescriptor& field : record.layout().fields) {
        if (field.kind == FieldKind::Unimplemented) continue;
        const std::uint8_t* at = record.bytes() + field.offset;
        for (std::int32_t i = 0; i < field.elementCount(); ++i, at += field.elementBytes) {
            line.assign(field.dumpName);
            // Last index fastest, as the elements lie in the record.
            if (field.rank >= 1) appendIndex(line, i / (field.sizes[1] * field.sizes[2]));
            if (field.rank >= 2) appendIndex(line, i / field.sizes[2] % field.sizes[1]);
            if (field.rank >= 3) appendIndex(line, i % field.sizes[2]);
            line += ": ";
            appendValue(line, field, at);
            line += "\r\n";
            text += line;
        }
    }
    return text;
}

}  // namespace dorvex
