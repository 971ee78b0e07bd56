#include "document/XData.h"

#include "core/text/Blanks.h"
#include "core/text/LetterCase.h"
#include "core/files/FileIO.h"
#include "core/text/NumberText.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"
#include "core/text/Windows1252.h"
#include "core/units/QuantityBounds.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "files/AtomicWrite.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::size_t kMaxStoredLength = 250;   // a stored string is cut before it grows past this
constexpr std::int32_t kStringsPerCarrier = 10;
constexpr std::int32_t kStringsPerEntity = 100000;
constexpr std::int32_t kChecksumVersion = 20040402;

bool belongsTo(std::string_view entry, std::string_view name) {
    return entry.size() >= name.size() + 2 && entry.starts_with(name) && entry.substr(name.size(), 2) == " =";
}

// Stored strings separate entries by CR, and older files by "^M", so an entry
// holding either would come back split. Such entries are stored with "^~" escapes
// ("^~R" for CR, "^~M" for "^M", "^~~" for "^~"); every other entry is stored as it is.
void appendStored(std::string& out, std::string_view entry) {
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char c = entry[i];
        const char next = i + 1 < entry.size() ? entry[i + 1] : '\0';
        if (c == '\r') {
            out += "^~R";
        } else if (c == '^' && (next == 'M' || next == '~')) {
            out += "^~";
            out += next;
            ++i;
        } else {
            out += c;
        }
    }
}

/// The length of the entry's stored form.
std::size_t storedLength(std::string_view entry) {
    std::size_t length = entry.size();
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] == '\r') {
            length += 2;
        } else if (entry[i] == '^' && i + 1 < entry.size() && (entry[i + 1] == 'M' || entry[i + 1] == '~')) {
            ++length;
            ++i;
        }
    }
    return length;
}

void appendEntryFromStored(std::string& out, std::string_view stored) {
    if (stored.find("^~") == std::string_view::npos) {
        out += stored;
        return;
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored.substr(i, 2) == "^~" && i + 2 < stored.size()) {
            const char code = stored[i + 2];
            if (code == 'R' || code == 'M' || code == '~') {
                out += code == 'R' ? std::string_view("\r") : code == 'M' ? std::string_view("^M") : std::string_view("^~");
                i += 2;
                continue;
            }
        }
        out += stored[i];
    }
}

/// Calls take(stored entry) for each entry the items hold, in order; true when it took one.
template <class Take>
bool forEachStoredEntry(const cad::ExtendedData& xdata, const Take& take) {
    bool result = false;
    for (const cad::ExtendedDataItem& item : xdata.items()) {
        const auto* s = std::get_if<std::string>(&item.value);
        if (item.application != XData::applicationName || item.groupCode != 1000 || !s) continue;
        std::size_t position = 0;
        for (;;) {
            std::size_t end = s->find('\r', position);
            std::size_t separator = 1;
            if (end == std::string::npos) {
                end = s->find("^M", position);
                separator = 2;
            }
            if (end == std::string::npos) {
                end = s->size();
                separator = 1;
            }
            if (end < position + 2) break;
            take(std::string_view(*s).substr(position, end - position));
            result = true;
            position = end + separator;
            if (position >= s->size()) break;
        }
    }
    return result;
}

void tellUser(const std::exception& failure) {
    ui::msgBox(failure.what());
}

/// Gives ent what it is to carry, as one change, and none when it carries that already: each
/// change of an entity's data keeps the whole of what it held for the undo.
void carry(cad::Entity& ent, cad::ExtendedData carried) {
    if (!(ent.xdata() == carried)) ent.changeXData() = std::move(carried);
}

}  // namespace

// ---- values

std::string_view XData::numberText(double value, int significantDigits, NumberBuffer& text) {
    if (value == 0.0) return " 0";
    text[0] = value < 0.0 ? '-' : ' ';
    const auto result = std::to_chars(text + 1, text + sizeof text, std::abs(value), std::chars_format::general,
                                      significantDigits);
    for (char* c = text + 1; c != result.ptr; ++c)
        if (*c == 'e') *c = 'E';
    return std::string_view(text, static_cast<std::size_t>(result.ptr - text));
}

