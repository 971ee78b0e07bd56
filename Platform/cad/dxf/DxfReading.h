#pragma once
// What the parts of the DXF reader share: reading groups' values, records, extended data, the
// groups kept as read, and the reader's state. Internal to the library.

#include "cad/dxf/DxfCodes.h"
#include "cad/dxf/DxfInput.h"
#include "cad/dxf/DxfOpaque.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/RealValue.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace cad::dxf {

/// The line of a tag's group code, counted from 1.
inline int lineOf(const Tag& t) { return t.line; }

/// Refuses a value that is no number or out of range, naming its line, its text and its code.
[[noreturn]] void badValue(const Tag& t, const char* what);

inline double real(const Tag& t) {
    std::string_view v = trimmed(t.value());
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double out = 0.0;
    if (plainDecimal(v, out)) return out;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // "inf" and "nan" read as numbers, but no drawing has a point or size there.
    if (ec != std::errc() || p != v.data() + v.size() || v.empty() || !std::isfinite(out))
        badValue(t, "is not a number");
    return out;
}

/// The range of the integers a group code holds: 16, 32 or 64 bits as the format types it.
/// Codes it gives no integer type are taken as 32 bits.
struct WholeRange {
    long long least, most;
};
constexpr WholeRange wholeRange(int code) {
    constexpr WholeRange bits16{-32768, 32767}, bits32{-2147483647LL - 1, 2147483647LL};
    constexpr WholeRange bits64{std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max()};
    if (code >= 160 && code <= 169) return bits64;
    const bool sixteen = (code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 299) ||
                         (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 1060 && code <= 1070);
    return sixteen ? bits16 : bits32;
}
/// Whether a group code holds an integer.
constexpr bool wholeCode(int code) {
    return (code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 160 && code <= 179) || (code >= 270 && code <= 299) ||
           (code >= 370 && code <= 389) || (code >= 400 && code <= 409) || (code >= 420 && code <= 429) ||
           (code >= 440 && code <= 459) || (code >= 1060 && code <= 1071);
}

/// A group's integer, held to the range of its code's type: a value beyond it is damage, and
/// refusing it, naming the line, keeps every later narrowing defined. A whole number written as
/// a real ("1e5") is taken as that number.
inline long long integer(const Tag& t) {
    const std::string_view v = trimmed(t.value());
    const WholeRange range = wholeRange(t.code);
    long long out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec == std::errc::result_out_of_range) badValue(t, "is out of range");
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) {
        const double r = real(t);
        // Between these two every double is a whole long long or rounds to one.
        if (!(r >= -0x1p63 && r < 0x1p63)) badValue(t, "is out of range");
        out = std::llround(r);
    }
    if (out < range.least || out > range.most) badValue(t, "is out of range");
    return out;
}

/// A value the program narrows later, held to its field's range where it is read: one beyond
/// it reads as the field's default, as other readers take it.
inline long long heldWhole(const Tag& t, long long least, long long most, long long fallback) {
    const long long v = integer(t);
    return v < least || v > most ? fallback : v;
}
/// A colour number as the file gives it (256 by layer, 0 by block); negative on a layer that is off.
inline int dxfColor(const Tag& t, int fallback) { return static_cast<int>(heldWhole(t, -256, 256, fallback)); }
/// A line weight in hundredths of a millimetre, or -1 by layer, -2 by block, -3 the default.
inline std::int16_t lineWeight(const Tag& t, std::int16_t fallback) { return static_cast<std::int16_t>(heldWhole(t, -3, 211, fallback)); }

/// How the file being read has its 8-bit text, once its header has said. Read for every text:
/// reached at a fixed offset from the thread's data, as this library is linked at start, never
/// loaded later (that would need the general lookup, a call each time).
[[gnu::tls_model("initial-exec")]] extern thread_local const CodePage* t_codePage;

