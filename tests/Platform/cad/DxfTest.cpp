#include "cad/dxf/DxfFormat.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/ReadProgress.h"
#include "files/AtomicWrite.h"
#include "ChildProcess.h"
#include "FileContents.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <numbers>

using namespace cad;

// Documents open and save through the installed format; each test installs it.
class CadDxf : public testing::Test {
protected:
    void SetUp() override { dxf::install(); }
    void TearDown() override { setDrawingFormat(nullptr); }
};
using CadDxfInterop = CadDxf;

namespace {

/// A drawing with every kind of entity, tables, blocks and extended data.
void fill(Document& doc) {
    doc.layers().add("Wing");
    doc.layers().change("Wing").color = 3;
    doc.layers().change("Wing").frozen = true;
    doc.layers().change("Wing").locked = 1;
    doc.layers().change("Wing").xdata.add({"VANTREL", 1000, std::string("layer note")});
    doc.layers().add("Tail");
    doc.layers().change("Tail").penStyle = 102;
    doc.textStyles().add("Labels");
    doc.textStyles().change("Labels").height = 0.25;
    doc.dimStyles().add("Metric");
    doc.dimStyles().change("Metric").linearPrecision = 2;
    doc.views().add("Top");
    doc.views().change("Top").center = {3, 4, 0};
    doc.views().change("Top").height = 12;
    auto& s = doc.changeSettings();
    s.limitsMax = {20, 10, 0};
    s.gridX = 0.25;
    s.snapY = 0.125;
    s.orthoMode = true;
    s.entitySnap = 5;
    s.linearUnits = 2;
    s.linearPrecision = 3;
    s.pointMode = 3;
    s.pointSize = 0.5;
    s.penWidth = 0.35;
    s.fillMode = 1;
    doc.setCurrentLayer("Wing");

    Block& seat = doc.addBlock("Seat", {1, 2, 0});
    seat.add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    seat.add(EntityValue{{}, AttribData{"ROW", "1", "Row?", {0, 1, 0}}, {}});

    Entity& line = doc.add(LineData{{0, 0, 0}, {10, 5, 0}});
    line.changeXData().add({"VANTREL", 1000, std::string("two\r\nlines ^ caret \xc3\xa9")});
    line.changeXData().add({"VANTREL", 1040, 0.1});
    line.changeXData().add({"VANTREL", 1070, std::int32_t{-3}});
    line.changeXData().add({"VANTREL", 1010, Point{1, 2, 3}});
    line.changeXData().add({"OTHER", 1071, std::int32_t{123456}});
    line.changeCommon().label = "leading edge";
    line.changeCommon().highlight = 1;
    line.changeCommon().color = 1;
    line.changeCommon().penStyle = 103;
    doc.add(CircleData{{1, 1, 0}, 0.1 + 0.2});
    doc.add(ArcData{{2, 2, 0}, 1.5, 0.1, 4.0});
    doc.add(EllipseData{{0, 0, 0}, 4, 1, 0.3, 0, 2 * std::numbers::pi});
    doc.add(PolylineData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 1, SplineFlag::CubicSpline});
    doc.add(PolylineData{{{0, 0, 0}, {1, 0, 1}, {1, 1, 2}}, 0, SplineFlag::BSpline});
    doc.add(PolylineData{{{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, 0, SplineFlag::Straight, {1.0, 0.0, -0.25}});
    doc.add(RectData{{1, 1, 0}, 2, 3, 0.5});
    TextData t;
    t.textString = "Wing 1";
    t.insertionPoint = {1, 2, 0};
    t.alignmentPoint = {3, 2, 0};
    t.height = 0.5;
    t.rotation = 0.25;
    t.horJustify = 6;
    t.verJustify = 100;
    t.styleName = "Labels";
    t.flag = 2;
    t.widthFactor = 0.8;
    doc.add(t);
    Entity& ins = doc.addInsert("Seat", {5, 5, 0}, 2, -1, 0.7);
    AttribData a{"ROW", "12", "", {5, 6, 0}};
    a.owner = ins.handle().value();
    doc.add(a);
    DimensionData d;
    d.dimType = 1;
    d.styleName = "Metric";
    d.definitionPoint = {0, 1, 0};
    d.textPoint = {0.5, 1, 0};
    d.point1 = {0, 0, 0};
    d.point2 = {1, 0, 0};
    doc.add(d);
    doc.add(ImageData{"photo.png", {2, 2, 0}, 640, 480, 0.01, 0.2, 1});
    doc.add(PointData{{7, 8, 9}});
    doc.add(PolyfaceData{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}}, {{1, 2, 3, 0}, {1, 3, -4, 0}}});
    doc.paperSpace().add(EntityValue{{}, LineData{{0, 0, 0}, {2, 0, 0}}, {}});
}

