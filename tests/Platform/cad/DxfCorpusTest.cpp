// Drawings other programs write (here: ezdxf, every file version) survive open and save.

#include "cad/dxf/DxfFormat.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/geom/Pick.h"
#include "cad/model/DimensionShape.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/OpaqueShape.h"
#include "FileContents.h"
#include "PythonScript.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

using namespace cad;

namespace {

const std::filesystem::path corpus = CAD_TEST_CORPUS;

class CadDxfCorpus : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { dxf::install(); }
    void TearDown() override { setDrawingFormat(nullptr); }
};

testing_support::ScriptRun ezdxfCompare(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    return testing_support::runPythonScript(CAD_TEST_SCRIPTS "/ezdxf_compare.py", arguments, log);
}

/// ezdxf finds in saved every entity and record of original with its values, and nothing to fix.
void expectKeptAndClean(const std::filesystem::path& original, const std::filesystem::path& saved, const std::filesystem::path& logs) {
    const auto compared = ezdxfCompare({"compare", original.string(), saved.string()}, logs / "compare.txt");
    EXPECT_EQ(compared.status, 0) << compared.output;
    const auto audited = ezdxfCompare({"clean", saved.string()}, logs / "clean.txt");
    EXPECT_EQ(audited.status, 0) << audited.output;
}

}  // namespace

// ezdxf sees every entity with its values after our open and save, finds nothing to fix in
// what we wrote, and a second save changes no byte.
TEST_P(CadDxfCorpus, OpenAndSaveKeepsEverythingAndPassesTheAudit) {
    testing_support::TempFolder folder;
    const auto original = corpus / GetParam();
    const auto first = folder.path() / "first.dxf", second = folder.path() / "second.dxf";
    Document doc;
    doc.open(original.string());
    ASSERT_TRUE(doc.saveAs(first.string()));
    expectKeptAndClean(original, first, folder.path());
    Document again;
    again.open(first.string());
    ASSERT_TRUE(again.saveAs(second.string()));
    EXPECT_EQ(testing_support::readFile(first), testing_support::readFile(second));
}

INSTANTIATE_TEST_SUITE_P(EveryVersion, CadDxfCorpus,
                         testing::Values("ezdxf_R12.dxf", "ezdxf_R2000.dxf", "ezdxf_R2004.dxf", "ezdxf_R2007.dxf",
                                         "ezdxf_R2010.dxf", "ezdxf_R2013.dxf", "ezdxf_R2018.dxf", "cyrillic_1251.dxf"));

namespace {

class CadDxfFidelity : public testing::Test {
protected:
    void SetUp() override { dxf::install(); }
    void TearDown() override { setDrawingFormat(nullptr); }
};

std::map<std::string, std::vector<const Entity*>> byType(const Document& doc) {
    std::map<std::string, std::vector<const Entity*>> out;
    doc.modelSpace().forEach([&](const Entity& e) { out[e.typeName()].push_back(&e); });
    return out;
}

}  // namespace

// A drawing another program wrote with every kind the drawing takes apart, each group away from
// its default, in the drawing's plane, seen from below and in two tilted planes (ordinate
// dimensions, widths and texts there among them), and table records with every group set (a
// dimension style's suffix, spacing, centre marks, arrow blocks and text style by handle): after
// two saves ezdxf finds every value as the file gave it, and nothing to fix.
TEST_F(CadDxfFidelity, EveryGroupOfEveryKindSurvivesTwoSaves) {
    testing_support::TempFolder folder;
    const auto original = folder.path() / "every.dxf", first = folder.path() / "first.dxf", second = folder.path() / "second.dxf";
    const auto made = testing_support::runPythonScript(CAD_TEST_SCRIPTS "/every_group_drawing.py", {original.string()},
                                                       folder.path() / "made.txt");
    ASSERT_EQ(made.status, 0) << made.output;
    Document doc;
    doc.open(original.string());
    EXPECT_TRUE(doc.readNotes().empty());
    ASSERT_TRUE(doc.saveAs(first.string()));
    Document again;
    again.open(first.string());
    ASSERT_TRUE(again.saveAs(second.string()));
    expectKeptAndClean(original, second, folder.path());
}

