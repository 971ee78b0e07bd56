/*
 * Fills the program's design factors from built-in defaults and a text file that can override
 * them. Construction runs in a fixed order: the lines are parsed into entries, each row of
 * SizingFactorRows.h then looks up its key and sets its field, and the collected notes are shown
 * last. The getters share one path, from the first entry of a key to its text and on to a number
 * or string, and fall back to the default they were given. Whatever cannot be used on the way is
 * added to m_problems, so one warning can cover the whole file.
 */
#include "factors/SizingFactorsList.h"

#include "core/errors/VariableDump.h"
#include "core/text/Blanks.h"
#include "core/files/FileIO.h"
#include "core/units/DesignQuantities.h"
#include "core/units/Ostrand.h"
#include "core/files/Paths.h"
#include "ui/MessageBox.h"

#include <cmath>
#include <limits>

SizingFactorsList::SizingFactorsList(const std::string& fileName)
    : SizingFactorsList(fileName, Ostrand::ConvertUnits) {}

// The converter must be in place before reading starts, because both the parsing of lines and the
// Converted defaults call it. Reporting comes last since looking up the factors adds notes of its
// own.
SizingFactorsList::SizingFactorsList(const std::string& fileName, UnitConverter convert)
    : m_convert(std::move(convert)) {
    readSizingFactorsList(fileName);
    reportProblems(fileName);
}

void SizingFactorsList::readSizingFactorsList(const std::string& fileName) {
    list.clear();
    FileIO file;
    file.openTextFile(fileName, FileIO::Read);   // a file that cannot be opened reads as empty
    // A file that is simply missing is a normal case and gives no note; only another failure to
    // open does.
    if (file.fileNumber() == -1 && !file.fileMissing())
        m_problems.push_back("the file was not read (" + file.openError() + "); every factor keeps its default.");
    // Counts lines already read, comments and blanks included, so after a failure it names the
    // last line that arrived.
    std::size_t lineNumber = 0;
    try {
        while (!file.atEndOfStream()) {
            const std::string line = file.readLine();
            ++lineNumber;
            // The mark counts only in the first column; a line with a blank before it goes to
            // parse.
            if (!line.empty() && line.front() == '!') continue;
            SizingFactor entry;
            if (entry.parse(line, m_convert)) list.push_back(std::move(entry));
        }
    } catch (const VtError&) {
        // keep what was read; the rest of the factors take their defaults
        m_problems.push_back("the file could not be read after line " + std::to_string(lineNumber) + ".");
    }
    file.closeFile();
    // Runs after a failed read too, so every field is set from the entries that were kept or from
    // its default.
    initializeFactors();
}

// Literal is a template parameter because a row's default may be a number or a string, and if
// constexpr drops the branches that would not compile for it. Only the default is converted here,
// never an entry's value: a Density default of 6 becomes about 719, while the file's number is
// taken as it stands.
template <FactorKind K, class Literal>
typename FactorValue<K>::type SizingFactorsList::rowValue(const char* key, Literal literal,
                                                         const char* from, const char* to) {
    if constexpr (K == FactorKind::Double) {
        return getDoubleFactor(key, literal);
    } else if constexpr (K == FactorKind::Converted) {
        return getDoubleFactor(key, m_convert(literal, from, to));
    } else if constexpr (K == FactorKind::Density) {
        // pounds per US gallon to kg/m^3, with the program's own constants
        return getDoubleFactor(key, literal * 0.45359 / 0.0037854);
    } else if constexpr (K == FactorKind::Long) {
        return boundedLong(key, getLongFactor(key, literal), literal);
    } else {
        return getStringFactor(key, literal);
    }
}

void SizingFactorsList::initializeFactors() {
// Each row of the included list becomes one assignment, so notes follow the order of the rows, not
// that of the file.
#define VT_SIZING_FACTOR(kind, property, key, def, from, to) \
    f_##property = rowValue<FactorKind::kind>(key, def, from, to);
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR
}

const SizingFactor* SizingFactorsList::findEntry(const std::string& key) const {
    // The first match wins and names compare exactly, so a later duplicate has no effect. The
    // pointer returned is good only while list is unchanged.
    for (const SizingFactor& entry : list)
        if (entry.Name == key) return &entry;
    return nullptr;
}

void SizingFactorsList::note(const SizingFactor& entry, const std::string& what) {
    m_problems.push_back(entry.Name + ": " + what);
}

