#include "cadwindow/clsCADWindow.h"

#include "cad/commands/CadControl.h"
#include "cad/input/JobCodes.h"
#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "cad/model/SelectionSet.h"
#include "cad/geom/Snap.h"
#include "cad/view/Render.h"
#include "cadwindow/JobEvents.h"
#include "cadwindow/ViewOverlay.h"
#include "commands/CommandFramework.h"
#include "commands/ParseCommands.h"
#include "commands/frmCommand.h"
#include "core/errors/ErrorCapture.h"
#include "core/text/NumberText.h"
#include "core/text/PropertyTexts.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/frmMain.h"
#include "progress/Stopping.h"
#include "progress/WorkProgress.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

frmCommand* commandLine() { return theApp ? theApp->fCommandForm : nullptr; }

// What a key types: its text, unless that is a control character (function
// keys, Delete, Tab and the like type nothing).
QString typedText(const cad::CadKey& key) {
    for (QChar c : key.text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
    return key.text;
}

// Ctrl and Alt keys are the control's, except a character typed with AltGr,
// which arrives with both held.
bool leftToControl(const cad::CadKey& key) {
    if ((key.shift & (kCtrl | kAlt)) == 0) return false;
    return (key.shift & (kCtrl | kAlt)) != (kCtrl | kAlt) || typedText(key).isEmpty();
}

// A step of the mouse handler: a failure skips the step, unreported, and the next one runs.
template <class Step>
void quietly(Step&& step) {
    try {
        step();
    } catch (...) {
    }
}

std::array<double, 3> xyz(cad::Point p) { return {p.x, p.y, p.z}; }

bool samePlace(cad::Point a, cad::Point b) {
    const double tolerance = 1e-9 * std::max({1.0, std::abs(a.x), std::abs(a.y)});
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

/// The other selected entities with a grip at at, each with the indexes of those grips;
/// entities on locked layers keep theirs.
std::vector<std::pair<cad::Entity*, std::vector<int>>> gripsSharing(const cad::SelectionSet& set, const cad::Entity& moved,
                                                                    cad::Point at) {
    std::vector<std::pair<cad::Entity*, std::vector<int>>> sharing;
    const cad::Document* doc = moved.document();
    for (cad::Entity* e : set.entities()) {
        if (e == &moved || !e->gripsShown()) continue;
        const cad::Layer* layer = doc ? doc->layers().find(e->layer()) : nullptr;
        if (layer && layer->locked != 0) continue;
        std::vector<int> indexes;
        const std::vector<cad::Point> grips = cad::gripPoints(*e);
        for (int i = 0; i < static_cast<int>(grips.size()); ++i)
            if (samePlace(grips[i], at)) indexes.push_back(i);
        if (!indexes.empty()) sharing.emplace_back(e, std::move(indexes));
    }
    return sharing;
}

}  // namespace

clsCADWindow::clsCADWindow(QObject* parent) : QObject(parent) { setObjectName("cad_window"); }

clsCADWindow::~clsCADWindow() { terminate(); }

void clsCADWindow::initialize(cad::CadControl* cad_in, frmMain* tb_in) {
    terminate();
    CAD = cad_in;
    tb = tb_in;
    if (!CAD) return;
    cad::CadInput& input = CAD->input();
    cad::CadView& view = CAD->view();
    view.setScrollBars(0);
    IsOnMoveGrip = false;
    cursor_pick_size = static_cast<std::int16_t>(input.pickSize());
    want_spaces = false;
    m_connections = {
        connect(&input, &cad::CadInput::keyDown, this, &clsCADWindow::CAD_KeyDown),
        connect(&input, &cad::CadInput::keyUp, this, &clsCADWindow::CAD_KeyUp),
        connect(&input, &cad::CadInput::sizeWindow, this, &clsCADWindow::CAD_SizeWindow),
        connect(&input, &cad::CadInput::jobPrompt, this, &clsCADWindow::CAD_JobPrompt),
        connect(&input, &cad::CadInput::jobEnd, this, &clsCADWindow::CAD_JobEnd),
        connect(&input, &cad::CadInput::jobError, this, &clsCADWindow::CAD_JobError),
        connect(&input, &cad::CadInput::jobNote, this, &clsCADWindow::CAD_JobNote),
        connect(CAD, &cad::CadControl::afterOpenDocument, this, &clsCADWindow::CAD_AfterOpenDocument),
        connect(&view, &cad::CadView::coordMouseMove, this, &clsCADWindow::CAD_CoordMouseMove),
        connect(&view, &cad::CadView::mouseDown, this, &clsCADWindow::CAD_MouseDown),
        connect(&view, &cad::CadView::mouseWheel, this, &clsCADWindow::CAD_MouseWheel),
        connect(&view, &cad::CadView::drawn, this, &clsCADWindow::CAD_Draw),
    };
    view.viewport()->installEventFilter(this);
}

bool clsCADWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && CAD && watched == CAD->view().viewport())
        m_commandsAtPress = CAD->runningCommands();
    return QObject::eventFilter(watched, event);
}

