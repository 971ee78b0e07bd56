// The DXF reader's input: a file read in pieces of any size reads as the whole text, read
// faults give clear errors, numbers come out as the correctly rounded doubles, and the values
// an entity may or may not give (bulges, widths, our own extended data) are read as written.
#include "cad/dxf/DxfFormat.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/dxf/RealValue.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "files/RegularFile.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <unistd.h>

using namespace cad;

namespace {

const std::filesystem::path corpus = CAD_TEST_CORPUS;

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

/// Larger than the reader's first piece, with one line longer than it.
std::string largeDrawing() {
    Document doc;
    for (int i = 0; i < 4000; ++i) doc.add(EntityValue{{}, LineData{{i * 0.1, 1.0 / (i + 1), 0}, {i + 0.5, 2, 0}}, {}});
    doc.add(TextData{std::string(400000, 'w'), {1, 2, 0}, {}, 0.5});
    return dxf::writeDxf(doc);
}

std::string saved(const Document& doc) { return dxf::writeDxf(doc); }

TEST(CadDxfInput, AFileReadInPiecesOfAnySizeReadsAsTheWholeText) {
    const std::string r2018 = testing_support::readFile(corpus / "ezdxf_R2018.dxf");
    ASSERT_FALSE(r2018.empty());
    const std::string large = largeDrawing();
    ASSERT_GT(large.size(), 600000u);
    struct Source {
        const char* name;
        std::string text;   // with LF line ends
        std::string onDisk;
    };
    const Source sources[] = {
        {"LF", r2018, r2018},
        {"CR LF", r2018, replaced(r2018, "\n", "\r\n")},
        {"lone CR", r2018, replaced(r2018, "\n", "\r")},
        {"large", large, large},
    };
    testing_support::TempFolder folder;
    for (const Source& s : sources) {
        Document whole;
        dxf::readDxf(s.text, whole);
        const std::string expected = saved(whole);
        if (s.text == large) {
            EXPECT_EQ(expected, large);   // our own file saves again as itself
        }
        const auto path = folder.path() / "drawing.dxf";
        testing_support::writeFile(path, s.onDisk);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}, std::size_t{0}}) {
            if (piece == 1 && s.text == large) continue;   // a read(2) a byte: slow and no other case
            Document fromFile;
            {
                std::unique_ptr<files::testing::ReadInterference> slow;
                if (piece) slow = std::make_unique<files::testing::ReadInterference>(piece);
                dxf::loadDxf(path, fromFile);
            }
            EXPECT_EQ(saved(fromFile), expected) << s.name << ", pieces of " << piece;
        }
    }
}

/// ezdxf_R2018.dxf with the records of its ENTITIES section over and over: every kind, taken
/// apart or kept as read, sequences of vertices and attributes, taken handles, in many
/// pieces' worth of text. A copy may be changed on its way in.
std::string manyEntities(const std::function<std::string(int copy, std::string records)>& change = {}) {
    const std::string text = testing_support::readFile(corpus / "ezdxf_R2018.dxf");
    const std::size_t begin = text.find("\nENTITIES\n") + 10;
    const std::size_t end = text.rfind('\n', text.find("\nENDSEC\n", begin) - 1) + 1;   // its "0" line
    std::string out = text.substr(0, begin);
    for (int copy = 0; copy < 240; ++copy) out += change ? change(copy, text.substr(begin, end - begin)) : text.substr(begin, end - begin);
    return out + text.substr(end);
}

// Read on this thread, or in pieces cut on a thread of their own: the same error, the
// document left alone, no thread left behind.
TEST(CadDxfInput, ReadFaultsGiveAClearErrorAndLeaveTheDocumentAlone) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "plane.dxf";
    for (const std::string& good : {largeDrawing(), manyEntities()}) {
        Document whole;
        dxf::readDxf(good, whole);
        const std::string expected = saved(whole);
        struct Case {
            const char* name;
            std::function<void()> afterRead;
            int error;
            const char* needle;   // empty: the drawing opens as it was when the open began
        };
        const Case cases[] = {
            {"shrunk by another program", [&] { ::truncate(path.c_str(), static_cast<off_t>(good.size() / 3)); }, 0, "became shorter while it was read"},
            {"disk fault", {}, EIO, "Input/output error"},
            {"grown by another program", [&] { testing_support::writeFile(path, good + good); }, 0, ""},
        };
        for (const Case& c : cases) {
            testing_support::writeFile(path, good);
            Document target;
            target.add(CircleData{{0, 0, 0}, 1});
            target.setModified(false);
            dxf::install();
            try {
                files::testing::ReadInterference interference(64 * 1024, c.afterRead, c.error, good.size() / 2);   // in the entities
                target.open(path.string());
                EXPECT_STREQ(c.needle, "") << c.name << " opened";
            } catch (const CadError& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(c.needle), std::string::npos) << c.name << ": " << what;
                EXPECT_NE(what.find(path.string()), std::string::npos) << c.name << ": " << what;
            }
            setDrawingFormat(nullptr);
            if (*c.needle) {
                EXPECT_EQ(target.modelSpace().count(), 1) << c.name;
                EXPECT_FALSE(target.isModified()) << c.name;
            } else {
                EXPECT_EQ(saved(target), expected) << c.name;
            }
        }
    }
}