std::optional<double> SizingFactorsList::entryNumber(const SizingFactor& entry,
                                                     const std::string& text) {
    bool isNumber = false;
    const double number = factorNumber(text, &isNumber);
    // Text without a number sets the factor to 0, not to its default, while an infinite or NaN
    // reading returns nullopt and keeps the default.
    if (!isNumber) {
        note(entry, "\"" + text + "\" is not a number, so the factor is 0.");
        return 0.0;
    }
    if (!std::isfinite(number)) {
        note(entry, "\"" + text + "\" is out of range; the default stays.");
        return std::nullopt;
    }
    return number;
}

const SizingFactor* SizingFactorsList::decidingEntry(const std::string& key, std::string& text) {
    const SizingFactor* entry = findEntry(key);
    if (!entry) return nullptr;
    // A line's problem is noted only when its factor is looked up, so a name that no row asks for
    // stays unmentioned.
    if (!entry->problem.empty()) {
        note(*entry, entry->problem + "; the default stays.");
        return nullptr;
    }
    text = withoutBlanks(entry->value);
    // An empty value means the default without a note, even if a later entry of the same name has
    // one.
    return text.empty() ? nullptr : entry;
}

double SizingFactorsList::getDoubleFactor(const std::string& key, double defaultValue) {
    std::string text;
    const SizingFactor* entry = decidingEntry(key, text);
    return entry ? entryNumber(*entry, text).value_or(defaultValue) : defaultValue;
}

std::int32_t SizingFactorsList::getLongFactor(const std::string& key, std::int32_t defaultValue) {
    std::string text;
    const SizingFactor* entry = decidingEntry(key, text);
    const auto number = entry ? entryNumber(*entry, text) : std::nullopt;
    if (!number) return defaultValue;
    // halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4
    const double rounded = std::nearbyint(*number);
    // Checked while still a double, because casting a value outside the range is undefined.
    // 2147483647.4 rounds to the largest value and passes; 2147483647.5 rounds to 2147483648 and
    // is refused.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max()) {
        note(*entry, "\"" + text + "\" is too large for a whole number; the default stays.");
        return defaultValue;
    }
    return static_cast<std::int32_t>(rounded);
}

std::int32_t SizingFactorsList::boundedLong(const char* key, std::int32_t value, std::int32_t defaultValue) {
    // Whole-number factors with a range of their own.
    static const struct {
        const char* key;
        const QuantityBounds* range;
    } kRanges[] = {{"analysis_steps", &quantity::sweepSpeeds}};
    for (const auto& r : kRanges) {
        if (std::string_view(key) != r.key || r.range->holds(value)) continue;
        // Without an entry the value is the default itself, and there is no line to complain
        // about.
        if (const SizingFactor* entry = findEntry(key))
            note(*entry, std::to_string(value) + " is outside the range from " +
                             std::to_string(static_cast<long>(r.range->low)) + " to " +
                             std::to_string(static_cast<long>(r.range->high)) + "; the default stays.");
        return defaultValue;
    }
    return value;
}

std::string SizingFactorsList::getStringFactor(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return decidingEntry(key, text) ? text : defaultValue;
}

void SizingFactorsList::reportProblems(const std::string& fileName) const {
    if (m_problems.empty()) return;
    std::string text = "Some lines of the sizing factors file \"" + fileName +
                       "\" cannot be used as written:\n";
    for (const std::string& problem : m_problems) text += "\n" + problem;
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

void SizingFactorsList::showSizingFactorsList() const {
    for (const SizingFactor& entry : list)
        ui::msgBox(entry.Name, ui::Buttons::OK, ui::Icon::None, "Vantrel");
}

std::string SizingFactorsList::memberDump() const {
    std::vector<const SizingFactor*> entries;
    // The dump takes pointers into list, which stay valid because nothing changes list during this
    // call.
    for (const SizingFactor& entry : list) entries.push_back(&entry);
    VariableDump dump;
    dump.add("list", asCollection(entries));
#define VT_SIZING_FACTOR(kind, property, key, def, from, to) dump.add("f_" #property, f_##property);
#include "factors/SizingFactorRows.h"
#undef VT_SIZING_FACTOR
    return dump.text();
}

const SizingFactorsList& sf() {
    // The file is read once, at the first call, which may therefore show the warning box; later
    // edits to the file are not seen by the running program.
    static const SizingFactorsList list(Paths::getFullPath("", "SizingFactors"));
    return list;
}
