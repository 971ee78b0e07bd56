/*
 * Plays a user against the whole program inside a test. Answers to prompts, boxes, file dialogs,
 * wizards and dialogs are queued first; the next step, made by act() or run(), uses them as the
 * program asks and drops the rest. Prompts are answered through the event loop and modal dialogs
 * by a polling timer, while a watchdog thread keeps the step log and ends the process if a step
 * overruns. After a step check() looks for error boxes, a program end and panes that disagree with
 * the design. Failures are thrown as SessionFailure, which runSession() reports to the test.
 */
#include "ProgramSession.h"

#include "HarnessTime.h"

#include "app/ClassLibraries.h"
#include "app/ProgramWiring.h"
#include "app/Startup.h"
#include "body_dialogs/BodyCommands.h"
#include "cad/commands/CadControl.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"
#include "commands/ParseCommands.h"
#include "cadwindow/frmProperties.h"
#include "components_window/frmComponents.h"
#include "core/errors/ProgramEnd.h"
#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "mainwindow/frmCAD.h"
#include "mainwindow/frmMain.h"
#include "registry/SettingsStore.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "trim_report/TrimReport.h"
#include "ui/PropertyGrid.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace session {

namespace {

// The form a user types a point in: {1.5, 20} gives "1.5,20". The stream's default of six
// significant digits applies, so 1234.5678 becomes 1234.57.
std::string pointText(cad::Point p) {
    std::ostringstream s;
    s << p.x << ',' << p.y;
    return s.str();
}

/// Once per process, as main does before its first window.
void wireOnce() {
    // A function static runs its initializer once, however many sessions the process makes. A
    // false result is kept too, so each later session throws at the same place.
    static const bool wired = [] {
        wireProgram();
        // Reports are written but never shown: no desktop program starts from a test.
        Macros::setDocumentOpener([](const QUrl&) { return true; });
        return Ostrand::checkAtStartup();
    }();
    if (!wired) throw SessionFailure("The units library could not be bound.");
}

// Chooses the default in stepLimit(): 60 seconds with the address sanitizer, which slows the
// program, and 10 without.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

}  // namespace

// ---- Snapshot

std::string Snapshot::differenceFrom(const Snapshot& other) const {
    // The four-iterator mismatch stops at the end of the shorter list, so lists of unequal length
    // are compared without running over. For {x, y} against {x} it reports 2 against 1, first
    // differing "y" against "(none)".
    auto firstDifference = [](const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b) {
        const auto [ai, bi] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
        if (ai == a.end() && bi == b.end()) return std::string();
        return std::string(what) + " " + std::to_string(a.size()) + " against " + std::to_string(b.size()) +
               ", first differing: \"" + (ai == a.end() ? "(none)" : *ai) + "\" against \"" +
               (bi == b.end() ? "(none)" : *bi) + "\"";
    };
    std::string d = firstDifference("entities", entities, other.entities);
    // The separator goes in only when something stands before it, so equal entities with differing
    // parameters give no leading "; ", and equal snapshots give an empty string.
    for (const std::string& p : {firstDifference("parameters", parameters, other.parameters),
                                 firstDifference("design held", held, other.held)})
        if (!p.empty()) d += (d.empty() ? "" : "; ") + p;
    return d;
}

// ---- Watchdog

Watchdog::Watchdog() : m_thread([this] { watch(); }) {}

// The flag is set under the mutex so that watch() cannot test it and then miss the wake-up. The
// lock must be released before the join, since the thread needs the mutex to leave its wait.
Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

// The session's thread writes the log and the watchdog's thread prints it, hence the lock.
void Watchdog::note(const std::string& line) {
    const std::lock_guard lock(m_mutex);
    m_log += line;
    m_log += '\n';
}

// Returns a copy made under the lock, so the caller can read it while further lines are noted.
std::string Watchdog::log() const {
    const std::lock_guard lock(m_mutex);
    return m_log;
}

// Replaces any earlier deadline. The notify is needed because the thread sleeps without a time
// limit while none is set. The steady clock keeps changes of the system time from shortening or
// stretching a step.
void Watchdog::arm(double seconds) {
    {
        const std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    }
    m_wake.notify_all();
}

// No wake-up is needed: the thread may sleep on to the old deadline, finds none set then, and goes
// back to waiting.
void Watchdog::disarm() {
    const std::lock_guard lock(m_mutex);
    m_deadline.reset();
}