/// The first value of group code in records, replaced by value.
std::string withValue(std::string records, const std::string& code, const std::string& value) {
    const std::size_t at = records.find("\n" + code + "\n") + code.size() + 2;
    return records.replace(at, records.find('\n', at) - at, value);
}

/// records with the handles of their vertices taken out: the drawing gives them new ones.
std::string withoutVertexHandles(std::string records) {
    for (std::size_t at = records.find("\nVERTEX\n"); at != std::string::npos; at = records.find("\nVERTEX\n", at + 1)) {
        const std::size_t handle = records.find("\n  5\n", at);
        if (handle < records.find("\n  0\n", at)) records.erase(handle, records.find('\n', handle + 5) - handle);
    }
    return records;
}

// A large file is cut into pieces read on several threads; a file whose lines end in a lone
// CR never is. Either way the drawing, the notes and the errors are the same, wherever in
// the file the damage lies.
TEST(CadDxfInput, ALargeFileReadInPiecesReadsAsReadWhole) {
    struct Case {
        const char* name;
        std::string text;
        dxf::ReadMode mode;
        bool opens;
    };
    const Case cases[] = {
        {"sound", manyEntities(), dxf::ReadMode::Strict, true},
        {"a word for a number late on",
         manyEntities([](int copy, std::string r) { return copy == 197 ? withValue(std::move(r), " 40", "seven") : r; }), dxf::ReadMode::Strict, false},
        {"a line missing, the groups after it out of step",
         manyEntities([](int copy, std::string r) {
             const std::size_t value = r.find("\n 10\n") + 5;
             return copy == 23 ? r.erase(value, r.find('\n', value) + 1 - value) : r;
         }), dxf::ReadMode::Strict, false},
        {"cut short", manyEntities().substr(0, 1900000), dxf::ReadMode::Strict, false},
        {"vertices with no handle, of a mesh kept as read among them",
         manyEntities([](int, std::string r) { return withoutVertexHandles(std::move(r)); }), dxf::ReadMode::Strict, true},
        {"a text longer than two pieces", manyEntities([](int copy, std::string r) { return copy == 120 ? withValue(std::move(r), "  1", std::string(150000, 'x')) : r; }),
         dxf::ReadMode::Strict, true},
        {"a POLYLINE without SEQEND, recovered",
         manyEntities([](int copy, std::string r) {
             return copy == 177 ? r.replace(r.find("SEQEND"), 6, "SEQEN") : r;
         }), dxf::ReadMode::Recover, true},
    };
    testing_support::TempFolder folder;
    const auto outcome = [&](const std::string& text, dxf::ReadMode mode) {
        const auto path = folder.path() / "many.dxf";
        testing_support::writeFile(path, text);
        Document doc;
        try {
            std::string notes;
            for (const std::string& note : dxf::loadDxf(path, doc, mode)) notes += note + "\n";
            return notes + saved(doc);
        } catch (const CadError& e) {
            return std::string("error: ") + e.what();
        }
    };
    ASSERT_GT(cases[0].text.size(), 2000000u);   // many pieces, on threads
    for (const Case& c : cases) {
        const std::string inPieces = outcome(c.text, c.mode);
        EXPECT_EQ(inPieces, outcome(replaced(c.text, "\n", "\r"), c.mode)) << c.name;
        EXPECT_EQ(inPieces.starts_with("error: "), !c.opens) << c.name << ": " << inPieces.substr(0, 300);
    }
}