TEST_F(CadDxfFidelity, KindsWeDoNotModelAreKeptDrawnAndMoved) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    auto kinds = byType(doc);
    for (const char* kind : {"CADMTEXT", "CADHATCH", "CADSPLINE", "CADSOLID", "CADTRACE", "CAD3DFACE", "CADLEADER", "CADXLINE", "CADRAY", "CADPOLYGONMESH"})
        EXPECT_FALSE(kinds[kind].empty()) << kind;
    EXPECT_TRUE(doc.readNotes().empty());

    // The 3DFACE's corners as ezdxf wrote them, moved by (10, -2).
    Entity* face = const_cast<Entity*>(kinds["CAD3DFACE"].front());
    EXPECT_EQ(face->bounds().min, (Point{0, 5, 0}));
    EXPECT_EQ(face->bounds().max, (Point{2, 7, 2}));
    Matrix move;
    move.translate(10, -2, 0);
    face->transform(move);
    EXPECT_EQ(face->bounds().min, (Point{10, 3, 0}));
    EXPECT_EQ(face->bounds().max, (Point{12, 5, 2}));

    // The bulged edge of the solid hatch swells past x = 44 by the arc's sagitta: a half
    // bulge is a sweep of 4 atan(0.5) over a chord of 3.
    const OpaqueShape hatch = opaqueShape(kinds["CADHATCH"].front()->data<OpaqueData>());
    ASSERT_EQ(hatch.outlines.size(), 1u);
    EXPECT_TRUE(hatch.filled);
    const double sweep = 4 * std::atan(0.5), radius = 1.5 / std::sin(sweep / 2);
    EXPECT_NEAR(kinds["CADHATCH"].front()->bounds().max.x, 44 + radius - radius * std::cos(sweep / 2), 1e-3);

    // The MTEXT shows its text without formatting codes.
    const OpaqueShape mtext = opaqueShape(kinds["CADMTEXT"].front()->data<OpaqueData>());
    ASSERT_EQ(mtext.texts.size(), 1u);
    EXPECT_EQ(mtext.texts[0].text, "First line\nSecond bold and 1/2 half");
    EXPECT_EQ(mtext.texts[0].horJustify, 6);
    EXPECT_EQ(mtext.texts[0].verJustify, 100);
}

TEST_F(CadDxfFidelity, SplinesFollowTheirControlPolygonAsTheBSplineTheyAre) {
    // A clamped quadratic over three points is the Bezier curve: at t = 1/2 it is
    // (p0 + 2 p1 + p2) / 4, and it starts and ends on the end points.
    const std::vector<Point> control{{0, 0, 0}, {2, 4, 0}, {4, 0, 0}};
    const auto curve = nurbsCurve(2, {0, 0, 0, 1, 1, 1}, control, {});
    ASSERT_FALSE(curve.empty());
    EXPECT_EQ(curve.front(), control.front());
    EXPECT_EQ(curve.back(), control.back());
    EXPECT_NEAR(curve[curve.size() / 2].y, 2.0, 1e-12);
    // Weights of a quarter circle: (1, 0), (1, 1) weighted 1/sqrt 2, (0, 1) lies on the unit circle.
    const auto arc = nurbsCurve(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, std::sqrt(0.5), 1});
    for (const Point& p : arc) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
}