// Holds the mutex except while it waits, so the deadline, the stop flag and the log are read
// consistently.
void Watchdog::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_deadline) {
            m_wake.wait(lock);
            continue;
        }
        // The deadline may have been cleared or moved on before the mutex is held again after a
        // timeout. Only one that is still set and still past ends the process, so a step that
        // finished just in time is not punished.
        if (m_wake.wait_until(lock, *m_deadline) == std::cv_status::timeout && m_deadline &&
            std::chrono::steady_clock::now() >= *m_deadline) {
            std::fprintf(stderr, "\nSession step did not end within its limit. Steps:\n%s\n", m_log.c_str());
            std::fflush(stderr);
            // A stuck step cannot be unwound from this thread, so the process ends at once without
            // destructors or exit handlers. That is why stderr is flushed by hand before.
            std::_Exit(3);
        }
    }
}

// ---- ProgramSession

ProgramSession::Wiring::Wiring() { wireOnce(); }

// The environment variable wins over both defaults, for slow machines or for debugging. It is read
// anew for each step, and text that is not a number counts as 0.
double ProgramSession::stepLimit() {
    if (const char* s = std::getenv("VANTREL_SESSION_STEP_SECONDS")) return std::atof(s);
    return kSanitized ? 60.0 : 10.0;
}

ProgramSession::ProgramSession(const std::string& commandLine) : ProgramSession(Start{commandLine, {}, {}, {}}) {}

// The temporary, cache and data folders are redirected in the initializers, before any program
// object exists, so that sessions do not share files. m_context is the receiver of the session's
// connections and timers; deleting it cuts them all.
ProgramSession::ProgramSession(const Start& start)
    : m_tmpdir("TMPDIR", m_files.path().string()),
      m_cacheHome("XDG_CACHE_HOME", (m_files.path() / "cache").string()),
      m_dataHome("XDG_DATA_HOME", (m_files.path() / "data").string()),
      m_context(std::make_unique<QObject>()) {
    // Must come before the first setting is saved below, so that the given folder is in force for
    // that write and for the whole start.
    if (!start.settings.empty()) m_earlierSettings.emplace("XDG_CONFIG_HOME", start.settings.string());
    keystore::saveSetting("Vantrel", "Startup", "CheckFileAssociation", "no");
    (void)registerClassLibraries(Paths::programFolder(), programClassLibraries());
    // The end after an unexpected error is observed: the step that led to it fails.
    setEndHook([this] { m_ended = true; });
    // An ordinary exit sets the same flag, whatever its code, and check() turns it into a failure
    // after the step.
    setExitHook([this](int) { m_ended = true; });
    AirplaneSizingWizard::setModalShow([this](AirplaneSizingWizard& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        // Without a queued driver the wizard is cancelled. The driver is moved out and removed
        // before it runs, so a wizard opened by it would take the next one.
        WizardDriver drive = m_wizards.empty() ? WizardDriver(&ProgramSession::cancelWizard) : std::move(m_wizards.front());
        if (!m_wizards.empty()) m_wizards.pop_front();
        drive(w);
        // A refused Finish leaves the wizard open: the user cancels it.
        if (w.isVisible()) cancelWizard(w);
    });
    // As the program's main does; the X-Plane import creates its file objects by identifier.
    for (const std::string& failure : registerClassLibraries(Paths::programFolder(), {{"libDorvex.so", "Dorvex.ACFReader"}}))
        fail(failure);
    m_app = std::make_unique<AppClass>();
    StartupOptions options;
    options.engineFile = Paths::getFullPath("Engines", "Engines.csv");
    options.airfoilFolder = start.airfoils.empty() ? Paths::getFullPath("Airfoils", "") : start.airfoils.string();
    options.commandLine = start.commandLine;
    // Queued before the start step, since initialize() can already ask; act() drops those it did
    // not use.
    for (const ui::Answer answer : start.boxes) m_boxes.queueAnswer(answer);
    // The start is a step like any other, watched and checked. The main window may not exist yet
    // while it runs, which is why act() and check() test for it.
    act("start", [&] { m_app->initialize(options); });
    if (!m_app->fMainForm) fail("the main window was not made");
    // A fixed size gives clicks the same canvas to be mapped onto in each session.
    m_app->fMainForm->resize(1200, 800);
    // Connected only after the start. The count lets answerNextPrompt() tell an answer that led to
    // a new request from one that left the old request waiting.
    QObject::connect(&window().cadForm()->cadControl().input(), &cad::CadInput::inputRequested, m_context.get(), [this] {
        ++m_requests;
        answerNextPrompt();
    });
    // walkHistory() undoes until nothing is left, so whatever the start recorded must not be part
    // of the history.
    document().clearUndo();
}

