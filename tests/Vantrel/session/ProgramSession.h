#pragma once
// The real program, started headless as its main starts it (wiring, main window, drawing
// window, docks, dispatcher, data folders, a settings folder of its own), driven one command
// word at a time. What the words ask is answered from scripts queued before them: typed
// prompts and clicks, message boxes, file dialogs and the new-airplane wizard; a prompt left
// without an answer is cancelled, as a user gives up. Each step runs under a watchdog and is
// checked afterwards; a failure throws SessionFailure with every step so far.

#include "TempConfigHome.h"
#include "TempFolder.h"
#include "WithEnvironmentVariable.h"
#include "cad/model/Geometry.h"
#include "ui/FileDialogRecorder.h"
#include "ui/MessageBoxRecorder.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class AirplaneSizingWizard;
class AppClass;
class drawing;
class frmMain;
namespace cad {
class CadView;
class Document;
}

namespace session {

struct SessionFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a checkpoint compares: the model space's entities by handle and kind, and the
/// design's parameter set as the drawing stores it.
struct Snapshot {
    std::vector<std::string> entities;   // "handle kind", in handle order
    std::vector<std::string> parameters;
    /// What the design in memory would store now: a reading that gives back other values than
    /// those stored (an UNDO, a REDO) shows here, where the stored parameters agree.
    std::vector<std::string> held;
    bool operator==(const Snapshot&) const = default;
    /// The first difference from other, for a failure's text.
    std::string differenceFrom(const Snapshot& other) const;
};

/// Keeps the step log, and ends the process with it when a step runs past its limit: a
/// hang fails the test with what led to it instead of holding the whole suite.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();
    void note(const std::string& line);
    std::string log() const;
    void arm(double seconds);
    void disarm();

private:
    void watch();
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::string m_log;
    bool m_stop = false;
    std::thread m_thread;
};

class ProgramSession {
public:
    using WizardDriver = std::function<void(AirplaneSizingWizard&)>;

    /// How the program starts besides its command line.
    struct Start {
        std::string commandLine;              ///< the drawing its command line names, if any
        std::filesystem::path settings;       ///< an earlier run's settings folder (the same user); empty: its own
        std::vector<ui::Answer> boxes;        ///< answers to the start's message boxes, in order
        std::filesystem::path airfoils;       ///< the airfoil folder it reads; empty: the one beside it
    };
    /// Starts the program; commandLine: the drawing its command line names, if any.
    explicit ProgramSession(const std::string& commandLine = {});
    explicit ProgramSession(const Start& start);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Answers for the next word, in the order it asks.
    ProgramSession& type(const std::string& text);
    ProgramSession& click(cad::Point at);
    /// Typed on the keyboard into the drawing, then Enter: what the drawing window makes of it.
    ProgramSession& typeKeys(const std::string& text);
    /// The same with ctrl+v pressed between before and after.
    ProgramSession& typeKeysPasting(const std::string& before, const std::string& after);
    /// The menu or toolbar entry of a command word clicked while the prompt waits, as a user
    /// leaves a pick for another command.
    ProgramSession& clickMenu(const std::string& word);
    ProgramSession& answerBox(ui::Answer answer);
    ProgramSession& chooseFile(const std::filesystem::path& file);
    /// The file, with the dialog's filter of that 0-based index left selected.
    ProgramSession& chooseFile(const std::filesystem::path& file, int filterIndex);
    ProgramSession& cancelFile();
    ProgramSession& wizard(WizardDriver driver);
    /// A script for the next modal dialog; one without a script is closed by its close box.
    ProgramSession& dialog(std::function<void(QWidget&)> script);

    /// Runs a command word as the menu does, then checks the program.
    void run(const std::string& word);
    /// Runs any other action of the user (a click, a key) as one step, then checks.
    void act(const std::string& description, const std::function<void()>& body);

    /// Undoes to the start of the history and checks it gives start, then redoes as many
    /// steps and checks the drawing is as it was.
    void walkHistory(const Snapshot& start);

    Snapshot snapshot() const;
    cad::Document& document() const;
    drawing* design() const;
    frmMain& window() const;
    cad::CadView& view() const;
    const std::filesystem::path& folder() const { return m_files.path(); }
    const std::vector<ui::MessageBoxRequest>& boxes() const { return m_boxes.shown(); }
    const std::vector<ui::FileDialogRequest>& fileDialogs() const { return m_dialogs.shown(); }
    std::string log() const { return m_watchdog.log(); }
    /// Steps between a failure and what is checked, so a failure says what it saw.
    [[noreturn]] void fail(const std::string& what) const;
    /// The new-airplane wizard finished with its defaults.
    static void finishWithDefaults(AirplaneSizingWizard& w);
    static void cancelWizard(AirplaneSizingWizard& w);

    /// Seconds a step may take before the watchdog ends the process.
    static double stepLimit();

private:
    struct PromptAnswer {
        std::string text;                 // typed, when no click
        std::optional<cad::Point> click;
        bool keys = false;                // text typed on the keyboard
        bool menu = false;                // a command word clicked in the menu
        std::optional<std::string> afterPaste;   // keys typed after ctrl+v
    };
    void answerNextPrompt();
    void answerModalDialog();
    void check(const std::string& step);
    void checkComponentsTree() const;
    void checkPropertiesPane() const;
    void note(const std::string& line);

    // First: the wiring installs the program's own message boxes and file dialogs, which
    // the recorders below then stand in for.
    struct Wiring {
        Wiring();
    } m_wiring;
    testing_support::TempConfigHome m_settings;
    std::optional<testing_support::WithEnvironmentVariable> m_earlierSettings;   // over m_settings
    testing_support::TempFolder m_files;
    testing_support::WithEnvironmentVariable m_tmpdir;
    testing_support::WithEnvironmentVariable m_cacheHome;   // the regression tests' files
    testing_support::WithEnvironmentVariable m_dataHome;    // recovery copies of a session that ends
    ui::MessageBoxRecorder m_boxes;
    ui::FileDialogRecorder m_dialogs;
    // Over the recorder: the drawing repaints behind each file dialog, the cursor over it,
    // as it does on the screen.
    struct CanvasBehindDialogs final : ui::FileDialogService {
        explicit CanvasBehindDialogs(ProgramSession& s);
        ~CanvasBehindDialogs() override;
        ui::FileDialogAnswer show(const ui::FileDialogRequest& request) override;
        ProgramSession& session;
        ui::FileDialogService& answers;
    } m_canvasBehindDialogs{*this};
    std::unique_ptr<AppClass> m_app;
    std::deque<PromptAnswer> m_prompts;
    std::deque<WizardDriver> m_wizards;
    std::deque<std::function<void(QWidget&)>> m_dialogScripts;
    QPointer<QWidget> m_answeredDialog;
    std::size_t m_boxesSeen = 0;
    int m_requests = 0;
    int m_steps = 0;
    bool m_ended = false;
    Watchdog m_watchdog;
    std::unique_ptr<QObject> m_context;
};

/// Runs the script in a fresh session; a failure names the script and its steps.
void runSession(const char* name, const std::function<void(ProgramSession&)>& script);

}  // namespace session
