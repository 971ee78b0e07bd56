// Edits of a drawing through the whole program, as a user makes them: command words whose
// typed answers are numbers and points at the edges of their types, every row of the properties
// pane given such a value, grips dragged as far, UNDO and REDO. Each input is a drawing of one
// entity of every kind and a run of such steps, one a byte and its answers the bytes after it.
// After every step the drawing is painted and clicked, and saved: nothing reaches the error
// report, every number an entity holds is finite, and the save opens again with every entity.

#include "FuzzFile.h"
#include "InRangeDamage.h"
#include "ProgramSession.h"
#include "cad/commands/CadControl.h"
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "cad/model/EditReach.h"
#include "cad/model/Grips.h"
#include "cad/view/CadView.h"
#include "cadwindow/UserMessages.h"
#include "document/AppClass.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// Numbers at the edges of a double, of int and of the drawing's reach, and texts that are none.
const char* const numbers[] = {"0", "-0", "1", "-1", "0.5", "2", "1e-320", "5e-324", "1e154", "1e200", "1e300", "-1e300",
                               "1e301", "1e308", "-1e308", "1.7976931348623157e308", "32767", "-32768", "2147483647",
                               "-2147483649", "9007199254740993", "360", "-720.5", "90", "1e16", "nan", "inf", "1,5", "abc"};
/// Points at the same edges, absolute and relative.
const char* const points[] = {"0,0", "1,1", "5,3", "1e300,0", "0,-1e300", "1e301,0", "1e308,1e308", "-1e308,0",
                              "1.7976931348623157e308,0", "@1e308,0", "@1,1", "@1<1.7976931348623157e308",
                              "@1e300<45", "1e154,1e154", "5e-324,5e-324", "nan,0", "1,2,1e308"};
/// Counts an ARRAY may be asked for that it makes at once; larger ones are another matter.
const char* const counts[] = {"1", "2", "3", "0", "-1", "2.5", "1e308", "abc"};

enum class Answer { Number, Point, Count, Word };
struct Word {
    const char* word;
    std::vector<Answer> answers;
    bool onSelection;   ///< a modify command: everything selected first
};
const Word words[] = {
    {"MOVE", {Answer::Point, Answer::Point}, true},
    {"COPY", {Answer::Point, Answer::Point}, true},
    {"ROTATE", {Answer::Point, Answer::Number}, true},
    {"SCALE", {Answer::Point, Answer::Number}, true},
    {"MIRROR", {Answer::Point, Answer::Point, Answer::Word}, true},
    {"ARRAY", {Answer::Count, Answer::Count, Answer::Number, Answer::Number}, true},
    {"SCALE2D", {Answer::Point, Answer::Point}, true},
    {"LINE", {Answer::Point, Answer::Point, Answer::Point}, false},
    {"CIRCLE", {Answer::Point, Answer::Number}, false},
    {"ARC", {Answer::Point, Answer::Number, Answer::Number, Answer::Number}, false},
    {"ELLIPSE", {Answer::Point, Answer::Point, Answer::Number}, false},
    {"RECTANGLE", {Answer::Point, Answer::Point}, false},
    {"POLYLINE", {Answer::Point, Answer::Point, Answer::Point}, false},
    {"POINT", {Answer::Point}, false},
    {"DIMALIGNED", {Answer::Point, Answer::Point, Answer::Point}, false},
    {"DIMROTATED", {Answer::Point, Answer::Point, Answer::Point, Answer::Number}, false},
    {"DIMANGULAR", {Answer::Point, Answer::Point, Answer::Point, Answer::Point}, false},
    {"UNDO", {}, false},
    {"REDO", {}, false},
};

/// The pane's rows that take a typed value, by their members of the caption table.
using Caption = std::string UserMessages::*;
const Caption rows[] = {&UserMessages::messageRadius, &UserMessages::messageStartAngle, &UserMessages::messageEndAngle,
                        &UserMessages::messageHeight, &UserMessages::messageRotation, &UserMessages::messageWidth,
                        &UserMessages::messageCenterPoint, &UserMessages::messageInsertionPoint, &UserMessages::messageEndPoint,
                        &UserMessages::messageStartPoint, &UserMessages::messageScaleX, &UserMessages::messageScaleY,
                        &UserMessages::messageMajor, &UserMessages::messageMinor, &UserMessages::messageMajorAngle,
                        &UserMessages::messageThickness, &UserMessages::messageExtrusion, &UserMessages::messagePenWidth,
                        &UserMessages::messageLineTypeScale, &UserMessages::messageLineWeight, &UserMessages::messageWidthFactor,
                        &UserMessages::messageFillHatchScale, &UserMessages::messageImageScale, &UserMessages::messageAlignmentPoint};

/// The input read a byte at a time; 0 past its end.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    unsigned next() { return at < size ? data[at++] : 0u; }
    template <class T, std::size_t N> const T& pick(const T (&list)[N]) { return list[next() % N]; }
};

[[noreturn]] void finding(const std::string& what) {
    std::fprintf(stderr, "EditFuzz: %s\n", what.c_str());
    std::abort();
}