// The order matters. m_context goes first, so no pending answer reaches a window being destroyed.
// The drawing is closed while its window still exists, and the pointer is nulled for code that
// tests it. The end hooks hold this session and are removed last, after the program is gone.
ProgramSession::~ProgramSession() {
    m_context.reset();
    delete TrimReport::existing();
    // The body tools' dialogs keep their entries for the program's whole run: a session is one run.
    BodyCommands::closeForms();
    AirplaneSizingWizard::setModalShow(nullptr);
    if (m_app) {
        m_app->closeDrawing();
        delete m_app->fMainForm;
        m_app->fMainForm = nullptr;
    }
    m_app.reset();
    setEndHook({});
    setExitHook({});
}

// Wraps the file dialog service in force and puts itself in its place; the destructor restores it.
// The wrapped service must therefore outlive this object.
ProgramSession::CanvasBehindDialogs::CanvasBehindDialogs(ProgramSession& s)
    : session(s), answers(ui::fileDialogService()) {
    ui::setFileDialogService(this);
}

ProgramSession::CanvasBehindDialogs::~CanvasBehindDialogs() { ui::setFileDialogService(&answers); }

// Moves, clicks and repaints the canvas before the queued answer is given, so a command asking for
// a file meets these events in the middle of its run. Without a main window there is no canvas,
// and only the answer is given.
ui::FileDialogAnswer ProgramSession::CanvasBehindDialogs::show(const ui::FileDialogRequest& request) {
    if (session.m_app && session.m_app->fMainForm) {
        QWidget* canvas = session.view().viewport();
        const QPoint middle = canvas->rect().center();
        QTest::mouseMove(canvas, middle);
        QTest::mouseClick(canvas, Qt::LeftButton, {}, middle);   // a click meant for the dialog's edge
        canvas->repaint();
    }
    return answers.show(request);
}

// Nothing is sent yet: the entry waits for a prompt of the next step.
// type("0,0").type("5,0").run("MOVE") answers the first prompt with 0,0 and the second with 5,0.
ProgramSession& ProgramSession::type(const std::string& text) {
    m_prompts.push_back({text, std::nullopt, false, false, std::nullopt});
    return *this;
}

// The text is kept beside the point for the case that the point lies off the screen.
ProgramSession& ProgramSession::click(cad::Point at) {
    m_prompts.push_back({pointText(at), at, false, false, std::nullopt});
    return *this;
}

// Sent as single key presses ending in Return, so the view's own key handling is exercised, where
// type() hands over the finished text.
ProgramSession& ProgramSession::typeKeys(const std::string& text) {
    m_prompts.push_back({text, std::nullopt, true, false, std::nullopt});
    return *this;
}

// Types before, presses Ctrl+V, types after, then Return, all as one answer. What is pasted is
// what the clipboard holds at that moment, so it must be filled beforehand.
ProgramSession& ProgramSession::typeKeysPasting(const std::string& before, const std::string& after) {
    m_prompts.push_back({before, std::nullopt, true, false, after});
    return *this;
}

namespace {

/// The menu or toolbar entry that runs word; null for none.
QAction* menuEntryOf(QWidget& window, const std::string& word) {
    // Matches the command word stored in the action's data, not its caption, and takes the first
    // hit among all nested children.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->data().toString() == QString::fromStdString(word)) return action;
    return nullptr;
}

}  // namespace

// Looked up already here, so a wrong word fails where it is queued and the later trigger() does
// not meet a null entry.
ProgramSession& ProgramSession::clickMenu(const std::string& word) {
    if (!menuEntryOf(window(), word)) fail("no menu entry runs " + word);
    m_prompts.push_back({word, std::nullopt, false, true, std::nullopt});
    return *this;
}

ProgramSession& ProgramSession::answerBox(ui::Answer answer) {
    m_boxes.queueAnswer(answer);
    return *this;
}

ProgramSession& ProgramSession::chooseFile(const std::filesystem::path& file) {
    m_dialogs.queueFile(file.string());
    return *this;
}

