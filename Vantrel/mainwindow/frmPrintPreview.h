#pragma once
// "Vantrel Print Preview": the page as it will print, with the tools Print,
// Print Setup, Page Setup and Help and the page setup pane in a dock window.
// It keeps nothing of the page: every change goes straight to the printer of
// the previewed document, so it holds for later prints of it.

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QDockWidget;
class QMainWindow;
class QToolBar;
namespace cad {
class DrawingPrinter;
class PagePreview;
}

class frmPrintPreview : public QDialog {
    Q_OBJECT

public:
    /// Loads the window (placement and layout) and lays out the page of doc_in:
    /// the drawing's extents, scaled to fit, centred.
    explicit frmPrintPreview(cad::DrawingPrinter& doc_in, QWidget* owner = nullptr);
    ~frmPrintPreview() override;

    /// Shows the preview of doc_in modally; returns when it is closed.
    static void Run(cad::DrawingPrinter& doc_in);

    /// Applies the page setup pane: margin texts (a number and an optional length
    /// unit), print area, centring, scale (paper mm per drawing unit, used without
    /// scale to fit) and pure black and white; then draws the preview again. A scale
    /// that is not above 0 is not applied, nor is a margin that is no margin or that leaves
    /// under 1 mm of paper with the margins in force: each of the others is.
    void update(const std::string& top, const std::string& left, const std::string& Right, const std::string& Bottom,
                bool extents, bool auto_center, bool scale_to_fit, double new_scale, bool black_and_white);
    void setPortrait();
    void setLandscape();
    /// The print window becomes the printable part of the page at the print scale, about its centre.
    void centerPrintWindow();
    /// Millimetres of a margin text, in the unit system's mm or in when it names none; nothing
    /// for a text that is no margin (no number, a unit that is no length, beyond the paper).
    static std::optional<double> toMM(const std::string& s);
    /// Whether margins (mm: left, top, right, bottom) leave at least 1 mm of the page both ways.
    bool leavePaper(const std::array<double, 4>& margins) const;

    /// A tool of the toolbar, by its name (case counts).
    void CommandDock1_CommandClick(const QString& name);

    cad::DrawingPrinter& printer() const { return *doc; }
    QMainWindow* commandDock() const { return CommandDock1; }
    QDockWidget* pageSetupDock() const { return ps_dockwin; }
    cad::PagePreview* previewWindow() const { return PreviewWindow; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    void repaintPreview();

    cad::DrawingPrinter* doc;
    QMainWindow* CommandDock1 = nullptr;
    QDockWidget* ps_dockwin = nullptr;
    cad::PagePreview* PreviewWindow = nullptr;
    bool m_unloaded = false;
};
