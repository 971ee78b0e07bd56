// The first edit of a large drawing on the path a user takes: the drawing read from a DXF
// file by OPEN into the main window, the view left to paint until it rests, then LINE with two
// points clicked in the view and Enter, and the view painted again. The edit after it for
// comparison. Lines and circles on ten layers; each iteration opens the file afresh (not
// timed). FIRST_EDIT_DXF names another drawing file to open instead, such as one another
// program wrote.
#include "TempConfigHome.h"
#include "TempFolder.h"
#include "app/ProgramWiring.h"
#include "cad/commands/CadControl.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/DocumentCommands.h"
#include "commands/ParseCommands.h"
#include "document/AppClass.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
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

/// The program's main window; each prompt of a word is answered from the queue once it
/// waits: a click at the pixel, or Enter.
struct MainWindow {
    testing_support::TempConfigHome config;
    AppClass app;
    frmMain window;
    std::deque<std::optional<QPoint>> answers;

    MainWindow() {
        static const bool wired = (wireProgram(), true);   // the program's own start-up, once
        (void)wired;
        app.fMainForm = &window;
        window.Form_Load();
        window.resize(1200, 900);
        window.show();
        cad::CadInput& input = window.cadForm()->cadControl().input();
        QObject::connect(&input, &cad::CadInput::inputRequested, [this, &input] {
            if (answers.empty()) return;
            const std::optional<QPoint> next = answers.front();
            answers.pop_front();
            QTimer::singleShot(0, [this, &input, next] {
                if (next) click(*next);
                else input.answer("");
            });
        });
    }

    void click(QPoint at) {
        QWidget* viewport = window.cadForm()->CAD()->viewport();
        const QPointF global = viewport->mapToGlobal(QPointF(at));
        for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QMouseEvent e(type, QPointF(at), global, button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
    }

    /// OPEN of the file, as after its file dialog, and the view left to paint until it rests,
    /// as it has when the user starts a word; false when the file could not be opened.
    bool open(const std::filesystem::path& file) {
        window.cadForm()->activeDocument().setModified(false);   // no save question
        if (!Actions::openDrawing(file.string(), true)) return false;
        settle();
        return true;
    }

    /// Events handled until 200 ms pass with no paint of the view (10 s at most).
    void settle() {
        QElapsedTimer sinceLast, all;
        sinceLast.start();
        all.start();
        const QMetaObject::Connection painted =
            QObject::connect(window.cadForm()->CAD(), &cad::CadView::drawn, [&] { sinceLast.restart(); });
        while (sinceLast.elapsed() < 200 && all.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(painted);
    }

    /// LINE clicked from the pixel `from` to one 40 pixels right, ended by Enter, and the paint after it.
    void drawLine(QPoint from) {
        answers = {from, from + QPoint(40, 0), std::nullopt};
        ParseCommands::runCommand("LINE", "", false);
        QApplication::processEvents();
    }
};

/// earlier: edits made (not timed) after the opening and before the timed one.
void lineAfterOpening(benchmark::State& state, int earlier) {
    const char* given = std::getenv("FIRST_EDIT_DXF");
    const std::filesystem::path file = given ? std::filesystem::path(given) : drawingFile(static_cast<int>(state.range(0)));
    MainWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        if (!w.open(file)) return state.SkipWithError("The drawing could not be opened.");
        for (int i = 0; i < earlier; ++i) w.drawLine(QPoint(300, 200 + 20 * i));
        state.ResumeTiming();
        w.drawLine(QPoint(500, 400));
    }
}

void BM_FirstLineAfterOpening(benchmark::State& state) { lineAfterOpening(state, 0); }
void BM_SecondLineAfterOpening(benchmark::State& state) { lineAfterOpening(state, 1); }

}  // namespace

BENCHMARK(BM_FirstLineAfterOpening)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondLineAfterOpening)->Arg(100000)->Arg(1000000)->Iterations(3)->Unit(benchmark::kMillisecond);