void clsCADWindow::setForm(QWidget* frm) { myform = frm; }

void clsCADWindow::terminate() {
    if (CAD) CAD->view().viewport()->removeEventFilter(this);
    for (const QMetaObject::Connection& c : m_connections) disconnect(c);
    m_connections.clear();
    CAD = nullptr;
    tb = nullptr;
}

void clsCADWindow::wantSpaces(bool yesno) { want_spaces = yesno; }

bool clsCADWindow::pasteIntoAnswer() {
    frmCommand* cmd = commandLine();
    if (!CAD || !cmd || !CAD->input().asksForText()) return false;
    // The answer is one line: a copied paragraph comes as one, without the control characters it holds.
    QString text;
    for (const QChar c : QGuiApplication::clipboard()->text())
        if (c == u'\n' || c == u'\t') text += u' ';
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) text += c;
    cmd->addChar(text);
    return true;
}

void clsCADWindow::setSelectCursor(bool onflag) {
    if (!CAD) return;
    guarded(Procedure("clsCADWindow.setSelectCursor").parameters([&](VariableDump& d) { d.add("onflag", onflag); }),
            *this, [&] {
                if (onflag) {
                    cursor_pick_size = static_cast<std::int16_t>(CAD->input().pickSize());
                    CAD->input().setPickSize(0);
                } else {
                    CAD->input().setPickSize(cursor_pick_size);
                }
            });
}

// ---- keys

void clsCADWindow::CAD_KeyDown(cad::CadKey& key) {
    guarded("clsCADWindow.CAD_KeyDown", *this, [&] {
        if (leftToControl(key)) return;
        frmCommand* cmd = commandLine();
        switch (key.keyCode) {
        case 27:
        case 3:
            if (pline_point_move) {
                pline_point_move = false;
                drawDoubleRubberBand(std::nullopt);
            }
            cancelCommand();
            key.keyCode = 0;
            break;
        case 37: ParseCommands::runCommand("PANLEFT", "", false); key.keyCode = 0; break;
        case 39: ParseCommands::runCommand("PANRIGHT", "", false); key.keyCode = 0; break;
        case 38: ParseCommands::runCommand("PANUP", "", false); key.keyCode = 0; break;
        case 40: ParseCommands::runCommand("PANDOWN", "", false); key.keyCode = 0; break;
        case 8:
            if (cmd) cmd->deleteChar();
            key.keyCode = 0;
            break;
        case 13:
        case 32:
        case 108:
            if (key.keyCode == 32 && want_spaces) {
                if (cmd) cmd->addChar(QStringLiteral(" "));
                break;
            }
            if (wordEndsWindow()) {
                key.keyCode = 0;
                break;
            }
            ParseCommands::endOfEntry();
            break;
        default:
            if (cmd) cmd->addChar(typedText(key));
            break;
        }
    });
}