// strtod (the C library's, in the C locale) is the independent reference: both round correctly.
TEST(CadDxfInput, NumbersAreTheCorrectlyRoundedDoubles) {
    std::vector<std::string> values = {
        "0", "-0.0", "+1.5", " 2.25 ", "0.1", "0.30000000000000004", "1e22", "1E-7", "123456789012345678901234567890",
        "0.000000000000000000000000000001234567890123456789", "2.2250738585072014e-308", "2.2250738585072011e-308",
        "4.9406564584124654e-324", "1.7976931348623157e308", "9007199254740993", "1.00000000000000011102230246251565404236316680908203125",
        "-7.0e+02", "5.", ".5", "6.02214076e+23",
    };
    std::mt19937_64 rng(20261212);
    std::uniform_int_distribution<int> digits(1, 40), exponent(-250, 250), kind(0, 2);
    std::uniform_int_distribution<std::uint64_t> bits;
    char buf[64];
    for (int i = 0; i < 20000; ++i) {
        switch (kind(rng)) {
        case 0: {   // any finite double, shortest and longest forms
            double d = 0.0;
            do d = std::bit_cast<double>(bits(rng));
            while (!std::isfinite(d));
            std::snprintf(buf, sizeof buf, i % 2 ? "%.17g" : "%.15g", d);
            values.emplace_back(buf);
            break;
        }
        case 1: {   // a long decimal that lands between doubles
            std::string v = rng() % 2 ? "-" : "";
            const int n = digits(rng);
            for (int k = 0; k < n; ++k) v += static_cast<char>('0' + rng() % 10);
            v.insert(v.size() - static_cast<std::size_t>(rng() % static_cast<unsigned>(n)), ".");
            values.push_back(v + "e" + std::to_string(exponent(rng)));
            break;
        }
        default:   // a coordinate as drawings have them
            std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(rng() % 12), std::uniform_real_distribution<double>(-1e5, 1e5)(rng));
            values.emplace_back(buf);
        }
    }
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (const std::string& v : values) text += "0\nLINE\n8\n0\n10\n" + v + "\n20\n0\n30\n0\n11\n0\n21\n0\n31\n0\n";
    text += "0\nENDSEC\n0\nEOF\n";
    Document doc;
    dxf::readDxf(text, doc);
    ASSERT_EQ(doc.modelSpace().count(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double expected = std::strtod(values[i].c_str(), nullptr);
        const double read = doc.modelSpace().entityAt(static_cast<int>(i))->data<LineData>().start.x;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << values[i];
    }
}

