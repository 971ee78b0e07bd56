#pragma once
// "Airplane Sizing Wizard": four pages of requirements and configuration choices
// from which a new design is sized and laid out. The run's one form is loaded at
// its first use and afterwards only shown and hidden; every opening starts from
// the defaults. The current design stays as it is until Finish replaces it.

#include "core_dialogs/EntryBounds.h"
#include "core_dialogs/ShownValues.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>

class DesignParameters;
class FocusLeaveGuard;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

class AirplaneSizingWizard : public QDialog {
    Q_OBJECT
public:
    explicit AirplaneSizingWizard(QWidget* parent = nullptr);

    /// The run's one form, owned by owner (loaded anew when the owner changes or after the close box).
    static AirplaneSizingWizard& instance(QWidget* owner);
    /// How the form is shown modally; tests replace it to drive the shown form.
    using ModalShow = std::function<void(AirplaneSizingWizard&)>;
    static void setModalShow(ModalShow show);

    /// Offers to save the current design, then shows the form from its defaults.
    /// True when Finish made a new design.
    bool runWizard();
    void loadDefaults();
    /// The pages filled from the current design's requirements.
    void loadExisting();
    /// The requirements of the pages, each value in SI beside its unit name.
    void writeParams(DesignParameters& p) const;
    double getApproxClmax(const std::string& ftype) const;
    void changePage(int new_page);
    void setSeatingOptions(int nseats);

    QTabBar* WizardTabs;
    QStackedWidget* Pages;
    QWidget* Information;
    QWidget* Requirements;
    QWidget* Configuration;
    QWidget* Advanced;

    QLineEdit* AircraftName;
    QLineEdit* Designer;
    QLineEdit* DesignDate;

    QLineEdit* NumberPassengers;
    QLineEdit* PassengerWeight;
    QLabel* PassengerWeightUnits;
    QLineEdit* Cargo;
    QLabel* CargoUnits;
    QLineEdit* Range;
    QLabel* RangeUnits;
    QLineEdit* CruiseSpeed;
    QLabel* CruiseSpeedUnits;
    QLineEdit* MaxROC;
    QLabel* MaxROCUnits;
    QLineEdit* StallSpeed;
    QLabel* StallSpeedUnits;
    QComboBox* EngineType;
    QComboBox* EngineSelect;

    QComboBox* WingConfiguration;
    QLabel* ForwardWingLabel;
    QLabel* AftWingLabel;
    QComboBox* ForwardWingPlacement;
    QComboBox* AftWingPlacement;
    QComboBox* Empennage;
    QComboBox* LandingGear;
    QCheckBox* Retractable;
    QComboBox* Seating;
    QComboBox* EngineConfiguration;

    QCheckBox* FixedGW;
    QLineEdit* FixedGWValue;
    QLabel* FixedGWUnits;
    QCheckBox* FixedWingArea;
    QLineEdit* FixedWingAreaValue;
    QLabel* FixedWingAreaUnits;
    QCheckBox* FixedWingSpan;
    QLineEdit* FixedWingSpanValue;
    QLabel* FixedWingSpanUnits;
    QCheckBox* FixedFusLength;
    QLineEdit* FixedFusLengthValue;
    QLabel* FixedFusLengthUnits;
    QComboBox* FlapType;
    QLineEdit* Clmax;
    QLineEdit* DragArea;
    QLabel* DragAreaUnits;

    QPushButton* HelpButton;
    QPushButton* CancelButton;
    QPushButton* ResetDefaults;
    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QPushButton* FinishButton;

    std::string memberDump() const;

    /// A value box with its unit label; a fixed-size switch with what it governs.
    struct ValueBox;
    struct FixedSwitch;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// The close box: no design, and the form is loaded anew at the next opening.
    void closeEvent(QCloseEvent* event) override;

private:

    void buildInformationPage();
    void buildRequirementsPage();
    void buildConfigurationPage();
    void buildAdvancedPage();
    void buildButtons();
    void connectHandlers();
    void Form_Load();

    void WizardTabs_Click();
    void NextButton_Click();
    void PreviousButton_Click();
    void HelpButton_Click();
    void CancelButton_Click();
    void FinishButton_Click();
    void EngineType_Click();
    void FlapType_Click();
    void WingConfiguration_Click();
    void fixedSwitch_Click(const FixedSwitch& s);
    /// False, after a message, for a count the cabin layouts cannot seat.
    bool NumberPassengers_Validate();
    /// The box's number tidied and a typed unit taken into its label; false, after a message, for a unit of another kind.
    bool validateValueBox(const ValueBox& v);
    void setNormalEmpennageOptions();
    void setCanardEmpennageOptions();
    void setBiplaneEmpennageOptions();
    void setFlyingWingEmpennageOptions();
    void fillList(QComboBox* list, std::initializer_list<const char*> entries, const char* selected);

    /// Puts the focus into the box the first of the sizing's problems names.
    void focusProblemEntry(const std::string& problem);
    /// Shows the entry's page and puts the focus into it.
    void showEntry(QWidget* entry);
    /// Whether every ticked fixed size holds its number; false, after a message, with the
    /// focus in the first that does not.
    bool fixedSizesGiven();
    /// The check of a box the focus leaves: false, after a message, keeps the focus in it.
    bool checkEntered(QLineEdit& box);

    ShownValues m_shown;   ///< values the code put into boxes, given back exactly while untouched
    EntryBounds m_bounds;   ///< the ranges of the value boxes, checked before their own checks
    FocusLeaveGuard* m_guard = nullptr;
    bool m_finished = false;
};

/// NEWAIRPLANE on its command word.
void installSizingWizard();