std::string_view XData::integerText(std::int64_t value, NumberBuffer& text) {
    char* const first = value < 0 ? text : text + 1;
    text[0] = ' ';
    const auto result = std::to_chars(first, text + sizeof text, value);
    return std::string_view(text, static_cast<std::size_t>(result.ptr - text));
}

std::string XData::numberText(double value, int significantDigits) {
    NumberBuffer text;
    return std::string(numberText(value, significantDigits, text));
}

std::string XData::integerText(std::int64_t value) {
    NumberBuffer text;
    return std::string(integerText(value, text));
}

void XData::setEntry(std::string_view pname, std::string_view valueText) {
    const std::string_view name = withoutBlanks(pname);
    noteNames();   // before the entry joins: it is noted as it is taken
    Parameters.push_back({name, " = ", valueText});
    tookLast(Parameters.back().substr(0, name.size()));
}

void XData::tookLast(std::string_view name) {
    // A name the set does not hold yet is only added, looked up and noted at once: a set written
    // key by key stays linear.
    if (name.find(" =") == std::string_view::npos) {
        const std::string_view entry = Parameters.back();
        const std::string_view own = EntryIndex::nameOf(withoutBlanks(entry));   // name, as it lies in entry
        if (own.empty()) return;   // no name: the table notes none, as when it is built
        try {
            if (m_firstOfName.findElseAdd(own, entry, Parameters.size() - 1, Parameters) == EntryIndex::none) return;
        } catch (...) {
            Parameters.pop_back();
            forgetNames();
            throw;
        }
    }
    const std::string entry(Parameters.back());
    const std::string_view named = std::string_view(entry).substr(static_cast<std::size_t>(name.data() - Parameters.back().data()), name.size());
    Parameters.pop_back();
    Parameters.eraseIf([&](std::string_view e) { return belongsTo(e, named); });
    forgetNames();
    Parameters.push_back(entry);
}

void XData::replaceEntry(std::size_t position, std::string_view entry) {
    const bool sameName = EntryIndex::nameOf(withoutBlanks(entry)) == EntryIndex::nameOf(withoutBlanks(Parameters[position]));
    Parameters.replace(position, entry);
    if (!sameName) return forgetNames();
    const std::string_view now = Parameters[position];
    m_firstOfName.replaced(EntryIndex::nameOf(withoutBlanks(now)), now, position);
}

void XData::reserve(std::size_t entries) {
    constexpr std::size_t kTypicalEntryLength = 40;   // "Equipment12.cgX =  1.23456789012345"
    Parameters.reserve(entries, entries * kTypicalEntryLength);
    m_firstOfName.reserve(entries);
}

std::string_view XData::entryOf(std::string_view name) const {
    // A trimmed name without " =" is the part of its entries before their first " =".
    if (name.find(" =") != std::string_view::npos) {
        for (const std::string_view stored : Parameters)
            if (belongsTo(withoutBlanks(stored), name)) return withoutBlanks(stored);
        return {};
    }
    noteNames();
    const std::size_t position = m_firstOfName.find(name, Parameters);
    return position == EntryIndex::none ? std::string_view() : withoutBlanks(Parameters[position]);
}

bool XData::isSet(std::string_view pname) const { return !entryOf(withoutBlanks(pname)).empty(); }

bool XData::namesEachOnce() const {
    noteNames();
    return !m_firstOfName.repeatsNames();
}

EntryList::Entry XData::entryText(std::string_view pname) const {
    noteNames();
    const std::size_t position = m_firstOfName.find(withoutBlanks(pname), Parameters);
    return position == EntryIndex::none ? EntryList::Entry(std::string_view()) : Parameters[position];
}

void XData::addEntry(std::string_view entry) {
    noteNames();
    Parameters.push_back(entry);
    tookLast(EntryIndex::nameOf(withoutBlanks(Parameters.back())));
}

std::string_view XData::valueOf(std::string_view pname) const {
    const std::string_view name = withoutBlanks(pname);
    const std::string_view entry = entryOf(name);
    const std::size_t valueStart = name.size() + 2;   // the blank behind " ="
    return valueStart < entry.size() ? withoutBlanks(entry.substr(valueStart)) : std::string_view();
}