// A plain decimal of up to 19 digits is read without from_chars, so it must round as
// correctly: exact ties between two doubles go to the even one, their neighbours to the nearer.
// Anything else is left to from_chars, which is the reference. A short value is read from a
// word that may take bytes after it, so each is read again followed by bytes that would change
// it, and again at the end of a page.
TEST(CadDxfInput, PlainDecimalsAreReadAsTheCorrectlyRoundedDoubles) {
    std::vector<std::string> values = {
        "0", "-0", "0.0", "-0.0", "9007199254740992", "9007199254740993", "9007199254740995", "18014398509481986",
        "9999999999999999999", "100000000000000000.0", "0.999999999999999999", "0.300000000000000044", "42.089999999999996",
        "-0.5608005308828535", "0.000000000000000001", "12345678.12345678", "4503599627370496.5", "4503599627370497.5",
        // eight bytes and fewer, the point anywhere inside, zeros in front
        "1234.567", "1.234567", "123456.7", "-1234.567", "0.000001", "9999999.9", "99999.99", "123.456", "1.5", "0.1",
        "000.5000", "-00.0", "0000000.1", "00000001.5", "205.35", "-12.5",
        // ties and their neighbours above 2^53, a few decimals
        "9007199254740993.0", "9007199254740993.00", "9007199254740995.000", "9007199254740993.001", "9007199254740992.999",
        "2251799813685248.125", "2251799813685248.250", "2251799813685248.375", "4503599627370496.75",
        // 17 to 19 digits about powers of two and half an ulp from them
        "1.000000000000000111", "1.000000000000000112", "0.999999999999999944", "0.999999999999999945", "0.500000000000000055", "0.500000000000000056",
        "9223372036854775808", "9223372036854776832", "9223372036854776833", "9223372036854774784", "9223372036854774783",
        "0.000976562500000001", "1152921504606846976", "1152921504606847103", "1152921504606847104", "1152921504606847105", "115292150460684697.6",
    };
    std::mt19937_64 rng(20261213);
    for (int i = 0; i < 200000; ++i) {
        // A tie between neighbouring doubles, written exactly: (2m + 1) * 2^up / 2^places, m of 53 bits; or a neighbour of it.
        const std::uint64_t m = (rng() >> 11) | (std::uint64_t{1} << 52);
        const int up = static_cast<int>(rng() % 10), places = 1 + static_cast<int>(rng() % 4);
        const std::uint64_t t = ((2 * m + 1) << up) + rng() % 3 - 1;
        std::uint64_t fraction = t & ((std::uint64_t{1} << places) - 1);
        for (int k = 0; k < places; ++k) fraction *= 5;
        std::string tie = std::to_string(t >> places) + "." + std::to_string(fraction);
        tie.insert(tie.size() - std::to_string(fraction).size(), static_cast<std::size_t>(places) - std::to_string(fraction).size(), '0');
        if (tie.size() <= 20) values.push_back(rng() % 2 ? tie : "-" + tie);
        // Any digits, with a point anywhere but at the ends.
        std::string any = rng() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 19);
        for (int k = 0; k < digits; ++k) any += static_cast<char>('0' + rng() % 10);
        if (digits > 1 && rng() % 4) any.insert(any.size() - 1 - rng() % static_cast<unsigned>(digits - 1), ".");
        values.push_back(any);
    }
    const std::vector<std::string> refused = {"", "-", ".5", "5.", "-.5", "1e5", "12345678x", "1234567x", "x2345678", "1234.5678.9",
        "00000000000000000001", "1 2", "0x10", "--1", "1-", "12345678901234567.890", "inf", "nan", ".", "-.", "..", "1..2", "12.34.5",
        "1.2.", ".1234567", "1234567.", "-1234567.", "1.5x", "1.5 ", " 1.5", "+1.5", "1,5", "1.-5", "1.2e3", "12345.6-", "1234567.89.",
        "-1234567.8 "};
    alignas(4096) static char pages[2 * 4096];
    for (const char* after : {"", "\n", "9", ".5", "-", "12345678"}) {
        const auto readAt = [&](const std::string& v, double& out) {
            std::memcpy(pages + 4096 - v.size(), v.data(), v.size());   // ends where a page ends
            std::memcpy(pages + 4096, after, std::strlen(after));
            std::string followed = v + after;
            double atEnd = 0;
            const bool accepted = dxf::plainDecimal(std::string_view(followed.data(), v.size()), out);
            EXPECT_EQ(dxf::plainDecimal(std::string_view(pages + 4096 - v.size(), v.size()), atEnd), accepted) << v;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(atEnd), std::bit_cast<std::uint64_t>(out)) << v;
            return accepted;
        };
        for (const std::string& v : values) {
            double got = 0, expected = 0;
            ASSERT_TRUE(readAt(v, got)) << v;
            std::from_chars(v.data(), v.data() + v.size(), expected);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected)) << v;
        }
        for (const std::string& other : refused) {
            double got = 0;
            EXPECT_FALSE(readAt(other, got)) << other << after;
        }
    }
}

/// A drawing of these entity records alone.
std::unique_ptr<Document> drawingOf(const std::string& records) {
    auto doc = std::make_unique<Document>();
    dxf::readDxf("0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n0\nEOF\n", *doc);
    return doc;
}

// Texts as files write them: escapes and bytes beyond ASCII anywhere in a short or long value
// are decoded, and a plain value is kept as it is; the names an entity gives the same way.
TEST(CadDxfInput, TextsAreDecodedWhereverTheirEscapesStand) {
    struct Case {
        std::string written, read;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"a plain value longer than a word", "a plain value longer than a word"},
        {"^J", "\n"},
        {"two^Jlines of text", "two\nlines of text"},
        {"a caret at the end ^ ", "a caret at the end ^"},
        {"\\U+00E9t", "\xc3\xa9t"},
        {"a long value, \\U+00E9t\xc3\xa9", "a long value, \xc3\xa9t\xc3\xa9"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"a long value, caf\xe9", "a long value, caf\xc3\xa9"},   // Windows-1252, the file's code page
        {"back\\slash", "back\\slash"},
    };
    for (const Case& c : cases) {
        const auto doc = drawingOf("0\nTEXT\n8\n" + c.written + "\n10\n0\n20\n0\n40\n1\n1\n" + c.written + "\n7\n" + c.written + "\n");
        ASSERT_EQ(doc->modelSpace().count(), 1) << c.written;
        const Entity& text = *doc->modelSpace().entityAt(0);
        EXPECT_EQ(text.data<TextData>().textString, c.read) << c.written;
        EXPECT_EQ(text.common().layer, c.read) << c.written;
        EXPECT_EQ(text.data<TextData>().styleName, c.read) << c.written;
    }
}

