#pragma once
// "User Unit System": British, Metric or Custom, and under Custom the unit
// name of each of the sixteen kinds of quantity. British and Metric take effect
// in the program-wide names at once; Custom names only on OK, which saves the
// system. Cancel, Escape and the close box put the stored system back.
//
// A box that has the focus is checked against its quantity's SI unit before
// the focus may leave it (Tab, or a click on another control); a name the units
// library refuses keeps the focus there, and the key or click does nothing.

#include <QDialog>
#include <QLineEdit>

#include <array>
#include <string>

class FocusLeaveGuard;
class QComboBox;
class QLabel;
class QPushButton;

class UserUnits : public QDialog {
    Q_OBJECT
public:
    explicit UserUnits(QWidget* parent = nullptr);

    /// The run's one dialog, owned by owner (made anew when the owner changes).
    static UserUnits& instance(QWidget* owner);
    /// Shows the current system afresh, modally; returns when it is hidden.
    void runForm();

    QComboBox* UnitSystem;
    QLineEdit* LengthEntry;
    QLineEdit* Distance;
    QLineEdit* Altitude;
    QLineEdit* CGExcursion;
    QLineEdit* Airspeed;
    QLineEdit* ROC;
    QLineEdit* Weight;
    QLineEdit* Thrust;
    QLineEdit* Power;
    QLineEdit* Moments;
    QLineEdit* Area;
    QLineEdit* InteriorVolume;
    QLineEdit* FuelVolume;
    QLineEdit* FuelFlow;
    QLineEdit* Temperature;
    QLineEdit* Angle;
    QPushButton* Help;
    QPushButton* Reset;
    QPushButton* OK;
    QPushButton* Cancel;

    /// The sixteen boxes in the order they are filled, read and tabbed through.
    const std::array<QLineEdit*, 16>& boxes() const { return m_boxes; }

public Q_SLOTS:
    /// Escape and the close box: Cancel, the focused box's text thrown away.
    void reject() override;

protected:
    /// Every opening fills the list and boxes from the names as they stand.
    void showEvent(QShowEvent* event) override;

private:
    void loadValues(bool set_unit_system);
    void enableDisableFields();
    void UnitSystem_Click();
    /// Whether the box's name converts to its reference unit; says why not.
    bool checkEntry(QLineEdit& entry);
    void OK_Click();
    void acceptForm();
    void Cancel_Click();
    void Reset_Click();
    void Help_Click();

    std::array<QLineEdit*, 16> m_boxes{};
    FocusLeaveGuard* m_guard;        ///< the focused box checked before the focus may leave it
};
