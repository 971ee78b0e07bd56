#pragma once
// What the parts of the DXF writer share: the output, extended data and the writer's state.

#include "cad/dxf/DerivedGroups.h"
#include "cad/dxf/DxfCodes.h"
#include "cad/dxf/RealText.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace cad::dxf {

/// The code page the file's 8-bit text is written in: the one the drawing was read in.
std::string codePageName(const Document& doc);

/// Where the file's text goes, a piece at a time.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void append(std::string_view piece) = 0;
    /// Replaces bytes appended before, as many as there are.
    virtual void overwrite(std::size_t at, std::string_view bytes) = 0;
    /// Drops everything appended.
    virtual void restart() = 0;
};

/// The line of each usual group code, "62\n" say, in eight bytes (the rest any), and its length.
struct CodeLines {
    static constexpr std::size_t count = 1100;
    char lines[count][8];
    std::uint8_t lengths[count];
    constexpr CodeLines() : lines(), lengths() {
        for (std::size_t c = 0; c < count; ++c) {
            std::size_t n = c < 10 ? 1 : c < 100 ? 2 : c < 1000 ? 3 : 4;
            lengths[c] = static_cast<std::uint8_t>(n + 1);
            lines[c][n] = '\n';
            for (std::size_t rest = c; n > 0; rest /= 10) lines[c][--n] = static_cast<char>('0' + rest % 10);
        }
    }
};
inline constexpr CodeLines codeLines{};

/// A number no drawing file holds (infinite, NaN) met by the writer: the file is not written.
class NotFinite : public CadError {
public:
    NotFinite(int code, double value)
        : CadError("A number that is not finite (" + std::to_string(value) + ") cannot be written in group " +
                   std::to_string(code) + ": the drawing was not saved."),
          code(code) {}
    int code;
};

/// The groups as text, passed on to a sink a piece at a time.
class Out {
public:
    /// seedGuess: the handle seed the header names until finish() knows it.
    Out(const Document& doc, Handle seedGuess, Sink& sink)
        : m_doc(doc), m_codePage(codePageName(doc)), m_seedText(seedGuess.text()), m_sink(sink),
          m_capacity(pieceSize + 4096), m_buffer(std::make_unique_for_overwrite<char[]>(m_capacity)) {}

    /// The handle seed: a guess until every handle is written.
    void seed(int c) {
        code(c);
        m_seedAt = m_passedOn + m_size;
        line(m_seedText);
    }
    /// Passes on the rest and sets the seed right: one past the highest handle written.
    /// False when the seed has more or fewer digits than guessed: then the text is wrong.
    bool finish() {
        flush();
        const std::string seed = Handle(m_highest + 1).text();
        if (seed.size() != m_seedText.size()) return false;
        if (seed != m_seedText) m_sink.overwrite(m_seedAt, seed);
        return true;
    }
    Handle trueSeed() const { return Handle(m_highest + 1); }

    void code(int c) {
        if (m_size >= pieceSize) flush();   // the previous group is whole
        if (static_cast<unsigned>(c) < CodeLines::count) {   // the usual codes: eight bytes copied at once
            std::memcpy(room(8), codeLines.lines[c], 8);
            m_size += codeLines.lengths[c];
            return;
        }
        char* const at = room(16);
        char* const end = std::to_chars(at, at + 15, c).ptr;
        *end = '\n';
        used(end + 1);
    }
    void text(int c, std::string_view v) {
        code(c);
        bool plain = true;   // most texts need no escapes: spare the copy
        for (char ch : v) plain = plain && static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x80 && ch != '^';
        line(plain ? v : std::string_view(m_codePage.encode(v, true)));
    }
    void raw(int c, std::string_view v) {
        if (c == 100 && m_kept) {   // the subclass being left takes its kept groups with it
            writeKept(m_subclass);
            if (!m_subclass.empty() && m_subclass != "AcDbEntity") writeKept("*");   // the kind's own first subclass
            m_subclass = v;
        }
        code(c);
        line(v);
    }
    void integer(int c, long long v) {
        code(c);
        char* const at = room(24);
        char* const end = std::to_chars(at, at + 23, v).ptr;
        *end = '\n';
        used(end + 1);
    }
    void real(int c, double v) {
        if (!std::isfinite(v)) throw NotFinite(c, v);   // never written as another number
        code(c);
        char* const at = room(32);
        char* const end = realGroupText(at, v);
        *end = '\n';
        used(end + 1);
    }
    void point(int c, Point p, bool withZ = true) {
        real(c, p.x);
        real(c + 10, p.y);
        if (withZ) real(c + 20, p.z);
    }
    void handle(int c, Handle h) {
        m_highest = std::max(m_highest, h.value());
        raw(c, h.text());
    }
    /// A group kept as read; its handle, if it is one, counts as in use.
    void tag(const FileTag& t) {
        if (t.code == 5 || t.code == 105)
            if (const auto h = Handle::parse(t.value)) m_highest = std::max(m_highest, h->value());
        code(t.code);
        line(m_codePage.encode(t.value, false));   // its escapes are written as they were read
    }
    Handle object(const std::string& key) const { return m_doc.objectHandle(key); }

