// Every value the reader takes stays within its field: an integer past its group's type is
// refused naming its line, whether the model holds the group or keeps it as read; one within
// the type but past what its field means (a colour, a line weight) reads as the field's
// default; an entity whose measures overflow a double is kept as read; records of a sequence
// with nothing before them are damage; handles given while reading never repeat one the file
// gives; and short of memory for threads a drawing opens all the same.

#include "cad/dxf/DxfFormat.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/Entity.h"
#include "ChildProcess.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <map>
#include <new>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using namespace cad;

namespace {

/// A drawing of the given entity records alone.
std::string drawingOf(const std::string& records) { return "0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n0\nEOF\n"; }

/// A line with one more group, written as code and value.
std::string lineWith(const std::string& code, const std::string& value) {
    return "0\nLINE\n5\n2A\n8\n0\n" + code + "\n" + value + "\n10\n0\n20\n0\n11\n10\n21\n5\n";
}

/// A hatch, a kind kept as read: its groups are held all the same.
std::string hatchWith(const std::string& code, const std::string& value) {
    return "0\nHATCH\n5\n2B\n8\n0\n100\nAcDbEntity\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n" + code + "\n" +
           value + "\n";
}

/// The message of the refusal, or "opened".
std::string opening(const std::string& text, Document& doc) {
    try {
        dxf::readDxf(text, doc);
        return "opened";
    } catch (const CadError& e) {
        return e.what();
    }
}

/// Where a value's line stands in text, counted from 1.
int lineOf(const std::string& text, const std::string& value) {
    const std::size_t at = text.find("\n" + value + "\n");
    return 2 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

TEST(CadDxfFieldRanges, AnIntegerIsHeldToItsGroupsTypeOrRefusedNamingItsLine) {
    struct Case {
        const char* what;
        std::string records;
        std::string value;   // refused when the record holds it past its type; empty when it opens
    };
    const Case cases[] = {
        // 16 bits: a colour the model holds
        {"colour 32767", lineWith("62", "32767"), ""},
        {"colour -32768", lineWith("62", "-32768"), ""},
        {"colour 32768", lineWith("62", "32768"), "32768"},
        {"colour -32769", lineWith("62", "-32769"), "-32769"},
        {"colour 1e5", lineWith("62", "1e5"), "1e5"},
        {"colour -2147483648", lineWith("62", "-2147483648"), "-2147483648"},
        {"colour 2^63", lineWith("62", "9223372036854775808"), "9223372036854775808"},
        {"colour 1e300", lineWith("62", "1e300"), "1e300"},
        // 16 bits kept as read
        {"hatch flags 32767", hatchWith("75", "32767"), ""},
        {"hatch flags 40000", hatchWith("75", "40000"), "40000"},
        // 32 bits kept as read
        {"hatch count 2147483647", hatchWith("91", "2147483647"), ""},
        {"hatch count 2147483648", hatchWith("91", "2147483648"), "2147483648"},
        {"hatch count -2147483649", hatchWith("91", "-2147483649"), "-2147483649"},
        // 64 bits
        {"64 bits at the top", hatchWith("160", "9223372036854775807"), ""},
        {"64 bits past the top", hatchWith("160", "9223372036854775808"), "9223372036854775808"},
        {"64 bits past the bottom", hatchWith("160", "-9223372036854775809"), "-9223372036854775809"},
        // extended data: 1070 is 16 bits, 1071 32
        {"other's 1070 past 16 bits", lineWith("1001", "OTHER\n1070\n32768"), "32768"},
        {"other's 1071 at 32 bits", lineWith("1001", "OTHER\n1071\n-2147483648"), ""},
        {"other's 1071 past 32 bits", lineWith("1001", "OTHER\n1071\n2147483648"), "2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = drawingOf(c.records);
        Document doc;
        const std::string said = opening(text, doc);
        if (c.value.empty()) {
            EXPECT_EQ(said, "opened");
            continue;
        }
        const std::string want = "damaged at line " + std::to_string(lineOf(text, c.value)) + ": \"" + c.value + "\" is out of range";
        EXPECT_NE(said.find(want), std::string::npos) << said;
    }
}

TEST(CadDxfFieldRanges, ColoursAndLineWeightsPastTheirFieldReadAsItsDefault) {
    struct Case {
        std::string code, value;
        int color;
        int weight;
    };
    const Case cases[] = {
        {"62", "1", 1, -1},   {"62", "255", 255, -1}, {"62", "256", colorByLayer, -1}, {"62", "0", colorByBlock, -1},
        {"62", "-7", -7, -1},   // a layer switched off, as another program marks it
        {"62", "257", colorByLayer, -1}, {"62", "-257", colorByLayer, -1}, {"62", "32767", colorByLayer, -1},
        {"62", "-32768", colorByLayer, -1}, {"370", "211", colorByLayer, 211}, {"370", "-3", colorByLayer, -3},
        {"370", "212", colorByLayer, -1}, {"370", "-4", colorByLayer, -1}, {"370", "32767", colorByLayer, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code + " " + c.value);
        Document doc;
        dxf::readDxf(drawingOf(lineWith(c.code, c.value)), doc);
        ASSERT_EQ(doc.modelSpace().count(), 1);
        const CommonData& common = doc.modelSpace().entities().front()->common();
        EXPECT_EQ(common.color, c.color);
        EXPECT_EQ(common.lineWeight, c.weight);
    }
    // The same for a layer, the drawing's current colour and weight, and a dimension style's colours.
    const std::string tables = "0\nSECTION\n2\nHEADER\n9\n$CECOLOR\n62\n999\n9\n$CELWEIGHT\n370\n-30\n0\nENDSEC\n"
                               "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWing\n70\n0\n62\n-999\n370\n300\n0\nENDTAB\n"
                               "0\nTABLE\n2\nDIMSTYLE\n0\nDIMSTYLE\n2\nWIDE\n177\n4000\n178\n-300\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    Document doc;
    dxf::readDxf(tables, doc);
    EXPECT_EQ(doc.settings().currentColor, colorByLayer);
    EXPECT_EQ(doc.settings().defaultLineWeight, -3);
    ASSERT_TRUE(doc.layers().find("Wing"));
    EXPECT_EQ(doc.layers().find("Wing")->color, 7);
    EXPECT_EQ(doc.layers().find("Wing")->lineWeight, -3);
    ASSERT_TRUE(doc.dimStyles().find("WIDE"));
    EXPECT_EQ(doc.dimStyles().find("WIDE")->extLineColor, 0);
    EXPECT_EQ(doc.dimStyles().find("WIDE")->textColor, 0);
}

TEST(CadDxfFieldRanges, AnEntityWhoseMeasuresOverflowADoubleIsSavedAsRead) {
    const std::string largest = "1.7976931348623157e308";
    const struct {
        const char* what;
        std::string record, kept;
    } cases[] = {
        {"ellipse axis", "0\nELLIPSE\n5\n30\n8\n0\n10\n0\n20\n0\n11\n" + largest + "\n21\n" + largest + "\n40\n0.5\n", "ELLIPSE"},
        {"ellipse ratio", "0\nELLIPSE\n5\n30\n8\n0\n10\n0\n20\n0\n11\n1e300\n21\n0\n40\n1e10\n", "ELLIPSE"},
        {"image direction", "0\nIMAGE\n5\n30\n8\n0\n10\n0\n20\n0\n11\n" + largest + "\n21\n" + largest + "\n13\n4\n23\n4\n", "IMAGE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        dxf::readDxf(drawingOf(c.record), doc);
        ASSERT_EQ(doc.modelSpace().count(), 1);
        const Entity& e = *doc.modelSpace().entities().front();
        ASSERT_EQ(e.kind(), EntityKind::Opaque);
        EXPECT_EQ(e.data<OpaqueData>().type, c.kept);
        // written back as read, and read back the same
        const std::string saved = dxf::writeDxf(doc);
        Document back;
        dxf::readDxf(saved, back);
        ASSERT_EQ(back.modelSpace().count(), 1);
        EXPECT_EQ(back.modelSpace().entities().front()->data<OpaqueData>(), e.data<OpaqueData>());
    }
}

TEST(CadDxfFieldRanges, ARecordOfASequenceWithNothingBeforeItIsDamageRecoveredWithoutIt) {
    const std::string after = "0\nINSERT\n5\n40\n8\n0\n2\nB\n66\n1\n10\n0\n20\n0\n"
                              "0\nATTRIB\n5\n41\n8\n0\n10\n0\n20\n0\n40\n1\n1\nvalue\n2\nTAG\n70\n0\n0\nSEQEND\n5\n42\n8\n0\n";
    const std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n";
    for (const char* kind : {"VERTEX", "ATTRIB", "SEQEND"}) {
        SCOPED_TRACE(kind);
        const std::string stray = std::string("0\n") + kind + "\n8\n0\n";
        const std::string text = blocks + drawingOf(stray + after);
        Document strict;
        try {
            dxf::readDxf(text, strict);
            ADD_FAILURE() << "opened without a word";
        } catch (const DamagedDrawingError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("the ") + kind + " follows no POLYLINE or INSERT."), std::string::npos) << e.what();
        }
        Document doc;
        dxf::readDxf(text, doc, dxf::ReadMode::Recover);
        std::multiset<std::string> kinds;
        for (const Entity* e : doc.modelSpace().entities()) kinds.insert(e->typeName());
        EXPECT_EQ(kinds, (std::multiset<std::string>{"CADINSERT", "CADATTRIB"}));
    }
}

// An entity without a handle before others that have theirs: the one it is given is no handle
// a later record's sequence end or vertex holds, and the save names each thing once.
TEST(CadDxfFieldRanges, HandlesGivenWhileReadingNeverRepeatOnesTheFileGives) {
    const std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n0\nENDBLK\n0\nENDSEC\n";
    std::string records = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";   // no handle
    for (int k = 0; k < 40; ++k) {   // handles 0x100 on, each insert's sequence end one past it
        const std::string insert = std::to_string(0x100 + 2 * k), end = std::to_string(0x101 + 2 * k);
        records += "0\nINSERT\n5\n" + insert + "\n8\n0\n2\nB\n66\n1\n10\n0\n20\n0\n0\nATTRIB\n8\n0\n10\n0\n20\n0\n40\n1\n1\nv\n2\nT\n70\n0\n"
                   "0\nSEQEND\n5\n" + end + "\n8\n0\n";
    }
    Document doc;
    dxf::readDxf(blocks + drawingOf(records), doc);
    const std::string saved = dxf::writeDxf(doc);
    std::map<std::string, int> handles;   // by the groups 5 and 105 that give them
    std::istringstream lines(saved);
    for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);)
        if (code == "5" || code == "105") ++handles[value];
    ASSERT_GT(handles.size(), 80u);
    for (const auto& [h, count] : handles) EXPECT_EQ(count, 1) << "handle " << h;
}

