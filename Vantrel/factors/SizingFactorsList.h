#pragma once
// The program's named design factors: built-in defaults, overridden by the
// "SizingFactors" file in the program's folder. All values are held in SI units.

#include "factors/SizingFactor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// How a factor row gets its default and what it holds.
enum class FactorKind { Double, Converted, Density, Long, Text };
template <FactorKind> struct FactorValue { using type = double; };
template <> struct FactorValue<FactorKind::Long> { using type = std::int32_t; };
template <> struct FactorValue<FactorKind::Text> { using type = std::string; };

class SizingFactorsList {
public:
    /// Reads fileName (a missing or unreadable file leaves every default) and sets
    /// every factor. Lines the factors cannot use as written are named in one warning.
    explicit SizingFactorsList(const std::string& fileName);
    SizingFactorsList(const std::string& fileName, UnitConverter convert);
    SizingFactorsList(const SizingFactorsList&) = delete;
    SizingFactorsList& operator=(const SizingFactorsList&) = delete;

    /// A diagnostic: one message box per file entry, in file order.
    void showSizingFactorsList() const;

    double getDoubleFactor(const std::string& key, double defaultValue);
    std::int32_t getLongFactor(const std::string& key, std::int32_t defaultValue);
    std::string getStringFactor(const std::string& key, const std::string& defaultValue);

    const std::vector<SizingFactor>& entries() const { return list; }
    std::string memberDump() const;

#define VT_SIZING_FACTOR(kind, property, key, def, from, to) \
    const auto& property() const { return f_##property; }
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR

private:
    void readSizingFactorsList(const std::string& fileName);
    void initializeFactors();
    const SizingFactor* findEntry(const std::string& key) const;
    /// The first entry of key and its trimmed value text; nullptr when the default
    /// stands (no entry, an empty value, or a value that could not be converted).
    const SizingFactor* decidingEntry(const std::string& key, std::string& text);
    template <FactorKind K, class Literal>
    typename FactorValue<K>::type rowValue(const char* key, Literal literal, const char* from,
                                           const char* to);
    /// The number of a deciding entry's text; nullopt (and a note) when it is out of range.
    std::optional<double> entryNumber(const SizingFactor& entry, const std::string& text);
    /// value where the factor's range holds it (or it has none), else defaultValue and a note.
    std::int32_t boundedLong(const char* key, std::int32_t value, std::int32_t defaultValue);
    void note(const SizingFactor& entry, const std::string& what);
    void reportProblems(const std::string& fileName) const;

    UnitConverter m_convert;
    std::vector<SizingFactor> list;
    std::vector<std::string> m_problems;

#define VT_SIZING_FACTOR(kind, property, key, def, from, to) \
    FactorValue<FactorKind::kind>::type f_##property{};
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR
};

/// The program's one factor list, created with its first use from the file in
/// the program's folder.
const SizingFactorsList& sf();