// For dialogs whose chosen file type matters: the answer carries the filter's index as well as the
// file.
ProgramSession& ProgramSession::chooseFile(const std::filesystem::path& file, int filterIndex) {
    ui::FileDialogAnswer answer;
    answer.accepted = true;
    answer.files = {file.string()};
    answer.filterIndex = filterIndex;
    m_dialogs.queueAnswer(std::move(answer));
    return *this;
}

ProgramSession& ProgramSession::cancelFile() {
    m_dialogs.queueCancel();
    return *this;
}

// Drivers are used in the order queued, one for each wizard shown during the step.
ProgramSession& ProgramSession::wizard(WizardDriver driver) {
    m_wizards.push_back(std::move(driver));
    return *this;
}

// Scripts are used in the order queued, one for each modal dialog. A dialog without one is closed
// as if cancelled, and so is one its script leaves open.
ProgramSession& ProgramSession::dialog(std::function<void(QWidget&)> script) {
    m_dialogScripts.push_back(std::move(script));
    return *this;
}

// Called by the timer of act(), also from inside a dialog's own loop. The first poll that sees a
// dialog runs its script and then tries the close box; a later poll that finds the same dialog
// still open presses Escape.
void ProgramSession::answerModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        m_answeredDialog = nullptr;   // a form shown again is a new dialog to answer
        return;
    }
    if (modal == m_answeredDialog) {
        // Its script and its close box left it open: the user presses Escape.
        note("   dialog \"" + modal->windowTitle().toStdString() + "\" still open: Escape");
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        else modal->close();
        return;
    }
    // Remembered before the script runs, so act() no longer counts idle time as waiting for an
    // answer.
    m_answeredDialog = modal;
    note("   dialog \"" + modal->windowTitle().toStdString() + "\"");
    if (modal->windowTitle() == "Unexpected Error") {
        // What failed and where, so a failing seed names its fault.
        for (const QLabel* label : modal->findChildren<QLabel*>())
            if (!label->text().isEmpty()) note("      " + label->text().toStdString());
    }
    if (!m_dialogScripts.empty()) {
        const auto script = std::move(m_dialogScripts.front());
        m_dialogScripts.pop_front();
        script(*modal);
    }
    // Asked again because the script may have closed the dialog itself, for instance by its OK
    // button.
    if (QApplication::activeModalWidget() == modal) modal->close();   // the close box: a cancel
}

void ProgramSession::answerNextPrompt() {
    // Each answer once the event loop turns, as a user's would come; one left waiting by
    // the answer before it (refused, or a click on nothing) goes on to the next.
    QTimer::singleShot(0, m_context.get(), [this] {
        cad::CadInput& input = window().cadForm()->cadControl().input();
        if (!input.isWaiting()) return;
        // Compared after the answer. If the count rose from 4 to 5, the new request has already
        // scheduled its own answer; if it is still 4 and the input waits, the next answer is
        // scheduled here. Scheduling in both cases would use up two answers for one prompt.
        const int before = m_requests;
        // With no answers left the command is cancelled, or it would wait until the watchdog ended
        // the process.
        if (m_prompts.empty()) {
            ParseCommands::runCommand("CANCEL", "", false);
            return;
        }
        const PromptAnswer answer = m_prompts.front();
        // Removed before it is acted on, since answering can run program code that asks again.
        m_prompts.pop_front();
        if (answer.menu) {
            menuEntryOf(window(), answer.text)->trigger();
        } else if (answer.keys) {
            QTest::keyClicks(&view(), QString::fromStdString(answer.text));
            if (answer.afterPaste) {
                QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
                QTest::keyClicks(&view(), QString::fromStdString(*answer.afterPaste));
            }
            QTest::keyClick(&view(), Qt::Key_Return);
        } else if (answer.click) {
            // A mouse click lands on a whole pixel, so the program gets a point up to half a pixel
            // from the one asked for. Use type() where the exact coordinates matter.
            const QPoint pixel = view().toPixel(*answer.click).toPoint();
            if (view().viewport()->rect().contains(pixel)) QTest::mouseClick(view().viewport(), Qt::LeftButton, {}, pixel);
            else input.answer(QString::fromStdString(answer.text));   // off the screen: typed instead
        } else {
            input.answer(QString::fromStdString(answer.text));
        }
        if (m_requests == before && input.isWaiting()) answerNextPrompt();
    });
}

void ProgramSession::run(const std::string& word) {
    act(word, [&] { ParseCommands::runCommand(word, "", false); });
}