std::string XData::getParam(std::string_view pname) const { return std::string(valueOf(pname)); }

double XData::getDoubleParam(std::string_view pname, std::int32_t ver, double default_value) const {
    const std::string_view text = valueOf(pname);
    if (text.empty()) return default_value;
    const auto unholdable = [&] {
        if (m_unholdable.empty()) m_unholdable = std::string(withoutBlanks(pname)) + " = " + std::string(text);
        return default_value;
    };
    if (Functions::namesNotFinite(text)) return unholdable();
    double value = 0.0;
    try {
        if (ver > lastLocaleVersion) value = Functions::leadingNumber(text);
        else if (const std::optional<double> written = Functions::ungroupedNumber(text)) value = *written;
        else return default_value;
    } catch (const std::range_error&) {
        return unholdable();
    }
    return quantity::stored.holds(value) ? value : unholdable();
}

std::int32_t XData::getLongParam(std::string_view pname, std::int32_t ver) const {
    try {
        const std::string_view text = valueOf(pname);
        if (text.empty()) return 0;
        double value = 0.0;
        if (ver > lastLocaleVersion) value = Functions::leadingNumber(text);
        else if (const std::optional<double> written = Functions::ungroupedNumber(text)) value = *written;
        else return 0;
        const double rounded = std::nearbyint(value);   // a half goes to the even neighbour
        if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
            return 0;
        return static_cast<std::int32_t>(rounded);
    } catch (const std::exception&) {
        return 0;
    }
}

std::int32_t XData::getCountParam(std::string_view pname, std::size_t entriesEach) const {
    const std::string_view digits = valueOf(pname);
    if (digits.empty()) return 0;
    std::int64_t count = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Each counted thing has entries of its own, so no whole set holds more of them than this.
    const auto most = static_cast<std::int64_t>(Parameters.size() / std::max<std::size_t>(entriesEach, 1));
    if (ec != std::errc() || end != digits.data() + digits.size() || count < 0 || count > most)
        throw VtError(vtErrUnreadableDesign, "XData.getCountParam",
                      "The count \"" + std::string(withoutBlanks(pname)) + "\" reads \"" +
                          std::string(digits.substr(0, 40)) + "\", which the design file cannot hold.");
    return static_cast<std::int32_t>(count);
}

std::optional<bool> XData::flagValue(std::string_view text) {
    // Older programs wrote a flag in the words of the user's language.
    static constexpr std::pair<std::string_view, bool> words[] = {
        {"true", true},       {"false", false},    // English, and every file this program writes
        {"wahr", true},       {"falsch", false},   // German
        {"vrai", true},       {"faux", false},     // French
        {"verdadero", true},  {"falso", false},    // Spanish; Italian and Portuguese say "falso" too
        {"vero", true},                            // Italian
        {"verdadeiro", true},                      // Portuguese
        {"waar", true},       {"onwaar", false},   // Dutch
    };
    const std::string word = lowerCase(withoutBlanks(text));
    for (const auto& [known, value] : words)
        if (word == known) return value;
    return std::nullopt;
}

bool XData::getBooleanParam(std::string_view pname, bool default_value) const {
    try {
        return flagValue(valueOf(pname)).value_or(default_value);
    } catch (const std::exception&) {
        return default_value;
    }
}

std::int32_t XData::calcChecksum() const {
    std::int64_t sum = 0;
    for (const std::string_view stored : Parameters) {
        const std::string_view entry = withoutBlanks(stored);
        if (entry.starts_with(checksumName)) continue;
        // ASCII is its own code page form: only other text is converted
        const bool ascii = std::all_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const auto add = [&sum](std::string_view bytes) {
            for (const char c : bytes) sum += static_cast<unsigned char>(c);
        };
        if (ascii) add(entry);
        else add(toWindows1252(entry));
        if (sum > std::numeric_limits<std::int32_t>::max())
            throw VtError(vtErrOverflow, "XData.calcChecksum", "Overflow");
    }
    return static_cast<std::int32_t>(sum);
}

// ---- one entity's extended data

bool XData::writeXData(cad::Entity& ent) {
    std::int32_t last_idx = 0;
    return writeNXData(ent, 1, last_idx, kStringsPerEntity);
}

