#pragma once
// "3-Dimensional View": the 3-D model of the design (or a copy of a plain drawing) in
// a window of its own, with toolbars for the standard views and shading, zoom and pan,
// saving the model as a drawing, printing, the colour of picked meshes, the opacity
// of palette colours, and an animation that keeps turning the view.
//
// Loaded once and shown modally after every build; the close box only hides it.
// Its placement and toolbar layout are kept in the settings store.

#include "cad/model/Document.h"
#include "progress/WorkProgress.h"

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <string>

class QAction;
class QComboBox;
class QEventLoop;
class QPainter;
class QRectF;
class QToolBar;
namespace cad {
class CadView3D;
class DrawingPrinter;
class SelectionSet;
}

class frmThreeDView : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kLayoutVersion = "200407";
    static constexpr const char* kSelectionSet = "Grip_SET";

    /// The run's one window, loaded at the first call.
    static frmThreeDView& instance();
    /// The window when loaded, else null.
    static frmThreeDView* existing();
    ~frmThreeDView() override;

    double Delta = 0.0;        ///< degrees a pressed axis turns at every tick
    double delay = 0.0;        ///< milliseconds between ticks
    bool stop_timer = false;
    QTimer Timer1;
    cad::CadView3D* cad3d = nullptr;

    /// The model's document, which every build empties first.
    cad::Document& model() { return m_model; }
    /// Takes the main view's display settings, looks from VISW, rendered and zoomed to the
    /// model; shows the window modally and returns when it is hidden. The work of opening,
    /// when given, ends as the first frame shows.
    void runForm(std::unique_ptr<progress::Work> opening = nullptr);

    // The tools by their keys: a click, a changed combo text.
    void toolbars_CommandClick(const QString& key);
    void toolbars_CommandChange(const QString& key, const QString& text);
    QAction* tool(const QString& key) const;
    QComboBox* combo(const QString& key) const;

    void startAnimation();
    void stopAnimation();
    void Timer1_Timer();
    void updateDelta(const QString& str);
    void updateSpeed(const QString& str);
    void panView(const std::string& dir);
    /// Escape cancels and clears the picks, the arrows pan; others are left alone.
    void cad3d_KeyDown(int& KeyCode);
    /// Toggles the mesh under (x, y) in and out of the picks; nothing while animating.
    void cad3d_MouseDown(double x, double y);

    cad::SelectionSet& getSelectionSet();
    void clearSelectionSet();
    void setColor();
    /// Saves the model: at once to the file of this showing's first save, else asks (DXF).
    void save3DDrawingAs();
    /// The model as shown on the printer, or in the preview; the printer keeps its setup
    /// for the next print.
    void printModel(bool preview);
    cad::DrawingPrinter& printer() { return *m_printer; }
    /// At the end of the program: stops the animation and keeps the placement and layout.
    void Form_Unload();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    frmThreeDView();
    void Form_Load();
    QToolBar* addBar(const char* name, const char* title);
    void addTool(QToolBar* bar, const char* key, const char* caption, const char* description, bool checkable = false);
    QComboBox* addCombo(QToolBar* bar, const char* key, const char* description, const QStringList& items);
    void paintSheet(QPainter& p, const QRectF& area);

    cad::Document m_model;
    std::unique_ptr<cad::DrawingPrinter> m_printer;
    bool m_unloaded = false;
    QEventLoop* m_modalLoop = nullptr;   // runForm's, while the window shows
    std::unique_ptr<progress::Work> m_opening;   // until the first frame of a showing
};