TEST_F(CadDxfFidelity, MirroredArcsTextAlignmentsArraysAndHeavyPolylinesAreRead) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    auto kinds = byType(doc);
    // An arc of 10 to 80 degrees about (30, 3) in the plane seen from below lies about
    // (-30, 3) and runs from 100 to 170 degrees seen from above.
    ASSERT_EQ(kinds["CADARC"].size(), 1u);
    const auto& arc = kinds["CADARC"].front()->data<ArcData>();
    EXPECT_EQ(arc.center, (Point{-30, 3, 0}));
    EXPECT_NEAR(arc.startAngle, 100 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(arc.endAngle, 170 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(kinds["CADARC"].front()->bounds().max.x, -30 + 1.5 * std::cos(100 * std::numbers::pi / 180), 1e-9);

    std::map<std::string, int> justification;   // "h v" as the file had them
    for (const Entity* e : kinds["CADTEXT"]) {
        const auto& t = e->data<TextData>();
        if (t.textString.rfind("h", 0) == 0) justification[t.textString] = t.horJustify * 1000 + t.verJustify;
    }
    const std::map<std::string, int> expected{{"h0 v0", 24},   {"h0 v1", 8},    {"h0 v2", 100},  {"h0 v3", 0},
                                              {"h1 v0", 6024}, {"h1 v1", 6008}, {"h1 v2", 6100}, {"h1 v3", 6000},
                                              {"h2 v0", 2024}, {"h2 v1", 2008}, {"h2 v2", 2100}, {"h2 v3", 2000},
                                              {"h3 v0", 3024}, {"h4 v0", 4024}, {"h5 v0", 5024}};
    EXPECT_EQ(justification, expected);

    const Entity* array = nullptr;
    for (const Entity* e : kinds["CADINSERT"])
        if (e->data<InsertData>().blockName == "Seat") array = e;
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->data<InsertData>().columns, 3);
    EXPECT_EQ(array->data<InsertData>().rows, 2);
    // Three columns 2 apart and two rows 1.5 apart of a block 1 wide and 0.75 high.
    EXPECT_EQ(array->bounds().max, (Point{10 + 4 + 1, 1.5 + 0.75, 0}));

    const Entity* heavy = nullptr;
    for (const Entity* e : kinds["CADPOLYLINE"])
        if (e->data<PolylineData>().fileForm == 2 && !heavy) heavy = e;
    ASSERT_NE(heavy, nullptr);
    const auto& pl = heavy->data<PolylineData>();
    EXPECT_EQ(pl.bulges, (std::vector<double>{0.5, 0.0, -1.0, 0.0}));
    EXPECT_EQ(pl.widths, (std::vector<double>{0.1, 0.2, 0.2, 0.1, 0, 0, 0, 0}));
}

TEST_F(CadDxfFidelity, EightBitTextReadsInTheFilesCodePage) {
    Document doc;
    doc.open((corpus / "cyrillic_1251.dxf").string());
    const auto texts = byType(doc)["CADTEXT"];
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->data<TextData>().textString, "\xd0\x9a\xd1\x80\xd1\x8b\xd0\xbb\xd0\xbe");   // "Krylo" in Cyrillic
}

TEST_F(CadDxfFidelity, DeeplyNestedBlocksHaveTheirWholeExtents) {
    Document doc;
    doc.open((corpus / "nested_blocks.dxf").string());
    // Level k shows level k-1 at the origin and turned a quarter about (1, 0); the bounds
    // of a level are those of its two copies' boxes. Worked out here level by level.
    double minX = 0, minY = 0, maxX = 1, maxY = 1;
    for (int level = 1; level <= 24; ++level) {
        // a quarter turn takes (x, y) to (-y, x); then 1 to the right
        const double tMinX = 1 - maxY, tMaxX = 1 - minY, tMinY = minX, tMaxY = maxX;
        minX = std::min(minX, tMinX), maxX = std::max(maxX, tMaxX), minY = std::min(minY, tMinY), maxY = std::max(maxY, tMaxY);
    }
    const Bounds b = doc.extents();
    EXPECT_NEAR(b.min.x, minX, 1e-9);
    EXPECT_NEAR(b.min.y, minY, 1e-9);
    EXPECT_NEAR(b.max.x, maxX, 1e-9);
    EXPECT_NEAR(b.max.y, maxY, 1e-9);
}