void XData::addStored(cad::ExtendedData& carried, std::int32_t first_idx, std::int32_t& last_idx, std::int32_t max_n) const {
    first_idx = std::max<std::int32_t>(first_idx, 1);
    const auto count = static_cast<std::int32_t>(Parameters.size());
    if (count < first_idx || max_n < 1) return;
    const auto add = [&](std::string& stored) { carried.add({applicationName, 1000, std::move(stored)}); };
    std::string pending;
    pending.reserve(kMaxStoredLength + 1);
    for (std::int32_t position = first_idx; position <= count; ++position) {
        const std::string_view entry = Parameters[position - 1];
        if (!pending.empty() && pending.size() + storedLength(entry) > kMaxStoredLength) {
            last_idx = position - 1;
            add(pending);
            pending.clear();
            pending.reserve(kMaxStoredLength + 1);
            if (--max_n < 1) return;
        }
        appendStored(pending, entry);
        pending += '\r';
    }
    if (!pending.empty()) {
        last_idx = count;
        add(pending);
    }
}

bool XData::writeNXData(cad::Entity& ent, std::int32_t first_idx, std::int32_t& last_idx, std::int32_t max_n) {
    try {
        cad::ExtendedData carried = ent.xdata();
        carried.removeApplication(applicationName);
        addStored(carried, first_idx, last_idx, max_n);
        carry(ent, std::move(carried));
        return true;   // what an entity carries changes nothing it draws: no view is told
    } catch (const std::exception& failure) {
        tellUser(failure);
        return false;
    }
}

bool XData::readXData(const cad::Entity& ent) {
    Parameters.clear();
    forgetNames();
    return readMoreXData(ent);
}

bool XData::readMoreXData(const cad::Entity& ent) {
    return readMoreItems(ent.xdata());
}

bool XData::readMoreItems(const cad::ExtendedData& xdata) {
    try {
        std::string escaped;
        const bool result = forEachStoredEntry(xdata, [&](std::string_view stored) {
            if (stored.find("^~") == std::string_view::npos) return Parameters.push_back(stored);
            escaped.clear();
            appendEntryFromStored(escaped, stored);
            Parameters.push_back(escaped);
        });
        if (result) forgetNames();
        return result;
    } catch (const std::exception&) {
        forgetNames();
        return false;
    }
}