/// The text of the file's one TEXT entity, its header naming this version and code page (none when empty).
std::string textUnderHeader(const std::string& version, const std::string& codePage, const std::string& bytes) {
    std::string header;
    if (!version.empty()) header += "9\n$ACADVER\n1\n" + version + "\n";
    if (!codePage.empty()) header += "9\n$DWGCODEPAGE\n3\n" + codePage + "\n";
    header += "9\n$INSBASE\n10\n0\n20\n0\n30\n0\n";
    Document doc;
    dxf::readDxf("0\nSECTION\n2\nHEADER\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" +
                     bytes + "\n0\nENDSEC\n0\nEOF\n",
                 doc);
    return doc.modelSpace().entityAt(0)->data<TextData>().textString;
}

// Text is UTF-8 from AC1021 on; before, it is in the code page the header names, Windows-1252
// when it names none, whatever the bytes would make as UTF-8. Only a file that names neither
// has its bytes guessed. Ours are AC1015 in Windows-1252, so every text comes back as written.
TEST(CadDxfInput, TextsReadInTheCodePageTheirVersionAndHeaderGive) {
    const std::string pair = "\xc3\xbc";   // "Ã¼" in Windows-1252, "ü" in UTF-8
    struct Case {
        const char *version, *codePage;
        std::string bytes, read;
    } cases[] = {
        {"AC1015", "ANSI_1252", pair, "\xc3\x83\xc2\xbc"},
        {"AC1015", "ansi_1252", "a\xe2\x82\xac", "a\xc3\xa2\xe2\x80\x9a\xc2\xac"},   // "â‚¬", not "€"
        {"AC1018", "", pair, "\xc3\x83\xc2\xbc"},
        {"", "ANSI_1252", pair, "\xc3\x83\xc2\xbc"},
        {"AC1015", "ANSI_1251", pair, "\xd0\x93\xd1\x98"},   // "Гј"
        {"AC1021", "ANSI_1252", pair, "\xc3\xbc"},
        {"AC1032", "ANSI_1252", "caf\xc3\xa9 \\U+00E9", "caf\xc3\xa9 \xc3\xa9"},
        {"AC1027", "ANSI_1252", "caf\xe9", "caf\xc3\xa9"},   // not UTF-8 after all: Windows-1252
        {"", "", pair, "\xc3\xbc"},
        {"", "", "caf\xe9", "caf\xc3\xa9"},
        {"AC1015", "ANSI_1252", "\\U+D83D\\U+DE00 \\U+D83D", "\xf0\x9f\x98\x80 \xed\xa0\xbd"},   // a pair is one character
    };
    for (const Case& c : cases)
        EXPECT_EQ(textUnderHeader(c.version, c.codePage, c.bytes), c.read) << c.version << " " << c.codePage << " " << c.bytes;
}

