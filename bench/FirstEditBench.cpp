// The first edit of a large drawing on the path a user takes: the program started as its
// main starts it, with a DXF file named on the command line, and left until its view rests
// (the drawing painted, and what follows the paint done); then LINE typed into the view and
// Enter, two points clicked, Enter, and the view painted again. The edit after it for
// comparison. Lines and circles on ten layers; each repetition starts the program afresh
// (not timed). FIRST_EDIT_DXF names another drawing file to open instead, such as one
// another program wrote.
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "cad/commands/CadControl.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "document/AppClass.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "registry/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

/// A drawing file of count lines and circles on ten layers, written once for each count.
const std::filesystem::path& drawingFile(int count) {
    static testing_support::TempFolder folder;
    static std::map<int, std::filesystem::path> files;
    const auto [at, added] = files.try_emplace(count, folder.path() / ("drawing of " + std::to_string(count) + ".dxf"));
    if (added) {
        cad::Document doc;
        const cad::Document::UndoPause filling(doc);
        for (int l = 0; l < 10; ++l) doc.layers().add("L" + std::to_string(l));
        for (int i = 0; i < count; ++i) {
            const double x = i % 1000 * 2.0, y = i / 1000 * 2.0;
            cad::CommonData c;
            c.layer = "L" + std::to_string(i % 10);
            if (i % 2) doc.add(cad::EntityValue{c, cad::LineData{{x, y, 0}, {x + 1.5, y + 0.5, 0}}, {}});
            else doc.add(cad::EntityValue{c, cad::CircleData{{x, y, 0}, 0.6}, {}});
        }
        cad::dxf::saveDxf(doc, at->second);
    }
    return at->second;
}

/// The program started on file; each prompt of a word is answered from the queue once it
/// waits: a click at the pixel, or Enter.
struct Program {
    testing_support::TempConfigHome config;
    AppClass app;
    std::deque<std::optional<QPoint>> answers;

    explicit Program(const std::filesystem::path& file) {
        static const bool wired = (wireProgram(), true);   // the program's own wiring, once
        (void)wired;
        // A user who answered the file-association question at an earlier start.
        keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
        std::string program = "Vantrel", path = file.string();
        char* argv[] = {program.data(), path.data()};
        startProgram(app, programStartupOptions(2, argv));
        if (!opened()) return;
        app.fMainForm->resize(1200, 900);
        cad::CadInput& input = app.fMainForm->cadForm()->cadControl().input();
        QObject::connect(&input, &cad::CadInput::inputRequested, [this] {
            if (answers.empty()) return;
            const std::optional<QPoint> next = answers.front();
            answers.pop_front();
            QTimer::singleShot(0, [this, next] {
                if (next) click(*next);
                else type(Qt::Key_Return);
            });
        });
        settle();
    }
    ~Program() { delete app.fMainForm; }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int entities() const { return app.fMainForm->cadForm()->activeDocument().modelSpace().count(); }
    bool opened() const { return app.fMainForm && entities() > 0; }
    cad::CadView& view() const { return *app.fMainForm->cadForm()->CAD(); }

    void click(QPoint at) {
        QWidget* viewport = view().viewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, QPointF(at), global, button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    }

    /// A key pressed and let go in the view, as typed there.
    void type(int key, const QString& text = {}) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, key, Qt::NoModifier, text);
            QApplication::sendEvent(&view(), &e);
        }
    }

    /// Events handled until 200 ms pass with no paint of the view and its index is built
    /// between events (10 s at most).
    void settle() {
        QElapsedTimer sinceLast, all;
        sinceLast.start();
        all.start();
        const QMetaObject::Connection painted = QObject::connect(&view(), &cad::CadView::drawn, [&] { sinceLast.restart(); });
        const cad::Block& model = app.fMainForm->cadForm()->activeDocument().modelSpace();
        while ((sinceLast.elapsed() < 200 || !view().spatialIndex().holds(model)) && all.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(painted);
    }

    /// LINE typed, clicked from the pixel `from` to one 40 pixels right, ended by Enter, and the paint after it.
    void drawLine(QPoint from) {
        answers = {from, from + QPoint(40, 0), std::nullopt};
        for (const QChar c : QStringLiteral("LINE")) type(c.unicode(), c);
        type(Qt::Key_Return);
        QApplication::processEvents();
    }
};

/// earlier: edits made (not timed) after the opening and before the timed one.
void lineAfterOpening(benchmark::State& state, int earlier) {
    const char* given = std::getenv("FIRST_EDIT_DXF");
    const std::filesystem::path file = given ? std::filesystem::path(given) : drawingFile(static_cast<int>(state.range(0)));
    std::unique_ptr<Program> program;   // ended before the next starts, or after the last: not timed
    for (auto _ : state) {
        state.PauseTiming();
        program.reset();
        program = std::make_unique<Program>(file);
        if (!program->opened()) return state.SkipWithError("The drawing could not be opened.");
        for (int i = 0; i < earlier; ++i) program->drawLine(QPoint(300, 200 + 20 * i));
        const int before = program->entities();
        state.ResumeTiming();
        program->drawLine(QPoint(500, 400));
        state.PauseTiming();
        if (program->entities() != before + 1) return state.SkipWithError("LINE drew no line.");
        state.ResumeTiming();
    }
}

void BM_FirstLineAfterOpening(benchmark::State& state) { lineAfterOpening(state, 0); }
void BM_SecondLineAfterOpening(benchmark::State& state) { lineAfterOpening(state, 1); }

// One edit a program started afresh; the machine may be shared: read the medians.
void repeated(benchmark::internal::Benchmark* b) {
    b->Arg(100000)->Arg(1000000)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_FirstLineAfterOpening)->Apply(repeated);
BENCHMARK(BM_SecondLineAfterOpening)->Apply(repeated);