TEST_F(CadDxfFidelity, BlockBoundsFollowChangesToNestedBlocks) {
    Document doc;
    Block& inner = doc.addBlock("Inner", {});
    Entity& line = inner.add(EntityValue{{}, LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    Block& outer = doc.addBlock("Outer", {});
    outer.add(EntityValue{{}, InsertData{"Inner", {5, 0, 0}}, {}});
    Entity& ref = doc.add(InsertData{"Outer", {0, 0, 0}});
    EXPECT_EQ(ref.bounds().max.x, 6.0);
    line.change<LineData>().end = {3, 0, 0};
    EXPECT_EQ(ref.bounds().max.x, 8.0);
    doc.undo();
    EXPECT_EQ(ref.bounds().max.x, 6.0);
}

TEST_F(CadDxfFidelity, TheHandleSeedIsOnePastTheHighestAndRefusedAtTheTop) {
    Document doc;
    doc.add(LineData{{0, 0, 0}, {1, 1, 0}});
    const std::string text = dxf::writeDxf(doc);
    const std::size_t at = text.find("$HANDSEED\n5\n");
    ASSERT_NE(at, std::string::npos);
    const std::string seed = text.substr(at + 12, text.find('\n', at + 12) - at - 12);
    // no handle written is at or above the seed, and the one below it is written
    const auto value = Handle::parse(seed)->value();
    EXPECT_NE(text.find("\n5\n" + Handle(value - 1).text() + "\n"), std::string::npos);

    // A file whose handles reach the top leaves none to give: a clear refusal, never handle 0.
    const std::string top = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\nFFFFFFFFFFFFFFFF\n8\n0\n0\nENDSEC\n0\nEOF\n";
    Document full;
    try {
        dxf::readDxf(top, full);
        ADD_FAILURE() << "a handle at the top of the range was taken";
    } catch (const CadError& e) {
        EXPECT_NE(std::string(e.what()).find("FFFFFFFFFFFFFFFF"), std::string::npos) << e.what();
    }
}

TEST_F(CadDxfFidelity, DamagedStructureIsRefusedAndRecoveredOnRequest) {
    Document source;
    source.add(LineData{{0, 0, 0}, {4, 2, 0}});
    source.add(CircleData{{1, 1, 0}, 0.5});
    source.changeSettings().pointSize = 0.25;
    const std::string good = dxf::writeDxf(source);
    const std::size_t headerStart = good.find("0\nSECTION\n2\nHEADER\n") + 19;
    struct Case {
        const char* name;
        std::string text;
    };
    std::string outside = good;   // the header's variables before their section begins
    const std::size_t headerEnd = outside.find("0\nENDSEC\n", headerStart);
    const std::string variables = outside.substr(headerStart, headerEnd - headerStart);
    outside.erase(headerStart, headerEnd - headerStart);
    outside.insert(0, variables);
    const Case cases[] = {
        {"a stray section end", good.substr(0, headerStart) + "0\nENDSEC\n" + good.substr(headerStart)},
        {"variables outside a section", outside},
        {"no end of file", good.substr(0, good.rfind("0\nEOF"))},
    };
    for (const auto& c : cases) {
        Document strict;
        EXPECT_THROW(dxf::readDxf(c.text, strict), DamagedDrawingError) << c.name;
        Document recovered;
        const auto notes = dxf::readDxf(c.text, recovered, dxf::ReadMode::Recover);
        EXPECT_FALSE(notes.empty()) << c.name;
        EXPECT_EQ(recovered.modelSpace().count(), 2) << c.name;
        EXPECT_EQ(recovered.settings().pointSize, 0.25) << c.name;   // the header's variables were read
    }
}

TEST_F(CadDxfFidelity, ACopiedMeshRepeatsNoHandleOfItsVertices) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    const Entity* mesh = byType(doc)["CADPOLYGONMESH"].front();
    doc.addCopy(*mesh);
    const std::string text = dxf::writeDxf(doc);
    std::map<std::string, int> handles;   // the values of group 5, read pair by pair
    std::istringstream lines(text);
    std::string code, value;
    while (std::getline(lines, code) && std::getline(lines, value))
        if (code == "5") ++handles[value];
    for (const auto& [h, count] : handles) EXPECT_EQ(count, 1) << h;
}

// A pattern line's count of dashes beyond the groups that give them is damage: the shape is
// drawn from the dashes given, with no room made for the count.
TEST_F(CadDxfFidelity, APatternLineCountingMoreDashesThanItGivesDrawsThoseItGives) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    const auto hatches = byType(doc)["CADHATCH"];
    for (const Entity* e : hatches) {
        OpaqueData d = e->data<OpaqueData>();
        const OpaqueShape given = opaqueShape(d);
        bool counted = false;
        for (FileTag& t : d.tags)
            if (t.code == 79) {
                t.value = "1e15";
                counted = true;
            }
        if (!counted) continue;
        EXPECT_EQ(opaqueShape(d).lines.size(), given.lines.size());
    }
}