void clsCADWindow::CAD_KeyUp(cad::CadKey& key) {
    guarded("clsCADWindow.CAD_KeyUp", *this, [&] {
        if (key.shift & (kCtrl | kAlt)) return;
        // Held down, Delete repeats its release; only the real one acts.
        if (key.keyCode != 46 || key.autoRepeat) return;
        if (Actions::commandActive()) cancelCommand();
        else ParseCommands::runAction("DELETE");
    });
}

bool clsCADWindow::wordEndsWindow() {
    frmCommand* cmd = commandLine();
    if (!m_windowOpen || !cmd || !CAD) return false;
    const QString word = cmd->getCurrentCommand().toUpper();
    if (!ParseCommands::isCommandWord(word.toStdString())) return false;
    m_wordAfterWindow = word;
    CAD->cancelCommand();
    return true;
}

void clsCADWindow::cancelCommand() {
    // The CANCEL word's procedure, which also empties the selection when nothing runs;
    // until the command line gives it, the running command at least ends.
    if (!ParseCommands::runAction("CANCEL") && CAD) CAD->cancelCommand();
}

void clsCADWindow::CAD_AfterOpenDocument() {
    guarded("clsCADWindow.CAD_AfterOpenDocument", *this, [&] {
        IsOnMoveGrip = false;
        if (CAD) cursor_pick_size = static_cast<std::int16_t>(CAD->input().pickSize());
    });
}

void clsCADWindow::CAD_SizeWindow() {
    guarded("clsCADWindow.CAD_SizeWindow", *this, [&] {
        if (CAD) CAD->view().redraw();
    });
}

// ---- jobs

void clsCADWindow::CAD_JobPrompt(int, const QString& ExtraParam) {
    guarded("clsCADWindow.CAD_JobPrompt", *this, [&] {
        const QString shown = cadwindow::promptText(ExtraParam);
        if (shown.isEmpty()) return;
        if (frmCommand* cmd = commandLine()) cmd->showCADPrompt(shown);
    });
}

void clsCADWindow::CAD_JobEnd(int JobID) {
    guarded("clsCADWindow.CAD_JobEnd", *this, [&] {
        const cadwindow::JobEndAction action = cadwindow::jobEndAction(JobID);
        if (action == cadwindow::JobEndAction::Nothing) return;
        cad::SelectionSet& set = Actions::getMainSelectionSet();
        if (action == cadwindow::JobEndAction::EmptySelectionThenRefresh) set.clear();
        refreshProperties(set);
    });
}

void clsCADWindow::CAD_JobError(int, int StatusCode, const QString& words) {
    guarded("clsCADWindow.CAD_JobError", *this, [&] {
        // Cancelling with nothing left to cancel does nothing, so this never recurses.
        if (StatusCode == cad::error::Cancelled && CAD) CAD->cancelCommand();
        // A step stopped while it worked: its word says so, in one line.
        if (StatusCode == cad::error::Cancelled && progress::stopUnderWay()) return;
        // A typed answer the command could not take leaves it waiting for another.
        if (frmCommand* cmd = commandLine())
            cmd->showMessage(cadwindow::jobErrorText(StatusCode, words), CAD && CAD->input().isWaiting());
    });
}

void clsCADWindow::CAD_JobNote(int, const QString& text) {
    guarded("clsCADWindow.CAD_JobNote", *this, [&] {
        if (frmCommand* cmd = commandLine()) cmd->showMessage(text, false);
    });
}

// ---- mouse