void expectSameDrawing(const Document& a, const Document& b) {
    EXPECT_EQ(a.handleSeed(), b.handleSeed());
    EXPECT_EQ(a.layers().items(), b.layers().items());
    EXPECT_EQ(a.textStyles().items(), b.textStyles().items());
    EXPECT_EQ(a.dimStyles().items(), b.dimStyles().items());
    EXPECT_EQ(a.views().items(), b.views().items());
    EXPECT_EQ(a.settings(), b.settings());
    EXPECT_EQ(a.currentLayer(), b.currentLayer());
    // b holds besides the picture block drawn for each dimension that had none
    std::vector<const Block*> blocksOfA;
    for (const Block* block : b.blocks())
        if (a.findBlock(block->name())) blocksOfA.push_back(block);
    ASSERT_EQ(a.blocks().size(), blocksOfA.size());
    std::vector<std::pair<const Block*, const Block*>> pairs{{&a.modelSpace(), &b.modelSpace()}, {&a.paperSpace(), &b.paperSpace()}};
    for (std::size_t i = 0; i < a.blocks().size(); ++i) pairs.emplace_back(a.blocks()[i], blocksOfA[i]);
    for (auto [x, y] : pairs) {
        EXPECT_EQ(x->name(), y->name());
        EXPECT_EQ(x->basePoint(), y->basePoint());
        EXPECT_EQ(x->handle(), y->handle());
        ASSERT_EQ(x->count(), y->count()) << x->name();
        for (int i = 0; i < x->count(); ++i) {
            const Entity* ex = x->entityAt(i);
            const Entity* ey = y->entityAt(i);
            EXPECT_EQ(ex->handleText(), ey->handleText());
            EXPECT_STREQ(ex->typeName(), ey->typeName());
            EXPECT_EQ(ex->value().common, ey->value().common) << ex->typeName();
            EXPECT_EQ(ex->value().xdata, ey->value().xdata) << ex->typeName();
            EntityVariant dataOfY = ey->value().data;
            if (auto* dim = std::get_if<DimensionData>(&dataOfY); dim && ex->data<DimensionData>().geometryBlock.empty()) {
                EXPECT_NE(b.findBlock(dim->geometryBlock), nullptr);
                dim->geometryBlock.clear();
            }
            EXPECT_TRUE(ex->value().data == dataOfY) << ex->typeName() << " " << ex->handleText();
        }
    }
}

}  // namespace

TEST_F(CadDxf, EverythingWeModelSurvivesSaveAndOpen) {
    Document doc;
    fill(doc);
    const std::string text = dxf::writeDxf(doc);
    Document back;
    EXPECT_TRUE(dxf::readDxf(text, back).empty());
    expectSameDrawing(doc, back);
    EXPECT_TRUE(dxf::writeDxf(back) == text);   // a second save writes the same file
}

TEST_F(CadDxf, OpenThroughTheDocumentAndBeforeSaveChangesAreSaved) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "plane.dxf").string();
    Document doc;
    fill(doc);
    doc.beforeSave.connect([&] { doc.layers().add("SavedInEvent"); });
    doc.saveAs(path);
    EXPECT_FALSE(doc.isModified());
    Document back;
    back.open(path);
    EXPECT_NE(back.layers().find("SavedInEvent"), nullptr);
    EXPECT_EQ(back.fileName(), path);
    EXPECT_FALSE(back.canUndo());
    EXPECT_NE(back.findEntity(doc.modelSpace().entityAt(0)->handleText()), nullptr);
}