TEST_F(CadDxfFidelity, APatternHatchDrawsItsLinesInsideItsBoundary) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    const Entity* pattern = nullptr;
    const auto hatches = byType(doc)["CADHATCH"];
    for (const Entity* e : hatches)
        if (!opaqueShape(e->data<OpaqueData>()).filled) pattern = e;
    ASSERT_NE(pattern, nullptr);
    const OpaqueShape shape = opaqueShape(pattern->data<OpaqueData>());
    // ANSI31 at scale 0.5: lines at 45 degrees, 3.175 * 0.5 apart, over a boundary 6 wide and 4
    // high (a 4 x 4 square and a half disc of radius 2): about (6 + 4) sin 45 / 1.5875 of them.
    const double expected = (6 + 4) * std::sin(std::numbers::pi / 4) / (3.175 * 0.5);
    EXPECT_NEAR(static_cast<double>(shape.lines.size()), expected, 2.0);
    const Bounds box = pattern->bounds();
    for (const auto& run : shape.lines)
        for (const Point& p : run) {
            EXPECT_GE(p.x, box.min.x - 1e-9);
            EXPECT_LE(p.x, box.max.x + 1e-9);
            EXPECT_GE(p.y, box.min.y - 1e-9);
            EXPECT_LE(p.y, box.max.y + 1e-9);
            EXPECT_NEAR(std::fabs((run.back().y - run.front().y) / (run.back().x - run.front().x)), 1.0, 1e-9);
        }
}

TEST_F(CadDxfFidelity, GroupsTheModelHasNoFieldForStayWithTheirEntityAndItsCopies) {
    testing_support::TempFolder folder;
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    const Entity* circle = nullptr;
    auto kinds = byType(doc);
    for (const Entity* e : kinds["CADCIRCLE"])
        if (!e->common().fileGroups.empty()) circle = e;
    ASSERT_NE(circle, nullptr);
    doc.addCopy(*circle);
    const auto saved = folder.path() / "copied.dxf";
    ASSERT_TRUE(doc.saveAs(saved.string()));
    const auto audited = ezdxfCompare({"clean", saved.string()}, folder.path() / "clean.txt");
    EXPECT_EQ(audited.status, 0) << audited.output;

    // The original keeps its extension dictionary; the copy, which does not own it, names none.
    Document again;
    again.open(saved.string());
    auto reread = byType(again);
    std::vector<bool> withDictionary;
    for (const Entity* e : reread["CADCIRCLE"]) {
        const auto& g = e->common().fileGroups;
        if (e->data<CircleData>().center == circle->data<CircleData>().center)
            withDictionary.push_back(std::any_of(g.begin(), g.end(), [](const FileTag& t) { return t.value == "{ACAD_XDICTIONARY"; }));
    }
    EXPECT_EQ(withDictionary, (std::vector<bool>{true, false}));
}