void clsCADWindow::CAD_CoordMouseMove(cad::Point at) {
    guarded(Procedure("clsCADWindow.CAD_CoordMouseMove").parameters([&](VariableDump& d) {
                d.add("Xpos", at.x).add("Ypos", at.y);
            }),
            *this, [&] {
                if (theApp && theApp->fMainForm)
                    if (QLabel* panel = theApp->fMainForm->statusPanel("Cursor"))
                        panel->setText(QString::fromStdString(Functions::real2String(at.x) + ", " +
                                                              Functions::real2String(at.y)));
                if (!pline_point_move || !CAD || !CAD->document()) return;
                cad::Point curr_pt{at.x, at.y, 0.0};
                const cad::DrawingSettings& s = CAD->document()->settings();
                if (s.entitySnap != 0)
                    if (const auto snapped = CAD->input().snapPoint(curr_pt, plpm_ref_pt, s.entitySnap)) curr_pt = *snapped;
                if (s.orthoMode) applyOrtho(curr_pt);
                drawDoubleRubberBand(curr_pt);
            });
}

void clsCADWindow::applyOrtho(cad::Point& curr_pt) const {
    // the larger offset from the vertex's old place wins; a tie slides vertically
    curr_pt = cad::geom::applyOrtho(curr_pt, plpm_ref_pt);
}

void clsCADWindow::drawDoubleRubberBand(const std::optional<cad::Point>& new_pos) {
    // The band is state the paint hook draws; changing it repaints the view from
    // its picture, never the entities.
    plpm_clear_old = false;
    if (new_pos && pline_point_move) {
        plpm_old = *new_pos;
        plpm_clear_old = true;
    }
    if (CAD) CAD->view().viewport()->update();
}

std::vector<std::pair<cad::Point, cad::Point>> clsCADWindow::bandLines() const {
    std::vector<std::pair<cad::Point, cad::Point>> lines;
    if (!plpm_clear_old || !pline_point_move) return lines;
    if (plpm_ref1_on) lines.emplace_back(plpm_ref1, plpm_old);
    if (plpm_ref2_on) lines.emplace_back(plpm_ref2, plpm_old);
    return lines;
}

