#include "document/KeyWords.h"

#include "document/DesignCheck.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>
#include <utility>

namespace {

// Fields whose split name would read badly.
const std::pair<std::string_view, const char*> kFieldWords[] = {
    {"refX", "reference position x"},        {"refY", "reference position y"},
    {"refZ", "reference position z"},        {"noseX", "nose wheel position x"},
    {"noseY", "nose wheel position y"},      {"noseZ", "nose wheel position z"},
    {"semiSpan", "semi-span"},               {"mainRRadius", "main wheel rolling radius"},
    {"noseRRadius", "nose wheel rolling radius"}, {"mainDiameter", "main wheel diameter"},
    {"noseDiameter", "nose wheel diameter"}, {"mainWidth", "main wheel width"},
    {"noseWidth", "nose wheel width"},       {"lnpDragFactor", "leakage and protuberance drag factor"},
    {"nBlades", "number of blades"},         {"cgOffset", "centre of gravity offset"},
};

/// "spanEfficiency" gives "span efficiency", "engineSFC" "engine SFC", "nStations" "number of stations".
std::string splitName(std::string_view name) {
    for (const auto& [field, words] : kFieldWords)
        if (name == field) return words;
    std::string words;
    if (name.size() > 1 && name[0] == 'n' && std::isupper(static_cast<unsigned char>(name[1]))) {
        words = "number of";
        name.remove_prefix(1);
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool upper = std::isupper(static_cast<unsigned char>(c));
        // A word starts at a capital that follows a small letter, or that a small letter follows (not an acronym's).
        const bool starts = i == 0 || (upper && (std::islower(static_cast<unsigned char>(name[i - 1])) ||
                                                 (i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1])))));
        if (starts && !words.empty()) words += ' ';
        const bool acronym = upper && ((i + 1 < name.size() && std::isupper(static_cast<unsigned char>(name[i + 1]))) ||
                                       (i > 0 && std::isupper(static_cast<unsigned char>(name[i - 1]))));
        words += acronym ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

/// "Wing1.refX = 120" in words, the value with its quantity's unit.
std::string assignmentInWords(std::string_view assignment) {
    const std::size_t eq = assignment.find(" = ");
    if (eq == std::string_view::npos) return std::string(assignment);
    const std::string_view key = assignment.substr(0, eq);
    const std::string_view value = assignment.substr(eq + 3);
    std::string text = keyInWords(key) + " = " + std::string(value);
    const StoredKey* rule = storedKeyRule(key);
    double number = 0.0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (!rule || !rule->range || !*rule->range->si_unit || ec != std::errc() || end != value.data() + value.size())
        return text;
    text += std::string(" ") + rule->range->si_unit;
    if (std::string_view(rule->range->si_unit) == "rad" && std::isfinite(number)) {
        std::ostringstream degrees;
        degrees << std::setprecision(4) << number * 180.0 / std::numbers::pi;
        text += " (" + degrees.str() + "°)";
    }
    return text;
}

}  // namespace

std::string keyInWords(std::string_view key) {
    const std::size_t dot = key.find('.');
    const std::string_view prefix = key.substr(0, dot);
    std::string_view field = dot == std::string_view::npos ? key : key.substr(dot + 1);
    const std::size_t digits = field.find_last_not_of("0123456789") + 1;
    const std::string_view index = field.substr(digits);
    field = field.substr(0, digits);
    std::string words = splitName(field);
    // The cabin is shown and edited as part of the fuselage: its keys say they are the cabin's.
    if (prefix == "Cabin") words = "cabin " + words;
    if (index.empty()) return words;
    int n = 0;
    std::from_chars(index.data(), index.data() + index.size(), n);
    // Segments are stored from 0, a body's frames from 1; the dialogs count both from 1.
    if (prefix.starts_with("Wing")) return words + " of segment " + std::to_string(n + 1);
    if (prefix == "Fuselage" || prefix.starts_with("Nacelle")) return words + " of frame " + std::to_string(n);
    return words + " " + std::to_string(n + 1);
}

std::string entryInWords(std::string_view entry) {
    std::string text;
    for (std::size_t from = 0;;) {
        const std::size_t and_at = entry.find(" and ", from);
        text += assignmentInWords(entry.substr(from, and_at == std::string_view::npos ? entry.npos : and_at - from));
        if (and_at == std::string_view::npos) return text;
        text += " and ";
        from = and_at + 5;
    }
}