inline std::string text(const Tag& t) { return t_codePage ? t_codePage->decode(t.value()) : decodeText(t.value()); }
/// The text as a name: one that decodes as it is, as most do, goes to the name with no string made.
inline Name nameOf(const Tag& t) { return decodesAsIs(t.value()) ? Name(t.value()) : Name(text(t)); }
/// The value as written, in UTF-8: what a record kept as read holds.
/// An integer's is held to its group's type all the same: other readers refuse one beyond it.
inline std::string rawText(const Tag& t) {
    if (wholeCode(t.code)) integer(t);
    static const CodePage unnamed;
    return (t_codePage ? *t_codePage : unnamed).toUtf8(t.value());
}
inline Handle handle(const Tag& t) { return Handle::parse(t.value()).value_or(Handle()); }

/// One entity or record: its tags up to the next group code 0.
struct Record {
    const Tag* begin;
    const Tag* end;
    std::string_view type() const { return begin->value(); }
    int line() const { return lineOf(*begin); }
};

/// The first value of each group code of a record, looked up straight by its code: every
/// group of an entity is asked for at least once. Only which codes are set is cleared for each
/// record, not room for all; the few codes beyond those of most records go in a short list.
template <class V>
class CodeMap {
    static_assert(std::is_trivially_copyable_v<V>);

public:
    CodeMap() {}   // leaves m_values unwritten: one is read only once set
    CodeMap(const CodeMap&) = delete;
    CodeMap& operator=(const CodeMap&) = delete;

    V* find(int code) { return findIn(*this, code); }
    const V* find(int code) const { return findIn(*this, code); }
    /// The value of code, added with a default value when missing.
    V& operator[](int code) {
        if (V* v = find(code)) return *v;
        if (!direct(code)) return m_more.emplace_back(code, V{}).second;
        m_set[static_cast<std::size_t>(code)] = true;
        return m_values[code] = V{};
    }
    /// False, leaving the value, when code has one.
    bool tryEmplace(int code, V v) {
        if (!direct(code)) {
            if (find(code)) return false;
            m_more.emplace_back(code, v);
            return true;
        }
        const auto at = static_cast<std::size_t>(code);
        if (m_set[at]) return false;
        m_set[at] = true;
        m_values[at] = v;
        return true;
    }
    std::size_t count(int code) const { return find(code) ? 1 : 0; }

private:
    static constexpr int directCodes = 512;   // the codes of most records; the set is cleared for each
    static bool direct(int code) { return code >= 0 && code < directCodes; }
    template <class Self>
    static auto findIn(Self& self, int code) -> decltype(&self.m_values[0]) {
        if (direct(code)) return self.m_set[static_cast<std::size_t>(code)] ? &self.m_values[code] : nullptr;
        for (auto& [c, v] : self.m_more)
            if (c == code) return &v;
        return nullptr;
    }

    std::bitset<directCodes> m_set;
    V m_values[directCodes];   // those in m_set are written
    std::vector<std::pair<int, V>> m_more;
};

/// The first codes of the points a record may give: an axis each of c, c+10, c+20.
inline constexpr int pointCodes[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 110, 111, 112, 210, 1010, 1011, 1012, 1013};

/// Where a code's value goes among a record's points, in one byte: which point, and its axis
/// counted from 1; 0 for a code that gives none.
struct PointPlace {
    std::uint8_t place = 0;   // zero by default: GCC 12 fills the tail of a constant table with zeros, not defaults
    bool isAxis() const { return place != 0; }
    std::size_t point() const { return place >> 2; }
    std::size_t axis() const { return (place & 3) - 1u; }
};

/// Each code's place, looked up: every group of an entity asks.
inline constexpr std::array<PointPlace, 1034> pointPlaces = [] {
    std::array<PointPlace, 1034> a{};
    for (std::size_t point = 0; point < std::size(pointCodes); ++point)
        for (int axis = 0; axis < 3; ++axis) {
            const int code = pointCodes[point] + 10 * axis;
            if (code == 38) continue;   // an elevation, not the third axis of 18
            a[static_cast<std::size_t>(code)] = {static_cast<std::uint8_t>(point << 2 | (axis + 1))};
        }
    return a;
}();