TEST_F(CadDxf, OpeningAFileTellsHowFarItHasReadInRisingPercentagesUpToAll) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "many.dxf").string();
    Document doc;
    // Several MB: read on threads of their own, which the opener does not hear directly.
    for (int i = 0; i < 60000; ++i) doc.add(LineData{{double(i), 0, 0}, {double(i), 1, 0}});
    doc.saveAs(path);
    std::vector<int> heard;
    {
        ReadProgressScope scope([&](int percent) { heard.push_back(percent); });
        Document back;
        back.open(path);
    }
    ASSERT_GT(heard.size(), 2u);   // a file of a few MB arrives in several pieces
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard.back(), 100);
    // The entities are most of the file: the percentage moves while they are read.
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int percent) { return percent >= 40 && percent <= 60; }))
        << testing::PrintToString(heard);
    // Without a scope nobody hears anything, and the last scope's listener is gone.
    heard.clear();
    Document again;
    again.open(path);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CadDxf, DamagedFilesNameTheLineAndLeaveTheDocumentAlone) {
    Document doc;
    fill(doc);
    const std::string good = dxf::writeDxf(doc);
    testing_support::TempFolder folder;
    struct Case { std::string name, text, needle; };
    std::string garbled = good;
    garbled.replace(garbled.find("\n10\n") + 4, 1, "x");   // a coordinate that is not a number
    const Case cases[] = {
        {"truncated.dxf", good.substr(0, good.size() / 2), "truncated"},
        {"garbled.dxf", garbled, "is not a number"},
        {"nocode.dxf", "0\nSECTION\n2\nENTITIES\nLINE\n", "group code"},
        {"empty.dxf", "", "empty"},
        {"colour.dxf", "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWing\n62\n1e308\n0\nENDTAB\n0\nENDSEC\n0\nEOF\n",
         "out of range"},
        // A binary file's bytes are quoted as '?', not copied into the message.
        {"binary.dxf", std::string("0\n\x01\x89PNG\x1b[2J\xff\n0\nEOF\n"), "\"??PNG?[2J?\""},
    };
    Document target;
    target.add(CircleData{{0, 0, 0}, 1});
    target.setModified(false);
    for (const auto& c : cases) {
        const auto path = folder.path() / c.name;
        std::ofstream(path, std::ios::binary) << c.text;
        try {
            target.open(path.string());
            ADD_FAILURE() << c.name << " opened";
        } catch (const CadError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.needle), std::string::npos) << what;
            EXPECT_TRUE(std::all_of(what.begin(), what.end(), [](char ch) { return ch >= 0x20 && ch <= 0x7e; })) << what;
            if (c.name != "empty.dxf") { EXPECT_NE(what.find("line"), std::string::npos) << what; }
        }
        EXPECT_EQ(target.modelSpace().count(), 1);
        EXPECT_FALSE(target.isModified());
    }
}

// Opening, inserting a block drawing and saving: each in a child killed at the time
// limit, so a FIFO that blocks fails the test instead of hanging it.
TEST_F(CadDxf, OnlyRegularFilesAreReadOrReplacedAndNothingBlocks) {
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.dxf").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.dxf");
    enum class Use { Open, InsertBlock, Save };
    const struct {
        std::filesystem::path path;
        Use use;
        const char* reason;
    } cases[] = {
        {folder.path() / "pipe.dxf", Use::Open, "Not a regular file"},
        {folder.path() / "zero.dxf", Use::Open, "Not a regular file"},
        {folder.path(), Use::Open, "Is a directory"},
        {folder.path() / "missing.dxf", Use::Open, "No such file or directory"},
        {folder.path() / "pipe.dxf", Use::InsertBlock, "Not a regular file"},
        {folder.path() / "zero.dxf", Use::InsertBlock, "Not a regular file"},
        {folder.path() / "pipe.dxf", Use::Save, "Not a regular file"},
    };
    for (const auto& c : cases) {
        const std::string outcome = testing_support::runWithin(std::chrono::seconds(5), [&] {
            Document doc;
            try {
                if (c.use == Use::Open) doc.open(c.path.string());
                else if (c.use == Use::InsertBlock) doc.addInsert("=" + c.path.string(), {});
                else doc.saveAs(c.path.string());
            } catch (const CadError& e) {
                return std::string(e.what());
            }
            return std::string("accepted");
        });
        EXPECT_NE(outcome.find(c.reason), std::string::npos) << c.path << ": " << outcome;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder.path() / "pipe.dxf"));   // never replaced by a save
}