TEST_F(CadDxfFidelity, ADimensionWeDrawGetsAPictureBlockThatOtherProgramsKeep) {
    testing_support::TempFolder folder;
    Document doc;
    DimensionData rotated;
    rotated.definitionPoint = {0, 5, 0};
    rotated.point2 = {4, 0, 0};
    doc.add(rotated);
    DimensionData slanted = rotated;   // aligned, at 45 degrees
    slanted.dimType = 1;
    slanted.definitionPoint = slanted.point2 = {3, 3, 0};
    doc.add(slanted);
    const auto first = folder.path() / "first.dxf", second = folder.path() / "second.dxf";
    ASSERT_TRUE(doc.saveAs(first.string()));
    // ezdxf's audit deletes a dimension without its picture block: it finds nothing to fix here
    const auto audited = ezdxfCompare({"clean", first.string()}, folder.path() / "clean.txt");
    EXPECT_EQ(audited.status, 0) << audited.output;

    Document again;
    again.open(first.string());
    std::vector<std::string> pictures;
    again.modelSpace().forEach([&](const Entity& e) { pictures.push_back(e.data<DimensionData>().geometryBlock); });
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NE(pictures[0], pictures[1]);
    // the picture holds what the view draws: two extension lines, the dimension line, two heads, the value
    const Block* picture = again.findBlock(pictures[0]);
    ASSERT_NE(picture, nullptr);
    std::map<std::string, int> kinds;
    std::string value;
    picture->forEach([&](const Entity& e) {
        ++kinds[e.typeName()];
        if (const auto* t = e.as<TextData>()) value = t->textString;
    });
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"CADLINE", 3}, {"CADSOLID", 2}, {"CADTEXT", 1}}));
    EXPECT_EQ(value, "4.0000");
    ASSERT_TRUE(again.saveAs(second.string()));
    EXPECT_EQ(testing_support::readFile(first), testing_support::readFile(second));

    // Moved, a dimension no longer matches the picture it was read with: it gets a new one.
    const Entity* aligned = nullptr;
    again.modelSpace().forEach([&](const Entity& e) {
        if (e.data<DimensionData>().dimType == 1) aligned = &e;
    });
    ASSERT_NE(aligned, nullptr);
    Matrix shift;
    shift.translate(0, 10, 0);
    const_cast<Entity*>(aligned)->transform(shift);
    ASSERT_TRUE(again.saveAs(second.string()));
    Document third;
    third.open(second.string());
    std::set<std::string> names;
    third.modelSpace().forEach([&](const Entity& e) { names.insert(e.data<DimensionData>().geometryBlock); });
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(names.count(pictures[1]), 0u);
}

TEST_F(CadDxfFidelity, APartialEllipseSeenFromBelowIsWhereItsFileSaysInBoundsAndPicks) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    auto kinds = byType(doc);
    ASSERT_EQ(kinds["CADELLIPSE"].size(), 1u);
    const Entity& e = *kinds["CADELLIPSE"].front();
    const auto& d = e.data<EllipseData>();
    // The file's ellipse: centre (90, 0), major axis M = (3, 1, 0), ratio 1/2, normal N = (0, 0, -1),
    // parameters 0.3 to 2.0; a point is centre + M cos t + (N x M) sin t / 2, N x M = (1, -3, 0).
    auto at = [](double t) { return Point{90 + 3 * std::cos(t) + 0.5 * std::sin(t), std::cos(t) - 1.5 * std::sin(t), 0}; };
    // Held counter-clockwise seen from above, it runs from the file's end to its start.
    EXPECT_LT(distance(ellipsePoint(d, d.startAngle), at(2.0)), 1e-12);
    EXPECT_LT(distance(ellipsePoint(d, d.endAngle), at(0.3)), 1e-12);
    EXPECT_LT(distance(ellipsePoint(d, (d.startAngle + d.endAngle) / 2), at(1.15)), 1e-12);
    Bounds reference;
    for (int i = 0; i <= 10000; ++i) reference.add(at(0.3 + 1.7 * i / 10000));
    EXPECT_LT(distance(e.bounds().min, reference.min), 1e-3);
    EXPECT_LT(distance(e.bounds().max, reference.max), 1e-3);
    // Picked on its arc, not on the part the file leaves out.
    EXPECT_LT(geom::distanceTo(e, at(1.15)), 1e-3);
    EXPECT_GT(geom::distanceTo(e, at(4.0)), 0.5);
}

