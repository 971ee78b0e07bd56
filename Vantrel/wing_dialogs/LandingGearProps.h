#pragma once
// "Landing Gear Properties": the wheel count, retraction, track, the tire
// sizes of the main and nose/tail wheels, and the weight method with the two
// gear weights. The gear changes on OK alone.

#include "core_dialogs/PropertyDialog.h"
#include "core_dialogs/ShownValues.h"

#include <string>

class LandingGearClass;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class LandingGearProps : public PropertyDialog {
    Q_OBJECT
public:
    explicit LandingGearProps(QWidget* parent = nullptr);

    /// The run's one dialog, owned by the main window.
    static LandingGearProps& instance();
    /// Edits lg (nothing for none); returns when the dialog is hidden. The close
    /// box unloads the dialog: its next use starts from its load defaults.
    static void runForm(LandingGearClass* lg);

    std::string memberDump() const;

    QComboBox* NWheels;
    QCheckBox* Retractable;
    QLineEdit* Track;
    QLabel* TrackUnits;
    QLineEdit* MainDiameter;
    QLabel* MainDiameterUnits;
    QLineEdit* MainRRadius;
    QLabel* MainRRadiusUnits;
    QLineEdit* MainWidth;
    QLabel* MainWidthUnits;
    QLineEdit* NoseDiameter;
    QLabel* NoseDiameterUnits;
    QLineEdit* NoseRRadius;
    QLabel* NoseRRadiusUnits;
    QLineEdit* NoseWidth;
    QLabel* NoseWidthUnits;
    QComboBox* EstimationType;
    QLineEdit* MainWeight;
    QLabel* MainWeightUnits;
    QLineEdit* NoseWeight;
    QLabel* NoseWeightUnits;
    QPushButton* Help;
    QPushButton* Reset;
    QPushButton* OK;
    QPushButton* Cancel;

    /// A length box with its unit label and the gear's value behind it.
    struct LengthBox;

protected:
    /// Every box takes a typed unit of its kind; a wrong one only brings its message.
    bool checkEntry(QLineEdit& box) override;
    void cancelCleanUp() override { curr_lg = nullptr; }

private:
    void Form_Load();
    void showForm(LandingGearClass* lg);
    void loadValues();
    void acceptForm();
    void updateWeights();
    void NWheels_Click();
    void EstimationType_Click();
    void OK_Click();
    void Cancel_Click();

    LandingGearClass* curr_lg = nullptr;
    ShownValues m_shown;
};