    /// The groups kept as read for the entity about to be written (CommonData::fileGroups).
    void keep(const std::vector<FileTag>& groups) {
        m_kept = groups.empty() ? nullptr : &groups;
        m_subclass = {};
        m_keptDone.clear();
        m_taken.assign(groups.size(), false);
    }
    /// A group the writer derives (derivedGroups): the value kept as read written here in its
    /// place where the record has one, else the derived one.
    void derived(const DerivedGroup& g) {
        if (m_kept)
            for (std::size_t i = 0; i < m_kept->size(); ++i)
                if (!m_taken[i] && (*m_kept)[i].code == g.code) {
                    m_taken[i] = true;
                    tag((*m_kept)[i]);
                    return;
                }
        code(g.code);
        line(g.text);
    }
    /// Whether the groups kept as read for the record being written hold one of the code.
    bool keeps(int code) const {
        return m_kept && std::any_of(m_kept->begin(), m_kept->end(), [code](const FileTag& t) { return t.code == code; });
    }
    /// The real of the first kept group of the code; fallback where there is none.
    double keptReal(int code, double fallback) const {
        if (m_kept)
            for (const FileTag& t : *m_kept)
                if (t.code == code) {
                    double v = fallback;
                    std::from_chars(t.value.data(), t.value.data() + t.value.size(), v);
                    return v;
                }
        return fallback;
    }
    /// The kept groups not written yet, at the end of the entity's own groups.
    void endKept() {
        if (!m_kept) return;
        writeKept({}, true);
        m_kept = nullptr;
    }


private:
    void flush() {
        m_sink.append({m_buffer.get(), m_size});
        m_passedOn += m_size;
        m_size = 0;
    }
    /// Where the next bytes go, with room for n of them after those of the piece so far:
    /// more than the usual piece only for a long text.
    char* room(std::size_t n) {
        if (m_capacity - m_size < n) {
            m_capacity = std::max(2 * m_capacity, m_size + n);
            auto more = std::make_unique_for_overwrite<char[]>(m_capacity);
            std::copy_n(m_buffer.get(), m_size, more.get());
            m_buffer = std::move(more);
        }
        return m_buffer.get() + m_size;
    }
    /// The piece so far ends at end, written through room().
    void used(const char* end) { m_size = static_cast<std::size_t>(end - m_buffer.get()); }
    /// v and a line's end.
    void line(std::string_view v) {
        char* const at = room(v.size() + 1);
        std::copy_n(v.data(), v.size(), at);
        at[v.size()] = '\n';
        m_size += v.size() + 1;
    }

    /// The runs of kept groups that stood under this subclass, or all those left.
    void writeKept(std::string_view subclass, bool rest = false) {
        std::string_view run;
        std::size_t index = 0;
        bool write = false;
        const std::vector<FileTag>& groups = *m_kept;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const FileTag& t = groups[i];
            if (i == 0 || t.code == 100) {
                if (i > 0 || t.code == 100) run = t.code == 100 ? std::string_view(t.value) : std::string_view();
                if (i > 0 && t.code == 100) ++index;
                if (m_keptDone.size() <= index) m_keptDone.resize(index + 1, false);
                write = !m_keptDone[index] && (rest || run == subclass);
                if (write) m_keptDone[index] = true;
                if (t.code == 100) continue;
            }
            if (write && !m_taken[i]) tag(t);
        }
    }

    const Document& m_doc;
    CodePage m_codePage;
    const std::vector<FileTag>* m_kept = nullptr;
    std::string_view m_subclass;
    std::vector<bool> m_keptDone;
    std::vector<bool> m_taken;   // kept groups already written in their place
    static constexpr std::size_t pieceSize = 256 * 1024;
    const std::string m_seedText;
    Sink& m_sink;
    std::size_t m_passedOn = 0, m_seedAt = 0;
    std::size_t m_capacity, m_size = 0;   // of the piece being filled
    std::unique_ptr<char[]> m_buffer;
    std::uint64_t m_highest = 0;
};

/// Properties without a DXF field, as key/value pairs under our own application.
struct OwnData {
    std::vector<std::pair<std::string, XValue>> items;
    void add(const char* key, XValue v) { items.emplace_back(key, std::move(v)); }
};

/// Ends the record's own groups (and those kept as read) with its extended data and ours.
void writeXData(Out& o, const ExtendedData& xdata, const OwnData& own);

