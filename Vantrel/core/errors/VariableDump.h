#pragma once
// The error report's text of variables: each value as an indented tag line,
// arrays and collections as blocks of such lines. A report reader sees this text
// as it is (nothing parses the tags), so the layout is kept to the character.
//
// Every class writes its members the same way, for the report only:
//     std::string memberDump() const {
//         return VariableDump().add("start_time", start_time).add("freq", freq).text();
//     }
// Members whose type is one of the program's own classes are listed with
// external(name): they are named, not formatted.

#include "core/errors/VtError.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

inline constexpr std::string_view kCrLf = "\r\n";

/// A variable never assigned, and one explicitly null.
struct EmptyValue {};
struct NullValue {};
inline constexpr EmptyValue vtEmpty{};
inline constexpr NullValue vtNull{};

/// An array with its own bounds (one to three dimensions are listed element by
/// element), its elements stored with the last index varying fastest. No bounds
/// is an array never sized.
template <class T>
struct ArrayDump {
    std::span<const T> elements;
    std::vector<std::pair<int, int>> bounds;   ///< lower and upper bound per dimension
};

/// A collection: its members are listed as name[1], name[2], ...
template <class Range>
struct CollectionDump {
    const Range& members;
};
template <class Range>
CollectionDump<Range> asCollection(const Range& members) { return {members}; }

namespace dump_detail {

void openTag(std::string& out, std::string_view name, int indent);
void closeTag(std::string& out, std::string_view name, int indent);   // up to the name's first blank
void plainLine(std::string& out, std::string_view name, std::string_view text, int indent);
void specialLine(std::string& out, std::string_view name, std::string_view text, int indent);
std::string numberText(double value, int significantDigits);
std::string typeName(const std::type_info& type);
std::string indexedName(std::string_view name, std::span<const int> indexes);
std::string formatFailure(std::int32_t number);

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

template <class T>
concept Pointer = std::is_pointer_v<T> || requires(const T& p) {
    typename T::element_type;
    { p.get() };
};

template <class T>
concept ArrayRange = std::ranges::input_range<const T> && !TextLike<T>;

template <class T> void write(std::string& out, std::string_view name, const T& value, int indent);

template <class Range>
void writeCollection(std::string& out, std::string_view name, const Range& members, int indent) {
    out.append(static_cast<std::size_t>(indent), ' ').append("<").append(name).append(">").append(kCrLf);
    int number = 1;
    for (const auto& member : members)
        write(out, std::string(name) + "[" + std::to_string(number++) + "]", member, indent + 2);
    out.append(static_cast<std::size_t>(indent), ' ').append("</").append(name).append(">").append(kCrLf);
}

template <class T>
void writeArray(std::string& out, std::string_view name, const ArrayDump<T>& array, int indent) {
    openTag(out, name, indent);
    const auto& bounds = array.bounds;
    if (bounds.empty()) {
        out.append("{UnInitialised Array}");
    } else if (bounds.size() > 3) {
        out.append("{Dump truncated at " + std::to_string(bounds.size()) + " dimensions}");
    } else {
        std::vector<int> index;
        for (const auto& b : bounds) {
            if (b.second < b.first) break;   // an empty dimension holds no element
            index.push_back(b.first);
        }
        std::size_t position = 0;
        while (index.size() == bounds.size() && position < array.elements.size()) {
            write(out, indexedName(name, index), array.elements[position++], indent + 2);
            std::size_t d = index.size();   // odometer: the last index turns fastest
            while (d > 0 && ++index[d - 1] > bounds[d - 1].second) {
                index[d - 1] = bounds[d - 1].first;
                --d;
            }
            if (d == 0) break;
        }
    }
    closeTag(out, name, indent);
}

template <class T>
void writeValue(std::string& out, std::string_view name, const T& value, int indent) {
    if constexpr (std::same_as<T, bool>) {
        plainLine(out, name, value ? "True" : "False", indent);
    } else if constexpr (std::same_as<T, char>) {
        plainLine(out, name, std::string_view(&value, 1), indent);
    } else if constexpr (std::integral<T>) {
        plainLine(out, name, std::to_string(value), indent);
    } else if constexpr (std::same_as<T, float>) {
        plainLine(out, name, numberText(value, 7), indent);
    } else if constexpr (std::floating_point<T>) {
        plainLine(out, name, numberText(static_cast<double>(value), 15), indent);
    } else if constexpr (std::is_enum_v<T>) {
        plainLine(out, name, std::to_string(static_cast<std::underlying_type_t<T>>(value)), indent);
    } else if constexpr (TextLike<T>) {
        plainLine(out, name, std::string_view(value), indent);
    } else if constexpr (std::same_as<T, EmptyValue>) {
        specialLine(out, name, "{Empty}", indent);
    } else if constexpr (std::same_as<T, NullValue>) {
        specialLine(out, name, "{Null}", indent);
    } else if constexpr (std::same_as<T, std::nullptr_t>) {
        specialLine(out, name, "{Nothing}", indent);
    } else if constexpr (requires { value.has_value(); *value; }) {   // optional: unset is Empty
        if (value.has_value()) write(out, name, *value, indent);
        else specialLine(out, name, "{Empty}", indent);
    } else if constexpr (Pointer<T>) {   // an object reference
        if (!value) {
            specialLine(out, name, "{Nothing}", indent);
        } else {
            using Pointee = std::remove_cvref_t<decltype(*value)>;
            if constexpr (ArrayRange<Pointee>) writeCollection(out, name, *value, indent);
            else specialLine(out, name, "{" + typeName(typeid(*value)) + "}", indent);
        }
    } else if constexpr (requires { value.elements; value.bounds; }) {
        writeArray(out, name, value, indent);
    } else if constexpr (requires { value.members; }) {
        writeCollection(out, name, value.members, indent);
    } else if constexpr (ArrayRange<T>) {
        using Element = std::ranges::range_value_t<const T>;
        std::vector<Element> elements(std::ranges::begin(value), std::ranges::end(value));
        ArrayDump<Element> array{elements, {}};
        if (!elements.empty()) array.bounds.push_back({0, static_cast<int>(elements.size()) - 1});
        writeArray(out, name, array, indent);
    } else {
        static_assert(sizeof(T) == 0, "not a dumpable value: list the program's own types with external()");
    }
}

// No error leaves the formatter: a value that fails is replaced by a note, and
// only that value (an element's failure spoils only that element).
template <class T>
void write(std::string& out, std::string_view name, const T& value, int indent) {
    std::string text;
    try {
        writeValue(text, name, value, indent);
    } catch (...) {
        text = formatFailure(currentError().number);
    }
    out += text;
}

}  // namespace dump_detail

/// The text of one named value at the given indent (callers use 4).
template <class T>
std::string wdrFormatVariable(std::string_view name, const T& value, int indent = 4) {
    std::string out;
    dump_detail::write(out, name, value, indent);
    return out;
}

/// One section of the report (locals, members, parameters): the entries in
/// order, or "{None}" when there are none.
class VariableDump {
public:
    template <class T>
    VariableDump& add(std::string_view name, const T& value) {
        dump_detail::write(m_text, name, value, 4);
        ++m_count;
        return *this;
    }
    /// A variable of one of the program's own types: named, not formatted.
    VariableDump& external(std::string_view name);
    std::string text() const { return m_count == 0 ? std::string("{None}") : m_text; }

private:
    std::string m_text;
    int m_count = 0;
};

/// The whole context text handed to the error report.
std::string contextText(std::string_view localText, std::string_view moduleText,
                        std::string_view globalText, std::string_view parameterText);