// One user step from start to verdict. Answers must be queued before the call, because those left
// over are cleared at its end and do not reach the next step.
void ProgramSession::act(const std::string& description, const std::function<void()>& body) {
    const std::string step = std::to_string(++m_steps) + ": " + description;
    // Noted before the body runs, so that the log names the step that hung or threw.
    note(step);
    m_watchdog.arm(stepLimit());
    // A modal dialog runs its own loop: it is answered from there.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, m_context.get(), [this] { answerModalDialog(); });
    m_answeredDialog = nullptr;
    modalWatch.start(5);
    // The loop idle with a dialog shown and not yet answered waits for the poll, as a user
    // would take time to react: not the program's time.
    std::optional<HarnessWork> awaitingAnswer;
    const QObject idleWatch;   // ends the two connections below with the step, however it ends
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher signals just before it sleeps and again when it wakes. The time between is
    // set aside only while a dialog the poll has not yet handled is open; the test of
    // awaitingAnswer keeps one wait from being started twice.
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &idleWatch, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_answeredDialog && !awaitingAnswer) awaitingAnswer.emplace();
    });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &idleWatch, [&] { awaitingAnswer.reset(); });
    try {
        body();
        // Done inside the try block and under the watchdog, so an error in queued work or in
        // painting is charged to this step.
        QApplication::processEvents();   // the queued work the step left
        if (m_app->fMainForm) view().viewport()->repaint();   // as the screen would show it
    } catch (const ProgramEnded&) {
        m_ended = true;
    } catch (const std::exception& e) {
        // fail() leaves by an exception, so the deadline must be cleared first; otherwise it would
        // end the process during later, unrelated work.
        m_watchdog.disarm();
        fail(step + " threw: " + e.what());
    }
    m_watchdog.disarm();
    modalWatch.stop();
    awaitingAnswer.reset();
    // Lives to the end of the function and so covers the clearing and the checks, which are the
    // harness's work and not the program's.
    const HarnessWork checking;
    // What was queued for the step and not asked for goes with it.
    m_dialogScripts.clear();
    m_prompts.clear();
    m_wizards.clear();
    m_boxes.dropUnusedAnswers();
    m_dialogs.dropUnusedAnswers();
    check(step);
}

void ProgramSession::note(const std::string& line) { m_watchdog.note(line); }

// Does not return. Callers rely on that and go on without a test of their own, and the log is
// copied into the message so it survives the session.
void ProgramSession::fail(const std::string& what) const {
    throw SessionFailure(what + "\nSteps:\n" + log());
}

// m_boxesSeen carries over between steps: with 3 boxes shown and 1 seen, only the last two are
// looked at. Boxes come before the end flag, so an error's text is reported rather than the bare
// end that may follow it. The document is touched only after both.
void ProgramSession::check(const std::string& step) {
    for (; m_boxesSeen < m_boxes.shown().size(); ++m_boxesSeen) {
        const ui::MessageBoxRequest& box = m_boxes.shown()[m_boxesSeen];
        note("   box \"" + box.title + "\": " + box.text.substr(0, 120));
        if (box.title == "Application Error") fail(step + ": unexpected error: " + box.text);
    }
    if (m_ended) fail(step + ": the program ended");
    if (m_app->fMainForm) {
        const cad::Document& doc = document();
        note("   " + std::to_string(doc.modelSpace().count()) + " entities" + (design() ? ", a design" : "") +
             (doc.canUndo() ? ", undo" : "") + (doc.canRedo() ? ", redo" : "") + (doc.isModified() ? ", modified" : ""));
    }
    checkComponentsTree();
    checkPropertiesPane();
}

void ProgramSession::checkPropertiesPane() const {
    auto* pane = dynamic_cast<frmProperties*>(m_app->fPropertiesForm);
    // A pane that is absent or has no grid has nothing to check.
    if (!pane || !pane->EntityProperties()) return;
    // Grips show only on what is selected.
    const cad::SelectionSet& selection = document().selectionSet("Grip_SET");
    document().modelSpace().forEachShowingGrips([&](const cad::Entity& e) {
        if (!selection.contains(e)) fail("entity " + e.handle().text() + " shows grips but is not selected");
    });
    // Rows with nothing selected would be the properties of entities no longer selected, or gone.
    const bool selected = selection.count() > 0;
    // Checked in one direction only: a selection without rows is accepted.
    if (!selected && pane->EntityProperties()->rowCountTotal() > 0)
        fail("the properties pane shows " + std::to_string(pane->EntityProperties()->rowCountTotal()) +
             " rows with nothing selected");
}