struct Writer {
    Writer(const Document& d, Out& out) : doc(d), o(out) {}
    const Document& doc;
    Out& o;
    std::set<int> penStyles{998, 999, 0};
    std::set<std::string> apps{"ACAD", ownApplication};
    std::vector<const Entity*> images;
    std::set<std::uint64_t> attribOwners;   // handles of block references with attributes
    std::unordered_set<std::uint64_t> childHandles;   // of records written after an entity kept as read
    std::map<Handle, Handle> objectOwners;   // of the objects kept as read
    std::vector<const Entity*> pictured;   // dimensions without a picture block: one is drawn for each
    std::map<const Entity*, std::string> pictureNames;
    /// A circle, arc or rectangle whose own plane is tilted from the drawing's: the model holds
    /// it in the drawing's plane, and no file can hold that shape in the tilted one. It is
    /// written in the drawing's plane, the tilted direction in our own data.
    const Entity* inDrawingPlane = nullptr;

    /// The sections, each in a file of its own.
    void header();
    void classes();
    void tables();
    void blocks();
    void entities();
    void objects();

    void tableHead(const char* name, int count);
    void record(const char* type, Handle h, const char* table, const char* subclass);
    /// Whether the table's records kept as read hold one of that name.
    bool kept(std::string_view type, std::string_view name) const;
    int keptCount(std::string_view type) const;
    /// The table's records kept as read; one from a file without subclass markers gets them.
    void keptRecords(const char* type, const char* subclass);
    /// What the sections need before any is written: line types, applications, pictures to draw.
    void collect();
    /// The entity's kept groups as a save writes them: without an extension dictionary that
    /// another entity owns (a copy's: the dictionary stays with the original), nor a line type
    /// named as read once the user chose another. Empty when they go out as they are.
    std::vector<FileTag> groupsToWrite(const Entity& e) const;
    /// Applications that groups kept as read name in their extended data.
    void namedApps(const std::vector<FileTag>& tags);
    void common(const Entity& e, const char* type, const char* subclass, OwnData& own);
    /// What follows AcDbEntity: paper space, layer and pen.
    void commonFields(const Entity& e);
    void ownCommon(const Entity& e, OwnData& own);
    void thicknessAndExtrusion(const Entity& e);
    /// The direction of an entity's own plane as its file gives it: the drawing's for one
    /// written in the drawing's plane.
    Point extrusionOf(const Entity& e) const { return &e == inDrawingPlane ? Point{0, 0, 1} : e.common().extrusion; }
    void textFields(const Point& ins, const Point& align, double height, const std::string& value, double rotation,
                    double widthFactor, const std::string& style, int flags, int hor);
    /// The vertical alignment code of a file for ours (0 top, 8 bottom, 24 baseline, 100 center).
    static int dxfVertical(int v) { return v == 0 ? 3 : v == 8 ? 1 : v == 100 ? 2 : 0; }
    /// Kinds a file places in their own plane, by their extrusion direction.
    static bool planar(const Entity& e);
    /// The entity's records; one holding a number no file holds is named and nothing is written.
    void entity(const Entity& e);
    void entityGroups(const Entity& e);
    /// An entity kept as read: its groups in order, with its own handle, owner, layer and pen
    /// put where the common part has them, then its extended data and the records after it.
    void opaque(const Entity& e, const OpaqueData& d, OwnData& own);
    bool hasAttribs(const Entity& insert) const;
    /// Whether a polyline goes out as a POLYLINE with vertices, which writes its extended data itself.
    static bool asSequence(const Entity& e);
    static bool is3d(const Entity& e);
    void seqend(const Entity& owner);
    /// A VERTEX of a polyline or mesh; its handle lasts across saves.
    void vertexHead(const Entity& owner, int index, const char* subclass);
    /// Sets the vertex's groups kept as read to go out with it; answers whether they hold its flags.
    bool keepVertex(const std::vector<std::vector<FileTag>>& vertexGroups, std::size_t count, std::size_t i);
    void polyline(const Entity& e, const std::vector<Point>& pts, bool closed, OwnData& own, const std::vector<double>& bulges = {},
                  const std::vector<double>& widths = {}, int fileForm = 0, const std::vector<std::vector<FileTag>>& vertexGroups = {});
    void polyface(const Entity& e, const PolyfaceData& d, OwnData& own);
    void entitiesOf(const Block& b);
    void blockBegin(const std::string& name, Handle begin, Handle record, Point base, bool paper);
    void blockEnd(Handle end, Handle record, bool paper);
    /// The groups a BLOCK and an ENDBLK begin with alike.
    void blockMarker(const char* type, Handle h, Handle record, bool paper);
    /// The picture block of a dimension that has none: its lines, arrow heads and text as the
    /// view draws them, in the dimension's colour (by block).
    void picture(const Entity& dim);
    void dictionary(const std::string& key, Handle owner, const std::vector<std::pair<std::string, Handle>>& entries);
    void layout(const char* name, const Block& b, int tabOrder);

    /// The whole file, the header first.
    void run();
};

}  // namespace cad::dxf