void clsCADWindow::CAD_MouseDown(int Button, cad::Point at) {
    if (!CAD) return;
    quietly([&] {
        CAD->view().setFocus(Qt::MouseFocusReason);
        // Posted work first; input that follows the click waits its turn.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    cad::SelectionSet* GripSelSet = nullptr;
    quietly([&] { GripSelSet = &Actions::getMainSelectionSet(); });
    if (!GripSelSet || !CAD) return;
    const cad::Point curr_pt{at.x, at.y, 0.0};
    if (Button == 1) {
        if (m_commandsAtPress != 0) {
            // The click belongs to the running command; its point follows the prompt.
            quietly([&] {
                if (frmCommand* cmd = commandLine())
                    cmd->AddHistory(QString::fromStdString(Functions::FormatPoint(std::span<const double>(xyz(curr_pt)))), false);
            });
            return;
        }
        if (IsOnMoveGrip) return;
        std::optional<cad::geom::GripHit> hit;
        quietly([&] { hit = CAD->input().gripAt(curr_pt); });
        if (hit && hit->entity) moveGrip(*GripSelSet, *hit->entity, hit->index);
        else pick(*GripSelSet, curr_pt);
    } else if (Button == 2) {
        if (m_commandsAtPress != 0) return;
        quietly([&] { showPopupMenu(); });
    }
}

void clsCADWindow::moveGrip(cad::SelectionSet& GripSelSet, cad::Entity& ent, int idx) {
    cad::Document* doc = CAD->document();
    const cad::Layer* layer = doc ? doc->layers().find(ent.layer()) : nullptr;
    if (!doc || (layer && layer->locked != 0)) {   // a grip on a locked layer moves nothing
        quietly([&] { refreshProperties(GripSelSet); });
        return;
    }
    const std::vector<cad::Point> grips = cad::gripPoints(ent);
    if (idx < 0 || idx >= static_cast<int>(grips.size())) return;
    auto gripAt = [&](int i) { return cad::Point{grips[i].x, grips[i].y, 0.0}; };
    const cad::Point selected_vert = gripAt(idx);
    cad::Point ref_point = selected_vert;
    const std::string type = ent.typeName();
    if (type == "CADLINE") {
        ref_point = gripAt(idx == 0 ? 1 : 0);   // the other end stays where it is
    } else if (type == "CADPOLYLINE") {
        pline_point_move = true;
        plpm_clear_old = false;
        plpm_ref1_on = idx > 0;
        if (plpm_ref1_on) plpm_ref1 = gripAt(idx - 1);
        plpm_ref2_on = idx + 1 < ent.vertexCount();
        if (plpm_ref2_on) plpm_ref2 = gripAt(idx + 1);
        plpm_ref_pt = gripAt(idx);
    }
    frmCommand* cmd = commandLine();
    quietly([&] {
        if (cmd) cmd->showCADPrompt(QStringLiteral("New Point : "));
    });
    IsOnMoveGrip = true;
    std::optional<cad::Point> new_pt;
    quietly([&] {
        if (pline_point_move) {
            // Only the sink's own band follows the cursor.
            new_pt = CAD->input().getPoint();
            if (new_pt && CAD && CAD->document() && CAD->document()->settings().orthoMode) applyOrtho(*new_pt);
        } else {
            new_pt = CAD->input().getPoint({}, ref_point);
        }
    });
    IsOnMoveGrip = false;
    pline_point_move = false;
    drawDoubleRubberBand(std::nullopt);
    if (!CAD || !CAD->document()) return;   // the control went while the point was asked for
    if (!new_pt) {
        quietly([&] {
            if (cmd) cmd->showPrompt();
        });
        quietly([&] { refreshProperties(GripSelSet); });
        return;
    }
    quietly([&] {
        if (const auto osnap_pt = CAD->input().snapPoint(*new_pt, std::nullopt, CAD->document()->settings().entitySnap))
            new_pt = *osnap_pt;
    });
    quietly([&] {
        // One step, refused whole: the ends that meet in the grip move with it, or the shape
        // would come apart.
        std::vector<std::pair<cad::Entity*, std::vector<int>>> grips{{&ent, {idx}}};
        for (auto& shared : gripsSharing(GripSelSet, ent, selected_vert)) grips.push_back(std::move(shared));
        CAD->commands().moveGrips(grips, new_pt->x - selected_vert.x, new_pt->y - selected_vert.y);
    });
    quietly([&] {
        if (cmd) cmd->showPrompt();
    });
    quietly([&] { refreshProperties(GripSelSet); });
    // What the move changed is painted while the step still says it works, as after a word.
    quietly([&] {
        if (CAD) CAD->view().paintPending();
    });
}

void clsCADWindow::pick(cad::SelectionSet& GripSelSet, cad::Point curr_pt) {
    cad::Entity* ent = nullptr;
    quietly([&] { ent = CAD->input().entityAt(curr_pt); });
    if (!ent) {
        windowSelection(GripSelSet, curr_pt);
        return;
    }
    quietly([&] {
        if (ent->gripsShown()) {
            ent->invalidate();
            if (ent->common().highlight != 0) ent->changeCommon().highlight = 0;
            ent->setGripsShown(false);
            ent->update();
            ent->invalidate();
            GripSelSet.remove(*ent);
        } else {
            ent->setGripsShown(true);
            ent->invalidate();
            GripSelSet.add(*ent);
            // The set's highlight is part of its entities' picture: turned on, the others
            // selected before show it too. Otherwise only the picked entity's area changes.
            if (!GripSelSet.highlight && GripSelSet.count() > 1) CAD->view().redraw();
            GripSelSet.highlight = true;
        }
    });
    quietly([&] { refreshProperties(GripSelSet); });
}

void clsCADWindow::windowSelection(cad::SelectionSet& GripSelSet, cad::Point curr_pt) {
    QString word;
    {
        // Its time from the window's second corner on: the drag itself waits for the user.
        const progress::Work selecting("Selecting", progress::Uncounted::ShownAfterDelay);
        setSelectCursor(true);
        bool success = false;
        m_windowOpen = true;
        quietly([&] { success = CAD->input().selectWindow(GripSelSet, curr_pt); });
        m_windowOpen = false;
        if (success && CAD) {
            quietly([&] {
                for (cad::Entity* e : GripSelSet.entities()) {
                    e->setGripsShown(true);
                    e->invalidate();
                }
                GripSelSet.highlight = true;
                CAD->view().redraw();
            });
        }
        setSelectCursor(false);
        word = std::exchange(m_wordAfterWindow, QString());
        if (word.isEmpty()) {
            quietly([&] {
                if (frmCommand* cmd = commandLine()) cmd->showPrompt();
            });
        }
        quietly([&] { refreshProperties(GripSelSet); });
    }
    // Last: the word may end the drawing, the window or the program.
    if (!word.isEmpty()) ParseCommands::runCommand(word.toStdString(), "", false);
}

void clsCADWindow::refreshProperties(cad::SelectionSet& set) {
    if (theApp && theApp->fPropertiesForm) theApp->fPropertiesForm->RefreshProps(&set);
}

void clsCADWindow::showPopupMenu() {
    if (!tb) return;
    if (QMenu* popup_menu = tb->popupBar("mnuModify")) popup_menu->exec(QCursor::pos());
}

void clsCADWindow::CAD_MouseWheel(int Delta, cad::Point, bool& Cancel) {
    guarded(Procedure("clsCADWindow.CAD_MouseWheel").parameters([&](VariableDump& d) { d.add("Delta", Delta); }),
            *this, [&] {
                if (!CAD) return;
                cad::CadView& view = CAD->view();
                // The point under the cursor, not the one the event came with.
                const cad::Point cp = view.cursorPosition();
                const double scale_factor =
                    cad::CadView::wheelZoomFactor(Delta, view.displaySettings().reverseWheelMouseZoom);
                view.zoomAbout(cp, scale_factor);
                view.redraw();
                Cancel = true;
            });
}

// ---- paint

void clsCADWindow::CAD_Draw(cad::Render& Render) {
    guarded("clsCADWindow.CAD_Draw", *this, [&] {
        const drawing* d = theApp ? theApp->current_drawing().get() : nullptr;
        if (d && theApp->isLayerVisible("REFERENCELINES")) {
            const QRect r = Render.viewRect();
            const cadwindow::VisibleArea area{Render.pixelToDrawing(QPointF(r.left(), r.top())),
                                              Render.pixelToDrawing(QPointF(r.right() + 1, r.bottom() + 1))};
            int pen = -1;
            for (const cadwindow::OverlayLine& line :
                 cadwindow::overlayLines(*d, area, theApp->ref_line_color, theApp->frame_line_color)) {
                if (line.color != pen) Render.setPen(pen = line.color);
                Render.line(line.a, line.b);
            }
        }
        // The band of a vertex move shows in every paint while the move lasts.
        const auto band = bandLines();
        if (band.empty()) return;
        Render.setPen(7);
        for (const auto& [a, b] : band) Render.line(a, b);
    });
}

std::string clsCADWindow::memberDump() const {
    return VariableDump()
        .external("CAD")
        .external("myform")
        .external("tb")
        .add("IsOnMoveGrip", IsOnMoveGrip)
        .add("cursor_pick_size", cursor_pick_size)
        .add("want_spaces", want_spaces)
        .add("pline_point_move", pline_point_move)
        .add("plpm_clear_old", plpm_clear_old)
        .add("plpm_old", xyz(plpm_old))
        .add("plpm_ref1", xyz(plpm_ref1))
        .add("plpm_ref1_on", plpm_ref1_on)
        .add("plpm_ref2", xyz(plpm_ref2))
        .add("plpm_ref2_on", plpm_ref2_on)
        .add("plpm_ref_pt", xyz(plpm_ref_pt))
        .text();
}
