#pragma once
// "Page Setup": the print layout of the previewed document, shown in the print
// preview's dock window. No OK or Cancel: every change goes to the preview at
// once. The scale is a physical one (1 full size, 0.5 half size), converted to
// and from paper millimetres per drawing unit through the design's drawing scale.

#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class frmPrintPreview;
namespace cad {
class DrawingPrinter;
}

class frmPrintLayout : public QWidget {
    Q_OBJECT

public:
    /// The one page setup form of the program.
    static frmPrintLayout& instance();
    /// The unit margins are shown and typed in: millimetres in metric units, else inches.
    static std::string marginUnit();

    /// Fills the form from the document's print settings.
    void initialize(frmPrintPreview* main_form_in, cad::DrawingPrinter& doc_in);
    /// The typed scale in paper millimetres per drawing unit (0 for a text that is no scale).
    double currPrintScale() const;
    /// Shows the scale in force as a physical scale.
    void updateScale();
    /// The margins in force, in the unit system's mm or in; with keepRefused, a box whose text
    /// is refused stays as typed, for mending.
    void updateMargins(bool keepRefused = false);
    /// Sends the whole form to the preview, then shows the margins and scale in force.
    void update();

    QLineEdit *TopMargin, *LeftMargin, *RightMargin, *BottomMargin;
    QRadioButton *Portrait, *Landscape;
    QComboBox* PrintScale;
    QCheckBox* ScaleToFit;
    QRadioButton *Extent, *View;
    QCheckBox *Center, *BlackAndWhite;

    /// Why the margin box's text is not applied, naming the box: no margin, or no paper left
    /// beside the margin in force opposite; nothing when it is applied.
    std::optional<std::string> marginRefusal(const QLineEdit& box) const;

private:
    frmPrintLayout();
    /// A margin box left or entered: its text applied, else refused alone with a message.
    void marginEdited(QLineEdit& box);
    void fitToText();
    void orientation_Click();
    void ScaleToFit_Click();

    frmPrintPreview* main_form = nullptr;
    cad::DrawingPrinter* doc = nullptr;
};