TEST(CadDxfInput, TextsWeWriteReadBackAsTheyWereInTheirCodePage) {
    auto utf8 = [](char32_t cp) {
        std::string out;
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) out += {static_cast<char>(0xC0 | cp >> 6), static_cast<char>(0x80 | (cp & 0x3F))};
        else out += {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | (cp >> 6 & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        return out;
    };
    std::string latin;   // every character of Windows-1252 beyond ASCII, the five it leaves undefined too
    for (char32_t cp = 0xA0; cp <= 0xFF; ++cp) latin += utf8(cp);
    for (char32_t cp : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) latin += utf8(cp);
    latin += "\xe2\x82\xac\xe2\x80\x9a\xc6\x92\xe2\x80\x9e\xe2\x80\xa6\xe2\x80\xa0\xe2\x80\xa1\xcb\x86\xe2\x80\xb0\xc5\xa0"
             "\xe2\x80\xb9\xc5\x92\xc5\xbd\xe2\x80\x98\xe2\x80\x99\xe2\x80\x9c\xe2\x80\x9d\xe2\x80\xa2\xe2\x80\x93\xe2\x80\x94"
             "\xcb\x9c\xe2\x84\xa2\xc5\xa1\xe2\x80\xba\xc5\x93\xc5\xbe\xc5\xb8";   // the 27 of 0x80-0x9F
    // Every lead byte followed by continuation bytes: in Windows-1252 they spell valid UTF-8.
    std::string leads = "x";
    for (char32_t lead = 0xC2; lead <= 0xFF; ++lead) leads += " " + utf8(lead) + "\xc2\xbc\xc2\xbc\xc2\xbc";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"every character", latin},
        {"lead and continuation bytes", leads},
        {"Ã¼ as the fuzzer found it", "\xc3\x83\xc2\xbc"},
        {"â‚¬", "\xc3\xa2\xe2\x80\x9a\xc2\xac"},
        {"ðŸ˜€", "\xc3\xb0\xc5\xb8\xcb\x9c\xe2\x82\xac"},
        {"beside characters the code page lacks", "\xc3\x83\xc2\xbc \xe2\x9c\x93 \xd0\x96"},
        {"beyond four hex digits, as the fuzzer found it", "\xf0\x9f\x98\x80 \xf3\x9e\x96\x92 body"},
    };
    for (const char* codePage : {"ANSI_1252", "ANSI_1251"})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(codePage) + ": " + c.what);
            Document doc;
            doc.changeSettings().codePage = codePage;
            doc.add(TextData{c.text, {0, 0, 0}, {}, 1.0});
            Document back;
            dxf::readDxf(dxf::writeDxf(doc), back);
            ASSERT_EQ(back.modelSpace().count(), 1);
            EXPECT_EQ(back.modelSpace().entityAt(0)->data<TextData>().textString, c.text);
        }
}