TEST_F(CadDxfFidelity, FlagsAndGroupsOfAttributesVerticesLayersAndDimensionsAreRead) {
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    auto kinds = byType(doc);
    std::map<std::string, int> attributeFlags;
    for (const Block* b : doc.allBlocks())
        b->forEach([&](const Entity& e) {
            if (const auto* a = e.as<AttribData>()) attributeFlags[a->tagString + (a->owner ? " value" : " definition")] = a->flags;
        });
    EXPECT_EQ(attributeFlags, (std::map<std::string, int>{{"PART definition", 8}, {"PART value", 1}, {"NOTE value", 0}}));

    // The dimension of (10, -1) to (13, -5) is aligned (1) with the flag of its own picture (32):
    // it measures the whole distance, not its width.
    const Entity* aligned = nullptr;
    for (const Entity* e : kinds["CADDIMENSION"])
        if ((e->data<DimensionData>().dimType & 7) == 1) aligned = e;
    ASSERT_NE(aligned, nullptr);
    EXPECT_EQ(aligned->data<DimensionData>().dimType, 33);
    EXPECT_NEAR(dimensionShape(aligned->data<DimensionData>(), DimStyle{}).measurement, 5.0, 1e-9);

    const Layer* ribs = doc.layers().find("Ribs");
    ASSERT_NE(ribs, nullptr);
    EXPECT_EQ(ribs->color, 3);
    const auto& groups = ribs->fileGroups;
    EXPECT_TRUE(std::find(groups.begin(), groups.end(), FileTag{6, "VTL_RIB"}) != groups.end());
    EXPECT_TRUE(std::find(groups.begin(), groups.end(), FileTag{290, "0"}) != groups.end());

    const Entity* fitted = nullptr;
    for (const Entity* e : kinds["CADPOLYLINE"])
        if (!e->data<PolylineData>().vertexGroups.empty()) fitted = e;
    ASSERT_NE(fitted, nullptr);
    const auto& vertices = fitted->data<PolylineData>().vertexGroups;
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_TRUE(vertices[0].empty());
    EXPECT_TRUE(std::find(vertices[1].begin(), vertices[1].end(), FileTag{50, "30.0"}) != vertices[1].end());
    EXPECT_TRUE(std::find(vertices[2].begin(), vertices[2].end(), FileTag{62, "1"}) != vertices[2].end());
    EXPECT_TRUE(std::find(vertices[3].begin(), vertices[3].end(), FileTag{70, "1"}) != vertices[3].end());
}

TEST_F(CadDxfFidelity, ALayerGivenOneOfOurLineTypesDropsTheFilesOwn) {
    testing_support::TempFolder folder;
    Document doc;
    doc.open((corpus / "ezdxf_R2000.dxf").string());
    doc.layers().change("Ribs").penStyle = 1;
    const auto saved = folder.path() / "dashed.dxf";
    ASSERT_TRUE(doc.saveAs(saved.string()));
    Document again;
    again.open(saved.string());
    const Layer* ribs = again.layers().find("Ribs");
    ASSERT_NE(ribs, nullptr);
    EXPECT_EQ(ribs->penStyle, 1);
    EXPECT_TRUE(std::none_of(ribs->fileGroups.begin(), ribs->fileGroups.end(), [](const FileTag& t) { return t.code == 6; }));
    EXPECT_TRUE(std::any_of(ribs->fileGroups.begin(), ribs->fileGroups.end(), [](const FileTag& t) { return t.code == 290; }));
}