/// Points split over codes c, c+10, c+20, each in a place of its own.
class Points {
public:
    Points() {}   // leaves m_axes unwritten: a point's are read only once set
    /// False for a code that gives no point's axis.
    bool set(const Tag& t) {
        const PointPlace place = placeOf(t.code);
        if (!place.isAxis()) return false;
        const double v = real(t);
        double* const axes = m_axes[place.point()];
        if (!(m_set & bit(place))) {
            axes[0] = axes[1] = axes[2] = 0.0;
            m_set |= bit(place);
        }
        axes[place.axis()] = v;
        return true;
    }
    /// The point whose first code is c (10, 11, ... 210).
    Point get(int c, Point fallback = {}) const {
        if (!has(c)) return fallback;
        const double* const axes = m_axes[placeOf(c).point()];
        return {axes[0], axes[1], axes[2]};
    }
    bool has(int c) const {
        const PointPlace place = placeOf(c);
        return place.isAxis() && place.axis() == 0 && (m_set & bit(place));
    }

private:
    static PointPlace placeOf(int c) { return c >= 0 && c < static_cast<int>(pointPlaces.size()) ? pointPlaces[static_cast<std::size_t>(c)] : PointPlace(); }
    static std::uint32_t bit(PointPlace place) { return std::uint32_t{1} << place.point(); }

    std::uint32_t m_set = 0;   // a bit a point
    double m_axes[std::size(pointCodes)][3];
};

/// Our own application's values of one record by key. A record has a handful at most: they
/// stay in place and are looked up in turn, with no allocation for each record read, and only
/// those given are made.
class OwnMap {
public:
    OwnMap() {}   // leaves m_fixed unmade
    ~OwnMap() { std::destroy_n(fixed(), std::min(m_count, fixedCount)); }
    OwnMap(const OwnMap&) = delete;
    OwnMap& operator=(const OwnMap&) = delete;

    /// A key given again takes the later value.
    void set(std::string key, XValue value) {
        if (XValue* v = findIn(*this, key)) {
            *v = std::move(value);
            return;
        }
        if (m_count < fixedCount) std::construct_at(fixed() + m_count, std::move(key), std::move(value));
        else m_more.emplace_back(std::move(key), std::move(value));
        ++m_count;
    }
    const XValue* find(std::string_view key) const { return findIn(*this, key); }
    bool empty() const { return m_count == 0; }
    /// f(key, value) for each key, in the order first given.
    template <class F> void forEach(F f) const {
        for (std::size_t i = 0; i < std::min(m_count, fixedCount); ++i) f(fixed()[i].key, fixed()[i].value);
        for (const Entry& e : m_more) f(e.key, e.value);
    }

private:
    struct Entry {
        std::string key;
        XValue value;
    };
    Entry* fixed() { return std::launder(reinterpret_cast<Entry*>(m_fixed)); }
    const Entry* fixed() const { return std::launder(reinterpret_cast<const Entry*>(m_fixed)); }
    template <class Self>
    static auto findIn(Self& self, std::string_view key) -> decltype(&self.fixed()->value) {
        for (std::size_t i = 0; i < std::min(self.m_count, fixedCount); ++i)
            if (self.fixed()[i].key == key) return &self.fixed()[i].value;
        for (auto& e : self.m_more)
            if (e.key == key) return &e.value;
        return nullptr;
    }

    static constexpr std::size_t fixedCount = 4;
    alignas(Entry) std::byte m_fixed[fixedCount * sizeof(Entry)];   // the first m_count made
    std::vector<Entry> m_more;   // past the first few
    std::size_t m_count = 0;
};

/// Extended data of a record; our own application's pairs go to `own`.
struct XDataReader {
    ExtendedData xdata;
    OwnMap own;

    void read(const Tag* t, const Tag* end);
};

template <class T> bool ownValue(const OwnMap& own, std::string_view key, T& out) {
    if (own.empty()) return false;   // as on most entities
    const XValue* found = own.find(key);
    if (!found) return false;
    if (const T* v = std::get_if<T>(found)) {
        out = *v;
        return true;
    }
    return false;
}

inline bool ownValue(const OwnMap& own, std::string_view key, Name& out) {
    std::string text;
    if (!ownValue(own, key, text)) return false;
    out = text;
    return true;
}

inline int ownInt(const OwnMap& own, std::string_view key, int fallback) {
    std::int32_t v = fallback;
    ownValue(own, key, v);
    return v;
}

