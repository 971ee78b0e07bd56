#pragma once
// "Design Properties": the names, performance goals and limit load of the
// current design, and its two overrides, a fixed design gross weight and a
// fixed equivalent drag area. The parameters change on OK alone; no box keeps
// the focus, Enter in a box presses no button, and Escape presses Cancel.

#include "core_dialogs/PropertyDialog.h"
#include "core_dialogs/ShownValues.h"

#include <string>

class drawing;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DesignProps : public PropertyDialog {
    Q_OBJECT
public:
    explicit DesignProps(QWidget* parent = nullptr);

    /// The run's one dialog, owned by the main window.
    static DesignProps& instance();
    /// Edits the current design's parameters; returns when the dialog is hidden.
    static void runForm();

    std::string memberDump() const;

    QLineEdit* AircraftName;
    QLineEdit* Designer;
    QLineEdit* DesignDate;
    QLineEdit* Range;
    QLabel* RangeUnits;
    QLineEdit* CruiseSpeed;
    QLabel* CruiseSpeedUnits;
    QLineEdit* CruiseAltitude;
    QLabel* CruiseAltitudeUnits;
    QLabel* MaxROCLabel;
    QLineEdit* MaxROC;
    QLabel* MaxROCUnits;
    QLineEdit* StallSpeed;
    QLabel* StallSpeedUnits;
    QLineEdit* LimitLoad;
    QCheckBox* FixedDesignGrossWeight;
    QLineEdit* GrossWeight;
    QLabel* GrossWeightUnits;
    QCheckBox* FixedDragArea;
    QLineEdit* DragArea;
    QLabel* DragAreaUnits;
    QPushButton* Help;
    QPushButton* Reset;
    QPushButton* OK;
    QPushButton* Cancel;

    /// An entry of a goal with its unit label, parameter and units text.
    struct Goal;

protected:
    /// A typed unit of the right kind moves into the label; any other brings its message only.
    bool checkEntry(QLineEdit& box) override;
    void cancelCleanUp() override { curr_drawing = nullptr; }

private:
    void showForm(drawing& draw);
    void loadValues();
    void enableDisableControls();
    void acceptForm();
    void OK_Click();
    void Cancel_Click();
    /// The unit the drag area is shown in: its stored one, or the user's area unit for none usable.
    std::string dragAreaUnit() const;

    drawing* curr_drawing = nullptr;
    ShownValues m_shown;
};