TEST_F(CadDxf, AFileShrunkWhileItOpensGivesAnErrorOrADrawing) {
    Document doc;
    fill(doc);
    for (int i = 0; i < 2000; ++i) doc.add(LineData{{0, 0, 0}, {double(i), 1, 0}});
    const std::string good = dxf::writeDxf(doc);
    testing_support::TempFolder folder;
    const auto path = folder.path() / "shrinking.dxf";
    testing_support::writeFile(path, good);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // Another program cutting the file short and writing it again, as fast as it can.
        while (!done) {
            ::truncate(path.c_str(), static_cast<off_t>(good.size() / 3));
            testing_support::writeFile(path, good);
        }
    });
    int opened = 0, refused = 0;
    for (int i = 0; i < 100; ++i) {
        Document back;
        try {
            back.open(path.string());
            ++opened;
        } catch (const CadError&) {
            ++refused;
        }
    }
    done = true;
    writer.join();
    EXPECT_EQ(opened + refused, 100);
}

TEST_F(CadDxf, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "plane.dxf";
    testing_support::writeFile(path, "old drawing");
    Document doc;
    fill(doc);
    {
        files::testing::InjectedWriteFailure full(ENOSPC, 100);
        try {
            doc.saveAs(path.string());
            ADD_FAILURE() << "saved";
        } catch (const CadError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(testing_support::readFile(path), "old drawing");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(CadDxf, DwgIsRefusedClearly) {
    testing_support::TempFolder folder;
    const auto path = folder.path() / "old.dwg";
    std::ofstream(path, std::ios::binary) << "AC1015\0binary";
    Document doc;
    doc.add(LineData{});
    try {
        doc.open(path.string());
        FAIL();
    } catch (const CadError& e) {
        EXPECT_NE(std::string(e.what()).find("DWG drawings are not supported"), std::string::npos);
    }
    EXPECT_EQ(doc.modelSpace().count(), 1);
}

TEST_F(CadDxf, DrawingFileInsertedByPathBecomesABlockOnce) {
    testing_support::TempFolder folder;
    Document part;
    part.changeSettings().basePoint = {1, 0, 0};
    part.add(LineData{{0, 0, 0}, {2, 0, 0}});
    part.saveAs((folder.path() / "0012.dxf").string());
    Document doc;
    const std::string byDwgName = "=" + (folder.path() / "0012.dwg").string();   // found by its base name
    Entity& first = doc.addInsert(byDwgName, {0, 0, 0});
    Entity& second = doc.addInsert(byDwgName, {5, 0, 0});
    EXPECT_EQ(first.data<InsertData>().blockName, "0012");
    EXPECT_EQ(second.data<InsertData>().blockName, "0012");
    ASSERT_EQ(doc.blocks().size(), 1u);
    EXPECT_EQ(doc.blocks()[0]->count(), 1);
    EXPECT_EQ(doc.blocks()[0]->basePoint(), (Point{1, 0, 0}));
    EXPECT_THROW(doc.addInsert("=" + (folder.path() / "missing.dxf").string(), {}), CadError);
}

// A drawing whose blocks insert each other has no picture, and copied into a design it
// would leave that drawing damaged too: it is refused, opened or inserted, and nothing of it is taken.
TEST_F(CadDxf, ADrawingFileWhoseBlocksInsertEachOtherIsRefused) {
    const struct {
        const char* file;
        std::vector<std::pair<const char*, const char*>> inserts;   // block -> the block it inserts
        const char* refusal;                                          // nullptr: inserted
    } cases[] = {
        {"Self", {{"A", "A"}}, "its block \"A\" inserts itself."},
        {"Pair", {{"A", "B"}, {"B", "A"}}, "its blocks \"A\", \"B\" insert each other."},
        {"Ring", {{"A", "B"}, {"B", "C"}, {"C", "A"}}, "its blocks \"A\", \"B\", \"C\" insert each other."},
        {"Layout", {{"A", "*Model_Space"}}, "its blocks \"*Model_Space\", \"A\" insert each other."},   // through the model space
        {"Seat", {{"Inner", "Seat"}}, "inserts a block of its own name \"Seat\", which would insert itself."},
        {"Diamond", {{"A", "B"}, {"A", "C"}, {"B", "C"}}, nullptr},   // shared, not circular
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::TempFolder folder;
        auto insertOf = [](const char* block) {
            InsertData ins;
            ins.blockName = block;
            return ins;
        };
        Document part;
        for (const auto& [outer, inner] : c.inserts) {
            part.addBlock(inner, {});
            part.addBlock(outer, {}).add(EntityValue{{}, insertOf(inner), {}});
        }
        part.add(insertOf(c.inserts.front().first));
        const std::string path = (folder.path() / (std::string(c.file) + ".dxf")).string();
        part.saveAs(path);

        // Opened as a drawing of its own, a cycle is refused too, recovering or not, and the
        // drawing open stays as it was.
        const bool cyclic = c.refusal && std::string(c.file) != "Seat";
        for (const bool recovering : {false, true}) {
            Document opened;
            opened.add(LineData{{0, 0, 0}, {1, 0, 0}});
            try {
                opened.open(path, recovering);
                EXPECT_FALSE(cyclic) << "opened";
            } catch (const DamagedDrawingError& e) {
                EXPECT_TRUE(cyclic) << e.what();
                EXPECT_EQ(std::string(e.what()), "The drawing \"" + path + "\" is damaged: " + c.refusal);
                EXPECT_EQ(opened.modelSpace().count(), 1);
                EXPECT_TRUE(opened.blocks().empty());
            }
        }

        Document doc;
        if (!c.refusal) {
            EXPECT_EQ(doc.addInsert("=" + path, {}).data<InsertData>().blockName, c.file);
            continue;
        }
        try {
            doc.addInsert("=" + path, {});
            ADD_FAILURE() << "inserted";
        } catch (const DamagedDrawingError& e) {
            EXPECT_EQ(std::string(e.what()), "The drawing \"" + path + "\" " +
                                                 (std::string(c.file) == "Seat" ? "" : "is damaged: ") + c.refusal);
        }
        EXPECT_TRUE(doc.blocks().empty());
        EXPECT_EQ(doc.modelSpace().count(), 0);
    }
}

TEST_F(CadDxf, UnknownSectionsAreSkippedWithANoteAndUnknownEntitiesKept) {
    const std::string text =
        "0\nSECTION\n2\nMYSECTION\n0\nTHING\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n0\nHATCH\n5\n40\n8\n0\n0\nLINE\n5\n41\n8\nNewLayer\n10\n1\n20\n2\n30\n0\n11\n3\n21\n4\n31\n0\n"
        "0\nMTEXT\n5\n42\n0\nENDSEC\n0\nEOF\n";
    Document doc;
    const auto notes = dxf::readDxf(text, doc);
    EXPECT_EQ(notes.size(), 1u);
    ASSERT_EQ(doc.modelSpace().count(), 3);
    EXPECT_EQ(doc.findEntity("41"), doc.modelSpace().entityAt(1));
    EXPECT_STREQ(doc.modelSpace().entityAt(0)->typeName(), "CADHATCH");
    // written back as read, in their place
    const std::string back = dxf::writeDxf(doc);
    EXPECT_LT(back.find("\nHATCH\n5\n40\n"), back.find("\nLINE\n5\n41\n"));
    EXPECT_LT(back.find("\nLINE\n5\n41\n"), back.find("\nMTEXT\n5\n42\n"));
    EXPECT_NE(doc.layers().find("NewLayer"), nullptr);   // a layer a file forgot to list
    EXPECT_GT(doc.handleSeed().value(), 0x42u);
}

namespace {
testing_support::ScriptRun ezdxfInterop(const std::string& command, const std::filesystem::path& file,
                                         const std::filesystem::path& log) {
    return testing_support::runPythonScript(CAD_TEST_SCRIPTS "/ezdxf_interop.py", {command, file.string()}, log);
}
}  // namespace

TEST_F(CadDxfInterop, EzdxfReadsAndAuditsOurFilesWithoutErrors) {
    testing_support::TempFolder folder;
    Document doc;
    fill(doc);
    const auto path = folder.path() / "ours.dxf";
    doc.saveAs(path.string());
    const auto log = folder.path() / "log.txt";
    const auto run = ezdxfInterop("audit", path, log);
    EXPECT_EQ(run.status, 0) << run.output;
    const int attribs = 1;   // ezdxf counts an insert's attributes with the insert
    EXPECT_NE(run.output.find("entities " + std::to_string(doc.modelSpace().count() - attribs)), std::string::npos)
        << run.output;
}

namespace {

/// Opens the drawing the script writes for the command; false when the script failed.
bool openEzdxfDrawing(const char* command, const testing_support::TempFolder& folder, Document& doc) {
    const auto path = folder.path() / (std::string(command) + ".dxf");
    const auto log = folder.path() / "log.txt";
    const auto run = ezdxfInterop(command, path, log);
    EXPECT_EQ(run.status, 0) << run.output;
    if (run.status == 0) doc.open(path.string());
    return run.status == 0;
}

/// What we write back from a drawing still passes ezdxf's audit.
void expectWrittenBackPassesAudit(Document& doc, const testing_support::TempFolder& folder) {
    const auto again = folder.path() / "again.dxf";
    const auto log = folder.path() / "again.txt";
    doc.saveAs(again.string());
    const auto run = ezdxfInterop("audit", again, log);
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace

TEST_F(CadDxfInterop, FilesEzdxfWritesOpenWithNothingLostThatWeModel) {
    testing_support::TempFolder folder;
    Document doc;
    ASSERT_TRUE(openEzdxfDrawing("write", folder, doc));
    std::map<std::string, int> kinds;
    for (Entity* e : doc.modelSpace().entities()) ++kinds[e->typeName()];
    const std::map<std::string, int> expected{{"CADLINE", 1},    {"CADCIRCLE", 1}, {"CADARC", 1},   {"CADELLIPSE", 1},
                                              {"CADPOLYLINE", 2}, {"CADTEXT", 1},   {"CADINSERT", 1}, {"CADPOINT", 1},
                                              {"CADPOLYFACEMESH", 1}, {"CADMTEXT", 1},  {"CADHATCH", 1}};
    EXPECT_EQ(kinds, expected);
    EXPECT_TRUE(doc.readNotes().empty());
    const Entity* line = doc.modelSpace().entityAt(0);
    EXPECT_EQ(line->layer(), "Wing");
    EXPECT_EQ(line->common().color, 1);
    const auto x = line->xdata().items("VANTREL");
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(std::get<std::string>(x[0].value), "span");
    const auto& arc = doc.modelSpace().entityAt(2)->data<ArcData>();
    EXPECT_NEAR(arc.endAngle, 200 * std::numbers::pi / 180, 1e-12);
    const auto& ins = doc.modelSpace().entityAt(7)->data<InsertData>();
    EXPECT_DOUBLE_EQ(ins.yScale, -1.0);
    EXPECT_NEAR(ins.rotation, std::numbers::pi / 6, 1e-12);
    ASSERT_NE(doc.findBlock("Seat"), nullptr);
    EXPECT_EQ(doc.findBlock("Seat")->basePoint(), (Point{1, 2, 0}));
    EXPECT_EQ(doc.modelSpace().entityAt(9)->data<PolyfaceData>().faces.size(), 1u);
    expectWrittenBackPassesAudit(doc, folder);
}

TEST_F(CadDxfInterop, TablesAttributesDimensionsAndImagesFromEzdxf) {
    testing_support::TempFolder folder;
    Document doc;
    ASSERT_TRUE(openEzdxfDrawing("write-tables", folder, doc));
    const TextStyle* labels = doc.textStyles().find("Labels");
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->fontName, "arial.ttf");
    EXPECT_DOUBLE_EQ(labels->widthFactor, 0.9);
    ASSERT_NE(doc.dimStyles().find("Metric"), nullptr);
    EXPECT_EQ(doc.dimStyles().find("Metric")->linearPrecision, 2);
    ASSERT_NE(doc.views().find("Top"), nullptr);
    EXPECT_EQ(doc.views().find("Top")->center, (Point{3, 4, 0}));
    EXPECT_DOUBLE_EQ(doc.views().find("Top")->width, 16.0);
    EXPECT_TRUE(doc.layers().find("Frozen")->frozen);
    EXPECT_EQ(doc.layers().find("Locked")->locked, 1);
    EXPECT_EQ(doc.paperSpace().count(), 1);
    std::map<std::string, const Entity*> byType;
    for (const Entity* e : doc.modelSpace().entities()) byType[e->typeName()] = e;
    ASSERT_EQ(byType.count("CADATTRIB"), 1u);
    const auto& attrib = byType["CADATTRIB"]->data<AttribData>();
    EXPECT_EQ(attrib.tagString, "ROW");
    EXPECT_EQ(attrib.valueString, "12");
    EXPECT_EQ(attrib.owner, byType["CADINSERT"]->handle().value());
    ASSERT_EQ(byType.count("CADDIMENSION"), 1u);
    const auto& dim = byType["CADDIMENSION"]->data<DimensionData>();
    EXPECT_EQ(dim.styleName, "Metric");
    EXPECT_EQ(dim.point2, (Point{3, 0, 0}));
    ASSERT_EQ(byType.count("CADIMAGE"), 1u);
    const auto& image = byType["CADIMAGE"]->data<ImageData>();
    EXPECT_EQ(image.imageFileName, "photo.png");
    EXPECT_NEAR(image.width(), 6.4, 1e-12);
    EXPECT_EQ(byType["CADTEXT"]->data<TextData>().styleName, "Labels");
    expectWrittenBackPassesAudit(doc, folder);
}

TEST_F(CadDxf, AnyCutOrGarbleGivesAClearErrorOrADrawingNeverACrash) {
    Document doc;
    fill(doc);
    const std::string good = dxf::writeDxf(doc);
    int refusedCuts = 0, cuts = 0;
    for (std::size_t cut = 1; cut < good.size(); cut += good.size() / 97) {
        std::string damagedText = good.substr(0, cut);
        damagedText += good.substr(std::min(good.size(), cut + 37));   // a piece missing in the middle
        for (const std::string& text : {good.substr(0, cut), damagedText}) {
            const bool isCut = text.size() == cut;
            cuts += isCut;
            Document target;
            try {
                dxf::readDxf(text, target);
            } catch (const CadError& e) {
                refusedCuts += isCut;
                // The user must learn where the file is damaged.
                EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << cut << ": " << e.what();
            }
        }
    }
    // A file cut short never passes for a whole drawing.
    EXPECT_EQ(refusedCuts, cuts);
}

TEST_F(CadDxf, BlocksThatShowThemselvesDoNotLoop) {
    Document doc;
    Block& a = doc.addBlock("A", {});
    Block& b = doc.addBlock("B", {});
    a.add(EntityValue{{}, InsertData{"B", {1, 0, 0}}, {}});
    b.add(EntityValue{{}, InsertData{"A", {0, 1, 0}}, {}});
    Entity& ins = doc.add(InsertData{"A", {}});
    EXPECT_FALSE(ins.bounds().empty());
    Document back;
    dxf::readDxf(dxf::writeDxf(doc), back);
    EXPECT_EQ(back.blocks().size(), 2u);
}
