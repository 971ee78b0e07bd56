#pragma once
// The main window: menu bar, the nine toolbars, the three dock windows around
// the drawing window, and the status bar. Every tool is one QAction wherever
// it stands, named by its tool name; a click hands the tool's command word to
// whoever listens to commandClick (the start-up connects the dispatcher).

#include "mainwindow/MRUFileList.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QToolBar;
class frmCAD;

/// What the commands and the main window ask of the drawing window's event sink.
class ICadWindow {
public:
    virtual ~ICadWindow() = default;
    /// True while a text is typed: Space types a blank instead of ending the entry.
    virtual void wantSpaces(bool yesno) = 0;
    /// Lets go of the drawing's control; the main window's unload calls it.
    virtual void terminate() = 0;
    /// At a prompt that asks for a text, the clipboard's text typed into the answer; false elsewhere.
    virtual bool pasteIntoAnswer() = 0;
};

class frmMain : public QMainWindow {
    Q_OBJECT

public:
    static constexpr const char* kLayoutVersion = "200407";

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    /// Placement and layout from the settings, the drawing window and the
    /// forms of the dock windows, handed to the application object.
    void Form_Load();

    /// What another subsystem adds while the window loads, installed by the
    /// start-up's wiring under a name (installing a name again replaces it).
    /// Forms steps put the dock windows' forms in place and into the
    /// application object; then setForms runs, then the after-forms steps.
    enum class LoadPhase { Forms, AfterForms };
    using LoadStep = std::function<void(frmMain&)>;
    static void setLoadStep(LoadPhase phase, const std::string& name, LoadStep step);
    /// Puts form into the dock window of that key in place of what it held.
    void setDockForm(const std::string& key, QWidget* form);

    // ---- tools, bars and dock windows by name (null when the layout lacks it)
    QAction* tool(const std::string& name) const;
    QToolBar* commandBar(const std::string& name) const;
    QMenu* popupBar(const std::string& name) const;
    QDockWidget* dockWindow(const std::string& key) const;
    QLabel* statusPanel(const std::string& key) const;
    frmCAD* cadForm() const { return m_cadForm; }
    /// The drawing window's key handler, once the start-up has made it.
    ICadWindow* cad_window = nullptr;

    // ---- view state and commands of the window
    void updateFileName();
    void setMenuCheckbox(const std::string& menu_btn, bool tf);
    void setCheckbox(const std::string& tbar, const std::string& menu_btn);
    void toggleToolbar(const std::string& toolbarname);
    void toggleDockWindow(const std::string& dockwinname);
    void showDockWindow(const std::string& dockwinname);
    void toggleStatusBar();
    void updateViewCheckboxes();
    static std::string findCheckboxName(const std::string& toolbarname);
    /// The path becomes the newest recent file (kept at once); an empty one is ignored.
    void addMRUFilename(const std::string& Name);
    const MRUFileList& recentFiles() const { return m_mru; }
    /// A status-bar indicator greys out when off; it still takes clicks.
    void setIndicator(const std::string& key, bool on);

    /// Asked when the user closes the window (not while the program shuts down):
    /// false keeps it open. The start-up sets the save question here.
    void setCloseQuestion(std::function<bool()> ask) { m_closeQuestion = std::move(ask); }

    /// What a click on the tool sends (empty command: nothing).
    void toolbars_CommandClick(QAction* Command);
    void MainStatusBar_PanelClick(QLabel* Panel);

    // ---- the keyboard belongs to the drawing, whose keys go to the command line
    void focusDrawing();
    /// Focuses the drawing and gives it the key, which is then accepted: the one way a widget
    /// hands a key it has no use for to the command line. False when there is no drawing or
    /// the key is on its way back from it.
    bool passKeyToDrawing(QKeyEvent* event);

Q_SIGNALS:
    void commandClick(const QString& cmd, const QString& arg);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTools();
    void buildBars();
    void buildDockWindows();
    /// The width a row of tabs needs to show each of these dock windows' captions whole.
    int wholeTabsWidth(const std::vector<QDockWidget*>& tabbed) const;
    void buildStatusBar();
    void loadPlacement();
    void loadLayout();
    void Form_Unload();
    void refreshMRUList();
    /// The main drawing's CAD view; null before the CAD window is set up.
    QWidget* drawingWidget() const;
    /// Passes a key that came up unused to arrivedAt from outside the drawing; true when passed.
    bool passUnusedKey(const QWidget* arrivedAt, QKeyEvent* event);

    std::map<std::string, QAction*> m_tools;
    std::map<std::string, QMenu*> m_popups;
    std::map<std::string, QToolBar*> m_toolbars;
    std::map<std::string, QDockWidget*> m_docks;
    std::map<std::string, QLabel*> m_panels;
    std::vector<QAction*> m_mruEntries;
    MRUFileList m_mru;
    frmCAD* m_cadForm = nullptr;
    bool m_unloaded = false;
    bool m_passingKey = false;
    std::function<bool()> m_closeQuestion;
};