// Each code page a drawing may name reads a peer's bytes as their letters, down to the last
// (some converters hold a letter back until told the text has ended), and what we write in
// it is those bytes and reads back as it was, in texts and in names.
TEST(CadDxfInput, EveryCodePageTheReaderNamesKeepsEveryLetterBothWays) {
    const struct {
        const char *codePage, *text, *bytes;
    } cases[] = {
        {"ANSI_874", "สวัสดีครับ", "\xca\xc7\xd1\xca\xb4\xd5\xa4\xc3\xd1\xba"},
        {"ANSI_932", "日本語のテキスト", "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67"},
        {"ANSI_936", "中文文本", "\xd6\xd0\xce\xc4\xce\xc4\xb1\xbe"},
        {"ANSI_949", "한국어 텍스트", "\xc7\xd1\xb1\xb9\xbe\xee \xc5\xd8\xbd\xba\xc6\xae"},
        {"ANSI_950", "中文繁體", "\xa4\xa4\xa4\xe5\xc1\x63\xc5\xe9"},
        {"ANSI_1250", "Žluťoučký kůň", "\x8e\x6c\x75\x9d\x6f\x75\xe8\x6b\xfd \x6b\xf9\xf2"},
        {"ANSI_1251", "Привет мир", "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0"},
        {"ANSI_1253", "Γειά σου κόσμε", "\xc3\xe5\xe9\xdc \xf3\xef\xf5 \xea\xfc\xf3\xec\xe5"},
        {"ANSI_1254", "Türkçe ağaç", "\x54\xfc\x72\x6b\xe7\x65 \x61\xf0\x61\xe7"},
        {"ANSI_1255", "שלום עולם", "\xf9\xec\xe5\xed \xf2\xe5\xec\xed"},
        {"ANSI_1256", "مرحبا بالعالم", "\xe3\xd1\xcd\xc8\xc7 \xc8\xc7\xe1\xda\xc7\xe1\xe3"},
        {"ANSI_1257", "Ąžuolas ėžero", "\xc0\xfe\x75\x6f\x6c\x61\x73 \xeb\xfe\x65\x72\x6f"},
        {"ANSI_1258", "Tiếng Việt", "\x54\x69\xea\xec\x6e\x67 \x56\x69\xea\xf2\x74"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(textUnderHeader("AC1015", c.codePage, c.bytes), c.text);
        Document doc;
        doc.changeSettings().codePage = c.codePage;
        doc.layers().add(c.text);
        EntityValue text{{}, TextData{c.text, {0, 0, 0}, {}, 1.0}, {}};
        text.common.layer = c.text;
        doc.add(std::move(text));
        const std::string written = dxf::writeDxf(doc);
        EXPECT_NE(written.find(std::string("\n") + c.bytes + "\n"), std::string::npos);
        Document back;
        dxf::readDxf(written, back);
        ASSERT_EQ(back.modelSpace().count(), 1);
        EXPECT_EQ(back.modelSpace().entityAt(0)->data<TextData>().textString, c.text);
        EXPECT_EQ(back.modelSpace().entityAt(0)->common().layer, c.text);
        EXPECT_NE(back.layers().find(c.text), nullptr);
    }
}

// An entity's layer as its group 8 names it; with none, or an empty one, layer 0.
TEST(CadDxfInput, AnEntityWithoutALayerNameIsOnLayerZero) {
    struct Case {
        std::string groups, layer;
    };
    const Case cases[] = {{"8\nWalls\n", "Walls"}, {"8\n0\n", "0"}, {"8\n\n", "0"}, {"", "0"}};
    for (const Case& c : cases) {
        const auto doc = drawingOf("0\nLINE\n" + c.groups + "10\n0\n20\n0\n11\n1\n21\n0\n");
        ASSERT_EQ(doc->modelSpace().count(), 1) << c.groups;
        EXPECT_EQ(doc->modelSpace().entityAt(0)->common().layer, c.layer) << c.groups;
    }
}

TEST(CadDxfInput, ALightPolylineHasBulgesAndWidthsOnlyWhenOneIsNotZero) {
    const std::string square = "10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n";
    struct Case {
        const char* name;
        std::string groups;   // before, between and after the vertices
        std::vector<double> bulges, widths;
    };
    const Case cases[] = {
        {"none", square, {}, {}},
        {"zeros given", "10\n0\n20\n0\n42\n0\n40\n0\n10\n1\n20\n0\n41\n0.0\n10\n1\n20\n1\n", {}, {}},
        {"one bulge", "10\n0\n20\n0\n10\n1\n20\n0\n42\n0.5\n10\n1\n20\n1\n", {0, 0.5, 0}, {}},
        {"the last vertex's widths", square + "40\n0.1\n41\n0.2\n", {}, {0, 0, 0, 0, 0.1, 0.2}},
        {"a constant width over the vertices'", "43\n0.3\n" + square + "40\n0.1\n", {}, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}},
        {"a bulge before any vertex", "42\n0.5\n40\n0.1\n" + square, {}, {}},
        {"a negative zero beside a bulge", "10\n0\n20\n0\n42\n-0.0\n10\n1\n20\n0\n42\n1\n10\n1\n20\n1\n", {-0.0, 1, 0}, {}},
    };
    for (const Case& c : cases) {
        const auto doc = drawingOf("0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n" + c.groups);
        ASSERT_EQ(doc->modelSpace().count(), 1) << c.name;
        const auto& pl = doc->modelSpace().entityAt(0)->data<PolylineData>();
        EXPECT_EQ(pl.vertices, (std::vector<Point>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})) << c.name;
        EXPECT_EQ(pl.bulges, c.bulges) << c.name;
        EXPECT_EQ(pl.widths, c.widths) << c.name;
        for (std::size_t i = 0; i < std::min(pl.bulges.size(), c.bulges.size()); ++i)
            EXPECT_EQ(std::signbit(pl.bulges[i]), std::signbit(c.bulges[i])) << c.name << " bulge " << i;
    }
}

TEST(CadDxfInput, OurOwnExtendedDataIsReadWhateverItsNumberOfValuesAndTheLastOfAKeyCounts) {
    const auto doc = drawingOf(
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
        "1001\nOTHER\n1000\nfillMode\n1070\n9\n"   // another application's: not ours
        "1001\nVTLCAD\n1000\nlabel\n1000\nfirst\n1000\nhighlight\n1070\n1\n1000\npenWidth\n1040\n0.5\n"
        "1000\nfillMode\n1070\n2\n1000\nfillColor\n1070\n3\n1000\nlabel\n1000\nsecond\n"
        "1000\nfillBkColor\n1070\n4\n1000\nhatchScale\n1040\n2.5\n"
        "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n40\n1\n"   // a value of the wrong type is left out
        "1001\nVTLCAD\n1000\nhatchBlock\n1000\nStripes\n1000\nfillMode\n1040\n2.0\n");
    ASSERT_EQ(doc->modelSpace().count(), 2);
    const CommonData& c = doc->modelSpace().entityAt(0)->common();
    EXPECT_EQ(c.label, "second");
    EXPECT_EQ(c.highlight, 1);
    EXPECT_EQ(c.penWidth, 0.5);
    EXPECT_EQ(c.fillMode, 2);
    EXPECT_EQ(c.fillColor, 3);
    EXPECT_EQ(c.fillBkColor, 4);
    EXPECT_EQ(c.hatchScale, 2.5);
    const CommonData& circle = doc->modelSpace().entityAt(1)->common();
    EXPECT_EQ(circle.hatchBlock, "Stripes");
    EXPECT_EQ(circle.fillMode, 0);
}

}  // namespace