/// Collects the groups of a modelled entity that the model has no field for, each run after
/// the subclass marker it stood under ("*" in a file without markers: the kind's own first subclass).
class GroupKeeper {
public:
    /// modelled: the codes the model holds, or null to keep nothing; unmarked: the subclass of
    /// groups without a marker in a record whose groups all belong to one (a vertex, a layer).
    GroupKeeper(const std::bitset<1000>* modelled, std::vector<FileTag>& into, std::string_view unmarked)
        : m_modelled(modelled), m_into(into), m_unmarked(unmarked) {}

    void take(const Tag& t) {
        if (!m_modelled) return;
        if (t.code != 100 && !m_inGroup && t.code != 102 && m_modelled->test(static_cast<std::size_t>(t.code))) return;
        keep(t);
    }

    /// Kept whatever its code.
    void keep(const Tag& t) {
        if (!m_modelled) return;
        if (t.code == 100) {
            m_subclass = t.value();
            m_marked = true;
            return;
        }
        const bool group = m_inGroup || t.code == 102;   // an application group, kept whole
        if (group) m_inGroup = !(t.code == 102 && t.value() == "}");
        const std::string_view subclass = m_marked ? m_subclass
                                          : group          ? std::string_view()   // before AcDbEntity
                                          : !m_unmarked.empty() ? m_unmarked
                                          : commonCode(t.code) ? std::string_view("AcDbEntity")
                                                               : std::string_view("*");
        if (m_into.empty() ? !subclass.empty() : subclass != m_written) m_into.push_back({100, std::string(subclass)});
        m_written = subclass;
        m_into.push_back({t.code, rawText(t)});
    }

private:
    const std::bitset<1000>* m_modelled;
    std::vector<FileTag>& m_into;
    std::string_view m_unmarked;
    std::string_view m_subclass, m_written;
    bool m_marked = false, m_inGroup = false;
};

/// The first group of each code of a record, and its value as the reader takes it.
struct FirstGroups {
    CodeMap<const Tag*>& first;
    double num(int code, double fallback) const {
        const Tag* const* t = first.find(code);
        return t ? real(**t) : fallback;
    }
    /// An angle the file gives in degrees, as radians within a turn (radiansOf).
    double angle(int code) const { return radiansOf(num(code, 0.0)); }
    long long whole(int code, long long fallback) const {
        const Tag* const* t = first.find(code);
        return t ? integer(**t) : fallback;
    }
    int color(int code, int fallback) const {
        const Tag* const* t = first.find(code);
        return t ? dxfColor(**t, fallback) : fallback;
    }
    std::int16_t weight(int code, std::int16_t fallback) const {
        const Tag* const* t = first.find(code);
        return t ? lineWeight(**t, fallback) : fallback;
    }
    std::string str(int code) const {
        const Tag* const* t = first.find(code);
        return t ? text(**t) : std::string();
    }
    Name name(int code, const Name& fallback = {}) const {
        const Tag* const* t = first.find(code);
        return t ? nameOf(**t) : fallback;
    }
};

/// Whether a record is of a kind: the kind's name, a few letters, compared in place rather than
/// by a call, as every record read asks of a few kinds.
inline bool isKind(std::string_view type, std::string_view kind) {
    if (type.size() != kind.size()) return false;
    for (std::size_t i = 0; i < kind.size(); ++i)
        if (type[i] != kind[i]) return false;
    return true;
}

/// The entry of a table of readers for a name; null for a name it lacks. The names differ in
/// length or in their first letter but for the one that matches: a scan that compares those
/// first compares the letters of one name, where a search compares them every step.
template <class Entry, std::size_t N> const Entry* readerOf(const Entry (&table)[N], std::string_view type) {
    for (const Entry& e : table)
        if (e.type.size() == type.size() && e.type.front() == type.front() && isKind(type, e.type)) return &e;
    return nullptr;
}