bool XData::blockHoldsTheSame(const cad::Document& doc) const {
    const cad::Block* block = doc.findBlock(blockName);
    if (!block) return false;
    try {
        std::size_t read = 0;
        bool same = true;
        std::string entry;
        for (const cad::Entity* carrier : block->entities()) {
            forEachStoredEntry(carrier->xdata(), [&](std::string_view stored) {
                if (!same || read >= Parameters.size()) {
                    same = false;
                    return;
                }
                if (stored.find("^~") == std::string_view::npos) {
                    same = stored == Parameters[read];
                } else {
                    entry.clear();
                    appendEntryFromStored(entry, stored);
                    same = std::string_view(entry) == Parameters[read];
                }
                ++read;
            });
            if (!same) return false;
        }
        return read > 0 && read == Parameters.size();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the design's set in the drawing

bool XData::lostItsEnd(std::int32_t version, std::string_view lastKey) const {
    if (version < kChecksumVersion || isSet(checksumName)) return false;
    // Only the checksum entry gone (a hand edit): the set still ends as a save ends it.
    if (!Parameters.empty() && belongsTo(withoutBlanks(Parameters.back()), lastKey)) return false;
    try {
        calcChecksum();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool XData::saveVTLParameters(cad::Document& doc) {
    bool result = true;
    auto failed = [&](const std::exception& failure) {
        tellUser(failure);
        result = false;
    };
    try {
        setParam(checksumName, calcChecksum());
    } catch (const std::exception& failure) {
        failed(failure);
    }
    // The entries the block holds already: rewritten, they would only add an undo record.
    if (blockHoldsTheSame(doc)) return result;
    cad::UndoGroup group(doc);
    cad::Block* block = nullptr;
    try {
        block = doc.findBlock(blockName);
        if (!block) block = &doc.addBlock(blockName, cad::Point{});
    } catch (const std::exception& failure) {
        failed(failure);
    }
    if (!block) return false;

    // Each carrier is rewritten only where it comes to hold other entries: a step that changes
    // one value changes one carrier, and keeps only that one for its undo.
    const auto count = static_cast<std::int32_t>(Parameters.size());
    int position = 0;
    for (std::int32_t first = 1; first <= count; ++position) {
        std::int32_t last = first - 1;
        try {
            if (position >= block->count()) block->add(cad::EntityValue{cad::CommonData{}, cad::PointData{}, {}});
            cad::ExtendedData carried;
            addStored(carried, first, last, kStringsPerCarrier);
            carry(*block->entityAt(position), std::move(carried));
        } catch (const std::exception& failure) {
            failed(failure);
        }
        if (last < first) {   // nothing stored: another carrier would fare no better
            result = false;
            break;
        }
        first = last + 1;
    }
    // the carriers after the last written carry nothing, as an older block may have held more
    try {
        for (; position < block->count(); ++position) carry(*block->entityAt(position), {});
    } catch (const std::exception& failure) {
        failed(failure);
    }
    return result;
}

bool XData::loadVTLParameters(const cad::Document& doc) {
    const cad::Block* block = doc.findBlock(blockName);
    if (!block) {
        const cad::Layer* layer0 = doc.layers().find("0");
        if (!layer0) return false;
        Parameters.clear();
        forgetNames();
        return readMoreItems(layer0->xdata);
    }
    Parameters.clear();
    forgetNames();
    bool result = false;
    for (const cad::Entity* carrier : block->entities())
        if (readMoreXData(*carrier)) result = true;
    return result;
}

bool XData::storedIn(const cad::Document& doc) {
    const auto holdsAnEntry = [](const cad::ExtendedData& xdata) { return forEachStoredEntry(xdata, [](std::string_view) {}); };
    try {
        const cad::Block* block = doc.findBlock(blockName);
        if (!block) {
            const cad::Layer* layer0 = doc.layers().find("0");
            return layer0 && holdsAnEntry(layer0->xdata);
        }
        return std::ranges::any_of(block->entities(), [&](const cad::Entity* carrier) { return holdsAnEntry(carrier->xdata()); });
    } catch (const std::exception&) {
        return false;
    }
}

void XData::warnIfDamaged() const {
    try {
        if (getLongParam(checksumName, kChecksumVersion) != calcChecksum())
            ui::msgBox("Warning: file appears to have been damaged.  Please contact technical support for help.",
                       ui::Buttons::OK, ui::Icon::Critical, "Vantrel Warning");
    } catch (const std::exception&) {
        // a sum beyond the counter's range cannot be compared; the entries stand as read
    }
}

// ---- text export and import

void XData::listParams() const {
    for (const std::string entry : Parameters) ui::msgBox(entry);
}

void XData::dumpParams(const std::string& fname) const {
    std::string text;
    for (const std::string_view entry : Parameters) {
        text += entry;
        text += "\r\n";
    }
    if (const std::error_code ec = files::writeFileAtomically(fname, {text}))
        throw VtError(vtErrPathFileAccess, "XData.dumpParams",
                      "The parameters cannot be written to \"" + fname + "\": " + ec.message() + ".");
}

bool XData::loadParams(const std::string& fname) {
    FileIO file;
    file.openTextFile(fname, FileIO::Read);
    if (file.fileNumber() == -1 && !file.fileMissing())
        throw VtError(vtErrPathFileAccess, "XData.loadParams",
                      "The file \"" + fname + "\" cannot be read: " + file.openError() + ".");
    EntryList lines;
    while (!file.atEndOfStream()) {
        // In memory text is UTF-8: a line of an 8-bit file would be stored in a form no reader takes back.
        std::string line = utf8FromEither(file.readLine());
        // the stored form cannot hold an entry this short: reading would stop at it
        if (line.size() >= 2) lines.push_back(line);
    }
    file.closeFile();
    if (lines.empty()) return false;
    Parameters = std::move(lines);
    forgetNames();
    return true;
}

std::string XData::memberDump() const {
    return VariableDump().add("Parameters", asCollection(Parameters)).text();
}
