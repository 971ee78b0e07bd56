#include "cad/dxf/DxfReader.h"
#include "cad/model/ReadProgress.h"

#include "cad/dxf/DxfReading.h"
#include "files/RegularFile.h"

#include <algorithm>

// The reader: the file in its order of sections, extended data, and what is settled once all is read.

namespace cad::dxf {

[[gnu::tls_model("initial-exec")]] thread_local const CodePage* t_codePage = nullptr;

void badValue(const Tag& t, const char* what) {
    damaged(lineOf(t) + 1, quotedValue(t.value()) + " " + what + " (group code " + std::to_string(t.code) + ").");
}

void XDataReader::read(const Tag* t, const Tag* end) {
    std::string app;   // another's, whose groups are kept as read
    bool named = false;   // the groups follow a 1001 with a name
    bool ours = false;   // the application is our own
    std::string pendingKey;
    for (; t < end; ++t) {
        if (t->code == 1001) {
            // Our own name is written plain: a text is made only for another's.
            const std::string_view written = t->value();
            ours = decodesAsIs(written) ? written == ownApplication : text(*t) == ownApplication;
            app = ours ? std::string() : text(*t);
            named = ours || !app.empty();
            continue;
        }
        if (!named) continue;
        if (ours && pendingKey.empty() && t->code == 1000) {
            pendingKey = text(*t);
            continue;
        }
        XValue value;
        const int c = t->code;
        if (c >= 1010 && c <= 1013) {
            Point p{real(*t), 0, 0};
            if (t + 1 < end && t[1].code == c + 10) p.y = real(*++t);
            if (t + 1 < end && t[1].code == c + 20) p.z = real(*++t);
            value = p;
        } else if (c >= 1040 && c <= 1042) {
            value = real(*t);
        } else if (c == 1070 || c == 1071) {
            value = static_cast<std::int32_t>(integer(*t));
        } else if (c >= 1000 && c <= 1005) {
            value = text(*t);
        } else {
            continue;
        }
        if (ours) {
            if (!pendingKey.empty()) {
                own.set(std::move(pendingKey), std::move(value));
                pendingKey.clear();
            }
            continue;
        }
        xdata.add({app, c, std::move(value)});
    }
}

std::vector<std::string> Reader::run() {
    if (!have(0)) throw CadError("The drawing file is empty.");
    bool sawEof = false;
    while (have(m_pos)) {
        release();
        const Tag& t = m_tags[m_pos];
        const int line = lineOf(t);
        if (t.code == 0 && t.value() == "EOF") {
            sawEof = true;
            break;
        }
        if (t.code == 999) {   // comment
            ++m_pos;
            continue;
        }
        if (t.code != 0 || t.value() != "SECTION") {
            broken(line, "a SECTION was expected, found " + quotedValue(t.value()) + ".");
            outsideSections();
            continue;
        }
        ++m_pos;
        if (!have(m_pos) || m_tags[m_pos].code != 2) {
            broken(line, "the section has no name.");
            continue;
        }
        const std::string name(m_tags[m_pos++].value());
        // Entities and blocks are read a few records at a time; the other sections are small.
        std::size_t end;
        if (name == "ENTITIES") end = entities(line);
        else if (name == "BLOCKS") end = blocks(line);
        else end = sectionEnd(line);
        if (name == "HEADER") header(end);
        else if (name == "TABLES") tables(end);
        else if (name == "OBJECTS") objects(end);
        else if (name == "CLASSES") classes(end);
        else if (name != "THUMBNAILIMAGE" && name != "ACDSDATA" && name != "ENTITIES" && name != "BLOCKS")
            m_notes.push_back("Skipped the unknown section " + name + ".");
        m_pos = end < m_tags.size() && m_tags[end].value() == "ENDSEC" ? end + 1 : end;
    }
    if (!sawEof) broken(m_lastLine, "the file ends before its EOF marker; it is truncated.");
    finish();
    return m_notes;
}

/// Where the section ends: its ENDSEC, or recovering, where the file ends.
std::size_t Reader::sectionEnd(int startLine) {
    std::size_t i = m_pos;
    while (have(i) && !endsSection(i)) ++i;
    if (i < m_tags.size() && m_tags[i].value() == "ENDSEC") return i;
    broken(startLine, "the section never ends; the file is truncated.");
    return i;
}

/// Structural damage: refused, or recovering, noted and read past.
void Reader::broken(int line, const std::string& what) {
    const std::string text = damageText(line, what);
    if (!m_recover) throw DamagedDrawingError(text);
    m_notes.push_back("Recovered: " + text);
}

/// Recovering, groups between sections: header variables are read as such, and a
/// section end that strays after them is dropped; anything else up to the next section is skipped.
void Reader::outsideSections() {
    std::size_t next = m_pos;
    while (have(next) && m_tags[next].code != 0) ++next;
    if (m_tags[m_pos].code == 9) header(next);
    else if (next == m_pos) ++next;   // a lone record: skip it whole
    while (have(next) && !(m_tags[next].code == 0 && (m_tags[next].value() == "SECTION" || m_tags[next].value() == "EOF"))) ++next;
    m_pos = next;
}

/// The records of [from, end) into out: each starts at a group code 0.
void Reader::records(std::size_t from, std::size_t end, std::vector<Record>& out) {
    out.clear();
    std::size_t i = from;
    while (i < end && m_tags[i].code != 0) ++i;
    while (i < end) {
        std::size_t j = i + 1;
        while (j < end && m_tags[j].code != 0) ++j;
        out.push_back({&m_tags[i], &m_tags[0] + j});
        i = j;
    }
}

std::vector<Record> Reader::records(std::size_t from, std::size_t end) {
    std::vector<Record> out;
    records(from, end, out);
    return out;
}

namespace {

/// The handles the groups kept with a table's records name, where reading gave them new ones.
template <class T> void remapKeptPointers(Table<T>& table, const std::map<Handle, Handle>& renamed) {
    std::vector<std::string> names;
    for (const T& r : table.items())
        if (!r.fileGroups.empty()) names.push_back(r.name);
    for (const std::string& name : names) remapPointers(table.change(name).fileGroups, renamed);
}

}  // namespace

void Reader::finish() {
    // settings read before the tables existed
    DrawingSettings& s = m_doc.changeSettings();
    const int penStyle = m_penStyle;
    s = m_settings;
    if (penStyle >= 0) s.penStyle = penStyle;
    if (m_doc.layers().find(m_layer)) m_doc.setCurrentLayer(m_layer);
    if (m_doc.textStyles().find(m_textStyle)) m_doc.setCurrentTextStyle(m_textStyle);
    if (m_doc.dimStyles().find(m_dimStyle)) m_doc.setCurrentDimStyle(m_dimStyle);
    for (const auto& [e, def] : m_imageDefOf)
        if (m_imageFiles.count(def)) e->change<ImageData>().imageFileName = m_imageFiles[def];
    for (const auto& [name, layout] : m_layoutOf)
        if (const Block* b = m_doc.findBlock(name); b && !b->isLayout()) m_doc.setObjectHandle("BLOCKLAYOUT:" + b->name(), layout);
    for (Entity* e : m_kept) {
        if (m_renamed.empty()) break;
        if (e->kind() == EntityKind::Opaque) {
            OpaqueData d = e->data<OpaqueData>();
            remapPointers(d.tags, m_renamed);
            if (!(d == e->data<OpaqueData>())) e->change<OpaqueData>() = std::move(d);
        }
        std::vector<FileTag> groups = e->common().fileGroups;
        remapPointers(groups, m_renamed);
        if (groups != e->common().fileGroups) e->changeCommon().fileGroups = std::move(groups);
    }
    for (FileRecord& rec : m_doc.changeFileObjects()) remapPointers(rec.tags, m_renamed);
    if (!m_renamed.empty()) {
        remapKeptPointers(m_doc.layers(), m_renamed);
        remapKeptPointers(m_doc.textStyles(), m_renamed);
        remapKeptPointers(m_doc.dimStyles(), m_renamed);
        remapKeptPointers(m_doc.views(), m_renamed);
        remapPointers(s.viewportGroups, m_renamed);
    }
    remapPointers(m_doc.changeFileHeaderVariables(), m_renamed);
    // One past the highest handle in use, whatever the file's seed says: a seed at the
    // top of the range would leave no handle for what the user adds.
    // Handles given while reading (to records that had none) are in use too.
    if (m_maxHandle < std::numeric_limits<std::uint64_t>::max())
        m_doc.setHandleSeed(Handle(std::max(m_maxHandle + 1, m_doc.handleSeed().value())));
    m_doc.resolveHandleClashes();
}

namespace {

/// Whether text starts as UTF-16 does: with its byte-order mark, or, without one, with the
/// zero bytes that pair with the ASCII of a group code.
bool utf16(std::string_view start) {
    if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
    if (start.size() < 4) return false;
    const auto zero = [&](std::size_t i) { return start[i] == '\0'; };
    return (zero(1) && zero(3) && !zero(0)) || (zero(0) && zero(2) && !zero(1));
}

std::vector<std::string> readFrom(TagInput& input, std::uint64_t bytes, Document& into, ReadMode mode) {
    if (bytes >= 0xFFFFFFFFu) throw CadError("The drawing file is larger than 4 GB.");
    if (utf16(input.opening(4)))
        throw CadError("The drawing file is UTF-16 text, which no DXF drawing is. Save it as 8-bit or UTF-8 text and open that.");
    t_codePage = nullptr;
    struct Forget {
        ~Forget() { t_codePage = nullptr; }
    } forget;
    const Document::UndoPause quiet(into);   // reading fills a fresh drawing: nothing to undo
    Reader reader(input, static_cast<std::size_t>(bytes), into, mode);
    std::vector<std::string> notes = reader.run();
    reportReadProgress(bytes, bytes);   // the last bytes may have been read on another thread
    return notes;
}

}  // namespace

std::vector<std::string> readDxf(std::string_view text, Document& into, ReadMode mode) {
    TagInput input(text);
    return readFrom(input, text.size(), into, mode);
}

std::vector<std::string> loadDxf(const std::filesystem::path& path, Document& into, ReadMode mode) {
    files::RegularFileReader file;
    if (const std::error_code ec = file.open(path))
        throw CadError("The drawing file \"" + path.string() + "\" cannot be read: " + ec.message() + ".");
    TagInput input(file);
    try {
        if (!input.opening(4).starts_with("AC10")) return readFrom(input, file.size(), into, mode);
    } catch (const DamagedDrawingError& e) {
        throw DamagedDrawingError("\"" + path.string() + "\": " + e.what());
    } catch (const CadError& e) {
        throw CadError("\"" + path.string() + "\": " + e.what());
    }
    throw CadError("\"" + path.string() + "\" is a DWG drawing; DWG drawings are not supported. Save it as DXF and open that.");
}

}  // namespace cad::dxf