/// An entity as its records give it, before it joins the drawing, with what the drawing does
/// for it then: read on any thread, it joins in the file's order (Reader::adopt). Its value is
/// read into storage the reading thread uses again and made into the entity there, so that a
/// read entity is one cache line.
struct alignas(64) ReadEntity {
    /// What few entities have: joining reads none of it for the others.
    struct Rare {
        std::vector<std::pair<std::string, Handle>> objectHandles;   // of the records that follow it
        std::vector<std::size_t> unnamed;   // groups 5 of its OpaqueData::tags that get a new handle
        std::vector<ReadEntity> attributes;   // of a block reference
        std::vector<Handle> sequenceEnd;   // the handle of the SEQEND after it
        std::unique_ptr<EntityValue> unmade;   // the value of one with unnamed groups, made on joining
    };
    std::unique_ptr<Entity> made;   // null while it waits for handles from the drawing
    Handle handle, imageDef;
    std::uint64_t maxHandle = 0;   // of every handle its records give
    std::unique_ptr<Rare> rare;   // none while all its lists are empty
    bool paper = false;
    bool keepsGroups = false;   // made keeps groups as read, whose pointers may need renaming
    void note(Handle h) { maxHandle = std::max(maxHandle, h.value()); }
    Rare& rareParts() {
        if (!rare) rare = std::make_unique<Rare>();
        return *rare;
    }
    /// Makes the value read into the entity, or keeps it for joining when the drawing has
    /// handles to give it first.
    void take(EntityValue&& value);
    /// Makes value into an entity.
    void makeEntity(EntityValue&& value);
};

/// The records of one entity, recs[first, end): its own, and after a POLYLINE or INSERT the
/// vertices or attributes and the sequence end that follow it.
struct EntityRecords {
    std::size_t first, end;
    bool sequenceEnd = false;   // recs[end - 1] is its SEQEND
    bool lacksSequenceEnd = false;   // a POLYLINE without one: damage
    bool stray = false;   // a VERTEX, ATTRIB or SEQEND that follows no POLYLINE or INSERT: damage
};
/// The records of the entity whose own record is recs[i].
EntityRecords entityRecordsAt(const std::vector<Record>& recs, std::size_t i);
/// The entity in those records, read on any thread; its kind's own reader takes it apart into
/// value, a default one, which take() then makes into the entity.
ReadEntity readEntity(const std::vector<Record>& recs, const EntityRecords& e, EntityValue& value);

struct Reader {
    /// bytes: the size of the file, for a guess at its number of entities.
    Reader(TagInput& input, std::size_t bytes, Document& doc, ReadMode mode)
        : m_input(input), m_bytes(bytes), m_doc(doc), m_recover(mode == ReadMode::Recover) {}

    /// What the objects section says of one record.
    struct ObjectInfo {
        Handle h, owner, lastOwner;
        std::string file;
        std::vector<std::pair<std::string, Handle>> entries;
        bool layout = false;
    };
    TagInput& m_input;
    std::size_t m_bytes;   // of the whole file
    std::vector<Tag> m_tags;   // the groups read and still needed, from the file's current place on
    std::size_t m_pos = 0;
    std::vector<Record> m_unit;   // the records of the entities or block being read
    int m_lastLine = 0;   // of the last group read
    Document& m_doc;
    std::vector<std::string> m_notes;
    std::string m_table;
    DrawingSettings m_settings;
    std::string m_layer = "0", m_textStyle = "STANDARD", m_dimStyle = "STANDARD";
    int m_penStyle = -1;
    bool m_sawActive = false;
    std::map<std::string, Handle> m_blockRecords;
    bool m_recover = false;
    std::unique_ptr<CodePage> m_codePage;
    std::map<Handle, Handle> m_renamed;   // handles the file gave that were taken: what they became
    std::vector<Entity*> m_kept;   // entities with groups kept as read, whose pointers may need renaming
    std::map<std::string, Handle> m_layoutOf;   // the layout object of each block record that names one
    std::uint64_t m_maxHandle = 0;
    std::unordered_set<const std::string*> m_knownLayers;   // the layers' names, as Name keeps them
    std::vector<std::pair<Entity*, Handle>> m_imageDefOf;   // images and the definitions they name
    std::map<Handle, std::string> m_imageFiles;

