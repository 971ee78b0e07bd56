#pragma once
// "Add Boom": the forward and aft diameters and the length of a new boom, each
// with its unit; on OK the user picks the boom's reference point in the view.

#include "core_dialogs/PropertyDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class drawing;

class frmAddBoom : public PropertyDialog {
    Q_OBJECT
public:
    explicit frmAddBoom(QWidget* parent = nullptr);

    /// Asks for the sizes and the point, then adds the boom to the current design.
    void runForm();
    bool userCancelled() const { return user_cancelled; }

    QLineEdit* ForwardDiameter;
    QLabel* ForwardDiameterUnits;
    QLineEdit* AftDiameter;
    QLabel* AftDiameterUnits;
    QLineEdit* Length;
    QLabel* LengthUnits;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    /// A unit that is no length keeps the focus in its box.
    bool checkEntry(QLineEdit& entry) override;

private:
    void Form_Load();
    void OK_Click();
    /// The entry's value in metres.
    double metres(const QLineEdit& entry, const QLabel& units) const;

    bool user_cancelled = false;
};