TEST(CadDxfFieldRanges, TextOfSixteenBitsIsNamedAsSuch) {
    const std::string text = drawingOf(lineWith("62", "1"));
    std::string le, be;
    for (char c : text) le += {c, '\0'}, be += {'\0', c};
    for (const std::string& bytes : {le, be, "\xFF\xFE" + le, "\xFE\xFF" + be}) {
        Document doc;
        EXPECT_NE(opening(bytes, doc).find("The drawing file is UTF-16 text"), std::string::npos);
    }
}

// With too little memory for the reading threads' stacks the reader reads on with those it has,
// or none: where it said "Resource temporarily unavailable" it opens the drawing, or, when
// memory runs short for the drawing itself, says so.
TEST(CadDxfFieldRanges, ShortOfMemoryForThreadsADrawingOpensOrSaysMemoryIsShort) {
    dxf::install();
    testing_support::TempFolder folder;
    std::string records;
    // Texts of 2000 letters: the bytes of a large drawing, read on several threads, in few entities.
    for (int i = 0; records.size() < 6'000'000; ++i)
        records += "0\nTEXT\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n40\n1\n1\n" + std::string(2000, 'x') + "\n";
    const std::filesystem::path file = folder.path() / "texts.dxf";
    testing_support::writeFile(file, drawingOf(records));
    const std::string said = testing_support::runWithin(std::chrono::seconds(60), [&] {
        // 30 MB beyond what the process has mapped: too little for the threads' stacks of 8 MB each.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (30u << 20);
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("no limit set");
        try {
            Document doc;
            doc.open(file.string());
            return "opened " + std::to_string(doc.modelSpace().count());
        } catch (const std::bad_alloc&) {   // OPEN says the memory is short
            return std::string("short of memory");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    });
    EXPECT_TRUE(said.starts_with("opened ") || said == "short of memory") << said;
}

// A circle or an arc in a plane tilted from the drawing's is no circle there, where the model
// holds them: one from another program is kept as read, and one of ours given a tilted
// extrusion (a property a designer types) saves in the drawing's plane and opens as it was.
TEST(CadDxfFieldRanges, CirclesAndArcsInATiltedPlaneOpenAndSaveAsTheyWere) {
    for (const char* kind : {"ARC", "CIRCLE"}) {
        SCOPED_TRACE(kind);
        Document doc;
        dxf::readDxf(drawingOf(std::string("0\n") + kind + "\n5\n2A\n8\n0\n10\n1\n20\n2\n30\n0\n40\n3\n50\n10\n51\n80\n210\n0.6\n220\n0\n230\n1\n"), doc);
        ASSERT_EQ(doc.modelSpace().count(), 1);
        const Entity& read = *doc.modelSpace().entities().front();
        EXPECT_EQ(read.kind(), EntityKind::Opaque);
        Document back;
        dxf::readDxf(dxf::writeDxf(doc), back);
        EXPECT_EQ(back.modelSpace().entities().front()->data<OpaqueData>(), read.data<OpaqueData>());
    }
    const Point tilted{0.6, 0.0, 1.0};
    const EntityVariant shapes[] = {ArcData{{1, 2, 0}, 3, 0.5, 2.0}, CircleData{{1, 2, 0}, 3}, RectData{{1, 2, 0}, 4, 3, 0.3}};
    for (const EntityVariant& shape : shapes) {
        Document doc;
        Entity& e = doc.add(shape);
        e.changeCommon().extrusion = tilted;
        SCOPED_TRACE(e.typeName());
        Document back;
        dxf::readDxf(dxf::writeDxf(doc), back);
        ASSERT_EQ(back.modelSpace().count(), 1);
        const Entity& read = *back.modelSpace().entities().front();
        EXPECT_EQ(read.typeName(), std::string(e.typeName()));
        EXPECT_EQ(read.common().extrusion, tilted);
        EXPECT_TRUE(read.visit([](const auto& d) { return EntityVariant(d); }) == shape);
    }
}

// An angle the file gives in degrees is reduced to a turn before it becomes radians: the
// largest double is 128 degrees modulo a turn, where times pi / 180 it would point at 291.8
// degrees and a MOVE would turn it to 250.8. Read, moved and saved twice, it stays 128.
TEST(CadDxfFieldRanges, AnAngleIsReducedToATurnBeforeItBecomesRadians) {
    const std::string largest = "1.7976931348623157e308";
    const double at128 = 128.0 * std::numbers::pi / 180.0, at296 = 296.0 * std::numbers::pi / 180.0;
    Document doc;
    dxf::readDxf(drawingOf("0\nARC\n5\n2A\n8\n0\n10\n1\n20\n2\n30\n0\n40\n3\n50\n" + largest + "\n51\n1e308\n"
                           "0\nTEXT\n5\n2B\n8\n0\n10\n0\n20\n0\n40\n1\n1\nRib\n50\n-" + largest + "\n"
                           "0\nTEXT\n5\n2C\n8\n0\n10\n0\n20\n0\n40\n1\n1\nSpar\n50\n1e308\n"),
                 doc);
    const ArcData& arc = doc.findEntity("2A")->data<ArcData>();
    EXPECT_NEAR(arc.startAngle, at128, 1e-15);
    EXPECT_NEAR(arc.endAngle, at296, 1e-15);
    EXPECT_NEAR(doc.findEntity("2B")->data<TextData>().rotation, -at128, 1e-15);
    EXPECT_NEAR(doc.findEntity("2C")->data<TextData>().rotation, at296, 1e-15);
    Matrix moved;
    moved.translate(5, 0, 0);
    doc.findEntity("2A")->transform(moved);
    EXPECT_NEAR(doc.findEntity("2A")->data<ArcData>().startAngle, at128, 1e-15);
    Document once, twice;
    dxf::readDxf(dxf::writeDxf(doc), once);
    dxf::readDxf(dxf::writeDxf(once), twice);
    EXPECT_NEAR(twice.findEntity("2A")->data<ArcData>().startAngle, at128, 1e-15);
    EXPECT_NEAR(twice.findEntity("2A")->data<ArcData>().endAngle, at296, 1e-15);
}

// The writer never turns a number into another: a drawing that holds one no file can hold
// (only a fault of the program can put it there) is not saved, the entity named, and the file
// saved before stays as it was.
TEST(CadDxfFieldRanges, ANumberThatIsNotFiniteIsNeverWrittenAsAnother) {
    dxf::install();
    testing_support::TempFolder folder;
    const std::string file = (folder.path() / "kept.dxf").string();
    Document doc;
    Entity& line = doc.add(LineData{{0, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(doc.saveAs(file));
    const std::string before = testing_support::readFile(file);
    for (double damage : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        line.change<LineData>().end.x = damage;   // past the edits' own check, as only a fault could
        try {
            doc.saveAs(file);
            ADD_FAILURE() << "saved " << damage;
        } catch (const CadError& e) {
            EXPECT_NE(std::string(e.what()).find("The line " + line.handleText() + " holds a number that is not finite"), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(testing_support::readFile(file), before);
    }
    setDrawingFormat(nullptr);
}
