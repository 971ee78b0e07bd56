#pragma once
// "Add Lifting Surface": the kind, name, span, mean chord and symmetry of a new
// wing, canard or tail; after OK the user picks its reference point in the
// view and a one-segment surface is built there.

#include "core_dialogs/PropertyDialog.h"
#include "core_dialogs/ShownValues.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAddLiftingSurface : public PropertyDialog {
    Q_OBJECT
public:
    static constexpr const char* sizeMessage = "Span and mean chord must be greater than zero.";

    explicit frmAddLiftingSurface(QWidget* parent = nullptr);

    /// The run's one dialog, owned by the main window.
    static frmAddLiftingSurface& instance();
    /// Asks for the surface, then its point, and adds it to the current design.
    static void runForm();

    QComboBox* LSType;
    QLineEdit* LSName;
    QLineEdit* LSSpan;
    QLabel* LSSpanUnits;
    QLineEdit* LSMeanChord;
    QLabel* LSMeanChordUnits;
    QRadioButton* LSSymmetric;
    QRadioButton* LSHalfSpan;
    QRadioButton* LSTwin;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    /// A unit that is no length keeps the focus in its box.
    bool checkEntry(QLineEdit& box) override;
    void cancelCleanUp() override { user_cancelled = true; }

private:
    void Form_Load();
    void OK_Click();
    void addSurface();

    bool user_cancelled = false;
    ShownValues m_shown;
};