void ProgramSession::checkComponentsTree() const {
    auto* shown = dynamic_cast<frmComponents*>(m_app->fComponentsForm);
    if (!shown) return;
    // The tree as it stands against one built now from the design: a node standing for a
    // component the design no longer holds would be edited after it is gone.
    frmComponents fresh;
    // Filled the same way as the program's own form but not shown, so its nodes follow from the
    // design alone.
    fresh.Form_Load();
    fresh.updateForm(m_app->current_drawing().get());
    QTreeWidgetItemIterator a(shown->tree()), b(fresh.tree());
    // Both trees are walked in the same order. The target is compared as well as the text, so a
    // node with the right name that stands for a different component is found.
    for (; *a && *b; ++a, ++b) {
        if ((*a)->text(0) != (*b)->text(0) || shown->nodeTarget(*a) != fresh.nodeTarget(*b))
            fail("the components tree shows \"" + (*a)->text(0).toStdString() + "\" where the design has \"" +
                 (*b)->text(0).toStdString() + "\"");
    }
    // The loop stops at the shorter tree: with 5 nodes against 4 it ends after the fourth, and the
    // fifth is caught here.
    if (*a || *b) fail("the components tree has other nodes than the design");
}

// The start must be the state at which the undo history was empty, since UNDO runs until nothing
// is left. The steps taken back are counted and redone in the same number, and the end state is
// recorded before the first UNDO. Each direction is a single step with a single time limit,
// however long the history.
void ProgramSession::walkHistory(const Snapshot& start) {
    cad::Document& doc = document();
    const Snapshot end = snapshot();
    int steps = 0;
    act("UNDO to the start", [&] {
        for (; doc.canUndo(); ++steps) ParseCommands::runCommand("UNDO", "", false);
    });
    if (const Snapshot now = snapshot(); now != start) fail("UNDO to the start differs from the start: " + now.differenceFrom(start));
    act("REDO " + std::to_string(steps) + " steps", [&] {
        for (int i = 0; i < steps; ++i) ParseCommands::runCommand("REDO", "", false);
    });
    if (const Snapshot now = snapshot(); now != end) fail("REDO to where it was differs: " + now.differenceFrom(end));
}

// Entities are recorded by handle and kind, not by geometry. Parameters and the held form stay
// empty where the drawing stores none or no design is open.
Snapshot ProgramSession::snapshot() const {
    Snapshot s;
    std::vector<std::pair<std::uint64_t, std::string>> entities;
    document().modelSpace().forEach([&](const cad::Entity& e) {
        entities.emplace_back(e.handle().value(), e.handle().text() + " " + cad::typeName(e.kind()));
    });
    // Sorted by the numeric handle, so the order in the model space makes no difference. As text,
    // "10" would come before "9".
    std::sort(entities.begin(), entities.end());
    for (auto& [value, text] : entities) s.entities.push_back(std::move(text));
    XData parameters;
    if (parameters.loadVTLParameters(document())) s.parameters = parameters.entries();
    if (drawing* d = design()) s.held = d->storedForm().entries();
    return s;
}

// This and the accessors for the window and the view need the main window to exist.
cad::Document& ProgramSession::document() const { return window().cadForm()->activeDocument(); }
// Borrowed, not owned, and null while there is no design. A step may replace it, so ask again
// after each one.
drawing* ProgramSession::design() const { return m_app->current_drawing().get(); }
frmMain& ProgramSession::window() const { return *m_app->fMainForm; }
cad::CadView& ProgramSession::view() const { return *window().cadForm()->CAD(); }

// A real click on the button, so the wizard's own checks run. If they refuse, the wizard stays
// open and the hook set in the constructor cancels it.
void ProgramSession::finishWithDefaults(AirplaneSizingWizard& w) { QTest::mouseClick(w.FinishButton, Qt::LeftButton); }
void ProgramSession::cancelWizard(AirplaneSizingWizard& w) { QTest::mouseClick(w.CancelButton, Qt::LeftButton); }

// Each script gets a new program, torn down before the failure is reported. The failure is not
// fatal to the test, so a loop over several sessions goes on with the next one. Exceptions of
// other types pass through to the test framework.
void runSession(const char* name, const std::function<void(ProgramSession&)>& script) {
    try {
        ProgramSession s;
        script(s);
    } catch (const SessionFailure& f) {
        ADD_FAILURE() << name << ": " << f.what();
    }
}

}  // namespace session
