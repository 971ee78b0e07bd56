#pragma once
// The parameter set: an ordered list of "name = value" entries through which the
// design document and its components save and restore their state. It lives in
// the drawing as extended data: the design's set in the carriers of the block
// "VantrelParameters" with a checksum last, marks such as "Mirror" in one
// entity's own data. The getters never fail; they answer their fallback.

#include "core/text/Blanks.h"
#include "document/EntryIndex.h"
#include "document/EntryList.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cad {
class Document;
class Entity;
class ExtendedData;
}  // namespace cad

class XData {
public:
    static constexpr const char* applicationName = "Vantrel";
    static constexpr const char* blockName = "VantrelParameters";
    static constexpr const char* checksumName = "ParameterCheckSum";
    /// Versions above this date store numbers in the C locale, older ones as their writer's
    /// locale wrote them, without digit grouping (Functions::ungroupedNumber).
    static constexpr std::int32_t lastLocaleVersion = 20020700;

    /// Adds the checksum entry and stores the whole list in the block; false (and
    /// the user told) when any part of it could not be stored.
    bool saveVTLParameters(cad::Document& doc);
    /// Replaces the list by the one stored in doc (the block, else the layer "0");
    /// true when an entry was read. A wrong checksum keeps the entries (see warnIfDamaged).
    bool loadVTLParameters(const cad::Document& doc);
    /// Whether doc stores a set that loadVTLParameters reads an entry of, found without reading it.
    static bool storedIn(const cad::Document& doc);
    /// Tells the user the file appears damaged when the checksum disagrees with the
    /// entries. Opening a design calls it once, after the refusals it may meet.
    void warnIfDamaged() const;

    /// Replaces pname's entry by a new one at the end. Numbers are written in the
    /// C locale with a sign position, Booleans as "True"/"False", text trimmed.
    template <class T>
    void setParam(std::string_view pname, const T& value) {
        if constexpr (std::same_as<T, bool>) {
            setEntry(pname, value ? "True" : "False");
        } else if constexpr (std::integral<T>) {
            NumberBuffer text;
            setEntry(pname, integerText(static_cast<std::int64_t>(value), text));
        } else if constexpr (std::floating_point<T>) {
            NumberBuffer text;
            setEntry(pname, numberText(static_cast<double>(value), std::same_as<T, float> ? 7 : 15, text));
        } else {
            setEntry(pname, withoutBlanks(std::string_view(value)));
        }
    }

    bool writeXData(cad::Entity& ent);
    /// Stores entries from first_idx (1-based) on in at most max_n strings, in
    /// place of the set's earlier items; last_idx gets the last entry stored.
    bool writeNXData(cad::Entity& ent, std::int32_t first_idx, std::int32_t& last_idx, std::int32_t max_n);
    bool readXData(const cad::Entity& ent);
    /// Appends the entries stored in the entity; true when it appended one.
    bool readMoreXData(const cad::Entity& ent);

    bool isSet(std::string_view pname) const;
    /// Whether no name has more than one entry, as in every set written key by key.
    bool namesEachOnce() const;
    /// The first entry of pname as the set holds it, blanks and all; empty when none. A view
    /// into the set, good until it changes.
    EntryList::Entry entryText(std::string_view pname) const;
    /// Appends an entry as a set holds it ("name = value"): a set put together from others.
    void addEntry(std::string_view entry);
    /// Puts entry in place of the one at position, keeping the order of the set: a set whose
    /// entries are taken from another where they read alike.
    void replaceEntry(std::size_t position, std::string_view entry);
    std::string getParam(std::string_view pname) const;
    /// The value of getParam as the set holds it, without a copy: good until the set changes.
    std::string_view valueOf(std::string_view pname) const;
    /// The stored number; default_value when it is missing or does not read. A number no
    /// design holds (not finite, beyond a double or far beyond any airplane's quantity) answers
    /// default_value too, and is noted as the set's first unholdable entry.
    double getDoubleParam(std::string_view pname, std::int32_t ver, double default_value) const;
    /// "name = text" of the first unholdable number read since the last forgetUnholdable; empty when none.
    const std::string& unholdable() const { return m_unholdable; }
    void forgetUnholdable() const { m_unholdable.clear(); }
    /// Whether a set of this format version lacks the checksum that every save since
    /// then writes last, so its block lost its end. A set whose checksum cannot be
    /// computed (its sum overflows) was saved without one and is not counted as cut,
    /// nor one that still ends with lastKey, the key a save writes just before the
    /// checksum: that set lost its checksum alone, which warnIfDamaged tells.
    bool lostItsEnd(std::int32_t version, std::string_view lastKey) const;
    std::int32_t getLongParam(std::string_view pname, std::int32_t ver) const;
    /// A count of things each stored in at least entriesEach entries of this set; 0 when
    /// missing. Throws VtError (damaged design) for anything but a whole number the set can hold.
    std::int32_t getCountParam(std::string_view pname, std::size_t entriesEach) const;
    /// The stored flag's value (flagValue); default_value when it is missing or no flag word.
    bool getBooleanParam(std::string_view pname, bool default_value) const;
    /// What a stored flag word means, any letter case: "True" and "False" as this program
    /// writes them, or the words for true and false an older program wrote under the user's
    /// language ("Wahr", "Vrai", "Faux"); nothing for any other text.
    static std::optional<bool> flagValue(std::string_view text);

    void listParams() const;
    void dumpParams(const std::string& fname) const;
    /// False when the file holds no entry or is missing; throws VtError with the reason when
    /// it is there but refused (a FIFO, a folder, a file too large).
    bool loadParams(const std::string& fname);

    const EntryList& entries() const { return Parameters; }
    /// Room for this many entries, as a set written anew is about as long as the last one.
    void reserve(std::size_t entries);
    std::string memberDump() const;

    /// The C-locale number text of setParam: " 4", "-2.25", " 1.5E-20".
    static std::string numberText(double value, int significantDigits);
    static std::string integerText(std::int64_t value);

    /// Adds the entries extended data holds, as one carrier of the parameter block holds them.
    bool readMoreItems(const cad::ExtendedData& xdata);

private:
    /// Room for the text of any number setParam writes.
    using NumberBuffer = char[32];
    static std::string_view numberText(double value, int significantDigits, NumberBuffer& text);
    static std::string_view integerText(std::int64_t value, NumberBuffer& text);

    std::int32_t calcChecksum() const;
    /// Adds to carried the strings that store entries from first_idx (1-based) on, at most max_n
    /// of them; last_idx gets the last entry they store.
    void addStored(cad::ExtendedData& carried, std::int32_t first_idx, std::int32_t& last_idx, std::int32_t max_n) const;
    void setEntry(std::string_view pname, std::string_view valueText);
    /// Takes the entry just appended in place of the earlier entries of name, a view into it.
    void tookLast(std::string_view name);
    void noteNames() const {
        if (!m_firstOfName.built()) m_firstOfName.build(Parameters);
    }
    /// The first entry of name, blanks trimmed; empty when none.
    std::string_view entryOf(std::string_view name) const;
    void forgetNames() { m_firstOfName.forget(); }
    /// Whether the block holds these entries as a save stores them, taken in the order read.
    bool blockHoldsTheSame(const cad::Document& doc) const;

    EntryList Parameters;
    // The place of the first entry of each name, made when first asked: a design read back
    // asks for each of its keys. Forgotten at every change of Parameters but an append.
    mutable EntryIndex m_firstOfName;
    mutable std::string m_unholdable;
};