    /// Whether the window holds the group at i, reading on as far as it; false past the file's end.
    bool have(std::size_t i) {
        while (i >= m_tags.size()) {
            if (!m_input.next(m_tags)) return false;
            m_lastLine = m_tags.back().line;
        }
        return true;
    }
    /// Drops the groups before m_pos from the window: nothing refers to them any more.
    void release() {
        m_tags.erase(m_tags.begin(), m_tags.begin() + static_cast<std::ptrdiff_t>(m_pos));
        m_pos = 0;
    }
    bool endsSection(std::size_t i) { return have(i) && m_tags[i].code == 0 && (m_tags[i].value() == "ENDSEC" || m_tags[i].value() == "EOF"); }
    /// The group after the record starting at i that starts the next record (or ends the file).
    std::size_t recordEnd(std::size_t i) {
        do ++i;
        while (have(i) && m_tags[i].code != 0);
        return i;
    }
    std::string_view typeAt(std::size_t i) { return have(i) && m_tags[i].code == 0 ? m_tags[i].value() : std::string_view(); }
    /// Reads a section one unit at a time; unitEnd(i) says where the unit starting at i ends.
    /// Answers where the section ends, as sectionEnd does.
    template <class UnitEnd, class ReadUnit>
    std::size_t streamed(int startLine, UnitEnd unitEnd, ReadUnit readUnit) {
        bool truncated = false;
        for (;;) {
            release();
            if (!have(m_pos) || endsSection(m_pos)) break;
            const std::size_t end = unitEnd(m_pos);
            if (!have(end) && !truncated) {   // refused before a record cut short is read
                broken(startLine, "the section never ends; the file is truncated.");
                truncated = true;
            }
            records(m_pos, end, m_unit);
            readUnit(m_unit);
            m_pos = end;
        }
        if (!truncated && !(have(m_pos) && m_tags[m_pos].value() == "ENDSEC")) broken(startLine, "the section never ends; the file is truncated.");
        return m_pos;
    }
    void noteHandle(Handle h) { m_maxHandle = std::max(m_maxHandle, h.value()); }
    /// The table's record of that name, added when missing, with the handle the file gives it.
    template <class T> T& namedRecord(Table<T>& table, const std::string& name, Handle h) {
        table.add(name);
        T& record = table.change(name);
        m_doc.setTableHandle(record.handle, h);
        return record;
    }

    std::vector<std::string> run();
    /// Where the section ends: its ENDSEC, or recovering, where the file ends.
    std::size_t sectionEnd(int startLine);
    /// An entity with the vertices or attributes and the sequence end that follow it.
    std::size_t entityEnd(std::size_t i);
    std::size_t entities(int startLine);
    /// A large ENTITIES section is read in pieces on several threads, up to its end or to
    /// anything out of the ordinary, which it leaves to the one-unit-at-a-time way.
    void entityPieces();
    /// Structural damage: refused, or recovering, noted and read past.
    void broken(int line, const std::string& what);
    /// Recovering, groups between sections: header variables are read as such, and a
    /// section end that strays after them is dropped; anything else up to the next section is skipped.
    void outsideSections();
    /// The records of [from, end) into out: each starts at a group code 0.
    void records(std::size_t from, std::size_t end, std::vector<Record>& out);
    std::vector<Record> records(std::size_t from, std::size_t end);
    /// The file's code page, before any of its text is read.
    void codePage(std::size_t end);
    void header(std::size_t end);
    /// Class definitions name the kinds of the objects and entities kept as read: kept with them.
    void classes(std::size_t end);
    void tables(std::size_t end);
    void tableRecord(const Record& r);
    /// Records the model has no place for are kept as read: user coordinate systems, named
    /// viewports, shape files, line types with the file's own patterns and every application
    /// name. A second active viewport is dropped.
    bool keptTableRecord(const Record& r, std::string_view type, const std::string& name, Handle h, long long flags);
    /// Blocks are read one at a time: a unit ends with its block's ENDBLK.
    std::size_t blocks(int startLine);
    void blockRecords(const std::vector<Record>& recs);
    void entityRecords(const std::vector<Record>& recs, Block* into);
    /// The groups of a record as read, up to its extended data; all of them when asked.
    static std::vector<FileTag> fileTags(const Record& r, bool withXData);
    /// The entity read joins the drawing: in block into, or by its paper-space flag.
    Entity& adopt(ReadEntity&& read, Block* into);
    ObjectInfo objectInfo(const Record& r);
    /// The dictionaries, layouts and image records we write ourselves are read into handles;
    /// every other object is kept as read, and the entries that name it with it.
    void objects(std::size_t end);
    void finish();
};

}  // namespace cad::dxf
