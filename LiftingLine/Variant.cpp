#include "LiftingLine/Variant.h"

#include "LiftingLine/IniFile.h"
#include "LiftingLine/TextChunks.h"

#include <cmath>
#include <charconv>
#include <limits>

namespace murvane {

namespace {

std::optional<std::int32_t> roundedInt32(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double r = std::nearbyint(value);   // the default rounding: half to even
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

}  // namespace

Variant Variant::fromInteger(std::int64_t value) {
    Variant v;
    v.type = Type::Integer;
    v.integer = value;
    return v;
}

Variant Variant::fromDouble(double value) {
    Variant v;
    v.type = Type::Double;
    v.number = value;
    return v;
}

Variant Variant::fromBoolean(bool value) {
    Variant v;
    v.type = Type::Boolean;
    v.integer = value ? -1 : 0;
    return v;
}

Variant Variant::fromText(std::string value, bool byReference) {
    Variant v;
    v.type = Type::Text;
    v.text = std::move(value);
    v.byReference = byReference;
    return v;
}

Variant Variant::null() {
    Variant v;
    v.type = Type::Null;
    return v;
}

Variant Variant::object() {
    Variant v;
    v.type = Type::Object;
    return v;
}

std::optional<std::int32_t> Variant::toInt32() const {
    switch (type) {
    case Type::Empty: return 0;
    case Type::Boolean:
    case Type::Integer:
        if (integer < std::numeric_limits<std::int32_t>::min() || integer > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(integer);
    case Type::Double: return roundedInt32(number);
    case Type::Text: {
        const std::string digits = trimmed(text);
        std::size_t used = 0;
        const double value = parseCNumber(digits, &used);
        if (used == 0 || used != digits.size()) return std::nullopt;
        return roundedInt32(value);
    }
    case Type::Null:
    case Type::Object: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> Variant::toText() const {
    switch (type) {
    case Type::Empty: return std::string();
    case Type::Boolean:
    case Type::Integer: return std::to_string(integer);
    case Type::Double: {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
        return std::string(buffer, result.ptr);
    }
    case Type::Text: return text;
    case Type::Null:
    case Type::Object: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace murvane
