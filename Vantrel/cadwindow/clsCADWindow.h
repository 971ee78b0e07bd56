#pragma once
// The event sink of the main window's CAD control. Every key, prompt, job end,
// mouse action and paint of that control reaches it: keys become edits of the
// command line, command words or answers to the running command's prompt;
// clicks move grips, toggle entities in the selection or start a window
// selection; the wheel zooms about the cursor; each paint gets the overlay.
//
// A grip move asks for its point inside the mouse handler, so the handlers run
// nested in one another; IsOnMoveGrip and pline_point_move tell a nested event
// what is going on.

#include "cad/model/Geometry.h"
#include "mainwindow/frmMain.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cad {
class CadControl;
struct CadKey;
class Entity;
class Render;
class SelectionSet;
}  // namespace cad

class clsCADWindow : public QObject, public ICadWindow {
    Q_OBJECT

public:
    explicit clsCADWindow(QObject* parent = nullptr);
    ~clsCADWindow() override;

    /// Binds the sink to the control and the main window whose bars it uses.
    void initialize(cad::CadControl* cad_in, frmMain* tb_in);
    /// The window of the main window that holds the drawing form.
    void setForm(QWidget* frm);
    /// Lets go of the control: no more of its events arrive.
    void terminate() override;
    /// True while a text is typed: Space types a blank instead of ending the entry.
    void wantSpaces(bool yesno) override;
    bool pasteIntoAnswer() override;
    /// True: pick size 0 while a selection window is dragged; false puts the saved size back.
    void setSelectCursor(bool onflag);

    bool isOnMoveGrip() const { return IsOnMoveGrip; }
    bool pointMoveActive() const { return pline_point_move; }
    /// The lines of the vertex band on screen now: from the moved vertex's neighbours to the cursor.
    std::vector<std::pair<cad::Point, cad::Point>> bandLines() const;

    std::string memberDump() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CAD_KeyDown(cad::CadKey& key);
    void CAD_KeyUp(cad::CadKey& key);
    void CAD_AfterOpenDocument();
    void CAD_SizeWindow();
    void CAD_JobPrompt(int JobID, const QString& ExtraParam);
    void CAD_JobEnd(int JobID);
    void CAD_JobError(int JobID, int StatusCode, const QString& words);
    /// A command's words on an answer it refused, before it asks again.
    void CAD_JobNote(int JobID, const QString& text);
    void CAD_CoordMouseMove(cad::Point at);
    void CAD_MouseDown(int Button, cad::Point at);
    void CAD_MouseWheel(int Delta, cad::Point at, bool& Cancel);
    void CAD_Draw(cad::Render& Render);

    void cancelCommand();
    void applyOrtho(cad::Point& curr_pt) const;
    /// Takes the band off the screen, then shows it at new_pos while a vertex moves.
    void drawDoubleRubberBand(const std::optional<cad::Point>& new_pos);
    void moveGrip(cad::SelectionSet& GripSelSet, cad::Entity& ent, int idx);
    void pick(cad::SelectionSet& GripSelSet, cad::Point curr_pt);
    void windowSelection(cad::SelectionSet& GripSelSet, cad::Point curr_pt);
    /// Whether the typed entry is a command word that ends the open selection window to run.
    bool wordEndsWindow();
    void refreshProperties(cad::SelectionSet& set);
    void showPopupMenu();

    QPointer<cad::CadControl> CAD;
    QPointer<QWidget> myform;
    QPointer<frmMain> tb;
    bool IsOnMoveGrip = false;
    std::int16_t cursor_pick_size = 0;
    bool want_spaces = false;
    bool pline_point_move = false;
    bool plpm_clear_old = false;
    cad::Point plpm_old;
    cad::Point plpm_ref1;
    bool plpm_ref1_on = false;
    cad::Point plpm_ref2;
    bool plpm_ref2_on = false;
    cad::Point plpm_ref_pt;
    std::vector<QMetaObject::Connection> m_connections;
    // The running commands when the button went down, before the control's own
    // handler could end the command the click answers.
    int m_commandsAtPress = 0;
    // A click in empty space opened a selection window, which shows no prompt; a command
    // word typed meanwhile is meant as a command and runs once the window has given way.
    bool m_windowOpen = false;
    QString m_wordAfterWindow;
};