// Values of every length put line breaks at every place of the blocks of bytes the input
// looks at together; codes stand between spaces or not, lines end as any file may end them,
// and the file is split in memory or read a few bytes at a time. The damage after them is
// named at its line.
TEST(CadDxfInput, GroupsAreSplitWhereverTheirLinesEnd) {
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 140; ++n) {
        std::string t;
        for (std::size_t k = 0; k < n; ++k) t += static_cast<char>('a' + (n + k) % 26);
        texts.push_back(t);
    }
    struct Variant {
        const char* name;
        const char* lineEnd;
        const char* before;   // the code
        const char* after;
    };
    const Variant variants[] = {
        {"LF", "\n", "", ""}, {"CR LF", "\r\n", "", ""}, {"lone CR", "\r", "", ""}, {"right-aligned codes", "\n", "  ", ""},
        {"spaces around codes, CR LF", "\r\n", " ", "  "},
    };
    struct Ending {
        const char* name;
        std::vector<std::pair<std::string, std::string>> groups;   // after the texts
        const char* error;   // of the first of them, empty: none
    };
    const Ending endings[] = {
        {"sound", {{"0", "ENDSEC"}, {"0", "EOF"}}, ""},
        {"a code that is no number", {{"1x", "oops"}, {"0", "ENDSEC"}, {"0", "EOF"}}, ": a group code was expected"},
        {"a negative code", {{"-5", "oops"}, {"0", "ENDSEC"}, {"0", "EOF"}},
         ": a group code was expected, found \"-5\": group codes are never negative."},
        {"a code without its value", {{"1", ""}}, ": the file ends after group code 1; it is truncated."},
    };
    testing_support::TempFolder folder;
    const auto path = folder.path() / "lines.dxf";
    for (const Variant& v : variants) {
        for (const Ending& e : endings) {
            std::string text;
            int groups = 0;
            const auto group = [&](const std::string& code, const std::string& value) {
                text += v.before + code + v.after + v.lineEnd + value + v.lineEnd;
                ++groups;
            };
            group("0", "SECTION");
            group("2", "ENTITIES");
            for (const std::string& t : texts) {
                for (const auto& [code, value] : {std::pair{"0", "TEXT"}, {"8", "0"}, {"10", "0"}, {"20", "0"}, {"40", "1"}}) group(code, value);
                group("1", t);
            }
            const std::string damageAt = "damaged at line " + std::to_string(2 * groups + 1) + e.error;
            for (const auto& [code, value] : e.groups) group(code, value);
            text.erase(text.size() - std::strlen(v.lineEnd));   // the file ends without one: a code's value may be missing
            testing_support::writeFile(path, text);
            for (const bool fromFile : {false, true}) {
                const std::string name = std::string(v.name) + ", " + e.name + (fromFile ? ", from a file" : "");
                Document doc;
                try {
                    if (fromFile) {
                        files::testing::ReadInterference slow(7);
                        dxf::loadDxf(path, doc);
                    } else {
                        dxf::readDxf(text, doc);
                    }
                    EXPECT_STREQ(e.error, "") << name << " opened";
                } catch (const CadError& error) {
                    EXPECT_NE(std::string(error.what()).find(damageAt), std::string::npos) << name << ": " << error.what();
                    continue;
                }
                ASSERT_EQ(doc.modelSpace().count(), static_cast<int>(texts.size())) << name;
                for (std::size_t i = 0; i < texts.size(); ++i)
                    EXPECT_EQ(doc.modelSpace().entityAt(static_cast<int>(i))->data<TextData>().textString, texts[i]) << name << ", text " << i;
            }
        }
    }
}