/// One entity of every kind the drawing takes apart, and a block for the reference.
void drawEveryKind(cad::Document& doc) {
    cad::Block& part = doc.addBlock("PART", {0, 0, 0});
    part.add(cad::EntityValue{{}, cad::LineData{{0, 0, 0}, {1, 0, 0}}, {}});
    cad::EllipseData ellipse;
    ellipse.center = {6, 1, 0};
    ellipse.majorLength = 2.0;
    ellipse.minorLength = 1.0;
    cad::TextData text;
    text.textString = "Rib";
    text.insertionPoint = text.alignmentPoint = {1, 3, 0};
    cad::AttribData attribute;
    attribute.tagString = "NO";
    attribute.insertionPoint = {3, 3, 0};
    cad::ImageData image;
    image.imageFileName = "rib.png";
    image.insertionPoint = {5, 3, 0};
    image.pixelWidth = image.pixelHeight = 10.0;
    image.imageScale = 0.1;
    const cad::EntityVariant kinds[] = {cad::LineData{{0, 0, 0}, {2, 1, 0}}, cad::CircleData{{3, 1, 0}, 0.5},
                                        cad::ArcData{{4, 1, 0}, 0.5, 0.2, 2.0}, ellipse,
                                        cad::PolylineData{{{0, 4, 0}, {2, 4, 0}, {2, 5, 0}}, 1, cad::SplineFlag::Straight, {0, 0.4, 0}, {0.1, 0.1, 0, 0, 0, 0}},
                                        cad::RectData{{7, 0, 0}, 1.0, 0.5, 0.0}, text, attribute,
                                        cad::InsertData{"PART", {8, 2, 0}}, image, cad::PointData{{9, 3, 0}}};
    for (const cad::EntityVariant& k : kinds) doc.add(k);
    for (int kind = 0; kind <= 6; ++kind) {
        cad::DimensionData d;
        d.dimType = kind;
        d.point1 = {0, -1.0 - kind, 0};
        d.point2 = {2, -1.0 - kind, 0};
        d.point3 = {1, -0.5 - kind, 0};
        d.point4 = {2, -0.5 - kind, 0};
        d.definitionPoint = d.textPoint = {1, -1.5 - kind, 0};
        doc.add(d);
    }
    doc.clearUndo();
}

void selectAll(cad::Document& doc) {
    cad::SelectionSet& set = doc.selectionSet("Grip_SET");
    set.clear();
    doc.modelSpace().forEach([&](cad::Entity& e) { set.add(e); });
}

/// Painted, clicked in the middle, its numbers finite, and saved into what opens again whole.
void check(session::ProgramSession& s, const std::string& step) {
    cad::Document& doc = s.document();
    s.act("paint and click after " + step, [&] {
        s.view().viewport()->repaint();
        (void)s.window().cadForm()->cadControl().input().entityAt(s.view().viewCenter());
    });
    for (const cad::Block* b : doc.allBlocks())
        b->forEach([&](const cad::Entity& e) {
            if (!cad::holdsFinite(e.value().data)) finding(step + ": " + e.typeName() + " " + e.handleText() + " holds a number that is not finite");
        });
    std::string saved;
    try {
        saved = cad::dxf::writeDxf(doc);
    } catch (const cad::CadError& e) {
        finding(step + ": the save failed: " + e.what());
    }
    cad::Document reopened;
    try {
        cad::dxf::readDxf(saved, reopened);
    } catch (const cad::CadError& e) {
        finding(step + ": the save does not open: " + e.what());
    }
    if (reopened.modelSpace().count() != doc.modelSpace().count())
        finding(step + ": " + std::to_string(doc.modelSpace().count()) + " entities saved reopen as " +
                std::to_string(reopened.modelSpace().count()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "EditFuzz";
    static char* argv[] = {name, nullptr};
    static const QApplication* const app = (::setenv("QT_QPA_PLATFORM", "offscreen", 0), new QApplication(argc, argv));
    (void)app;
    static session::ProgramSession* const s = new session::ProgramSession();
    constexpr int mostSteps = 12;   // a short run of each input: the edges, not the length
    try {
        s->answerBox(ui::Answer::No).run("NEW");
        s->act("draw every kind", [&] { drawEveryKind(s->document()); });
        Bytes in{data, size};
        for (int step = 0; step < mostSteps && !in.done(); ++step) {
            const unsigned kind = in.next() % 3;
            std::string what;
            if (kind == 0) {   // a command word and its typed answers
                const Word& w = in.pick(words);
                what = w.word;
                for (Answer a : w.answers) {
                    const char* typed = a == Answer::Number ? in.pick(numbers)
                                        : a == Answer::Point ? in.pick(points)
                                        : a == Answer::Count ? in.pick(counts)
                                                             : "No";
                    s->type(typed);
                    what += std::string(" ") + typed;
                }
                if (w.onSelection) s->act("select all", [&] { selectAll(s->document()); });
                s->run(w.word);
            } else if (kind == 1) {   // a row of the properties pane
                const std::string& row = Msg().*in.pick(rows);
                const char* typed = in.next() % 2 ? in.pick(numbers) : in.pick(points);
                what = "the pane's " + row + " at " + typed;
                s->act("select all", [&] { selectAll(s->document()); });
                session::editInPane(*s, row, typed);
                s->run("CANCEL");
            } else {   // a grip of an entity dragged by a number each way
                cad::Document& doc = s->document();
                const int count = doc.modelSpace().count();
                cad::Entity* e = count > 0 ? doc.modelSpace().entityAt(static_cast<int>(in.next()) % count) : nullptr;
                const int grips = e ? static_cast<int>(cad::gripPoints(*e).size()) : 0;
                const int grip = grips > 0 ? static_cast<int>(in.next()) % grips : 0;
                const double dx = std::strtod(in.pick(numbers), nullptr), dy = std::strtod(in.pick(numbers), nullptr);
                what = "a grip dragged";
                if (e && grips > 0)
                    s->act(what, [&] { s->window().cadForm()->cadControl().commands().moveGrips(*e, {grip}, dx, dy); });
            }
            check(*s, what);
        }
    } catch (const session::SessionFailure& f) {
        finding(f.what());
    }
    return 0;
}
