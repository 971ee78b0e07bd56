#pragma once
// "Add Fuselage Frame": the station of a new frame, in the user's length unit
// or one typed after the number.

#include "core_dialogs/EntryBounds.h"

#include <QDialog>

class IComponent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddFrame : public QDialog {
    Q_OBJECT
public:
    explicit frmAddFrame(QWidget* parent = nullptr);
    /// Modal over parent (none: no owner); any object but the fuselage or a nacelle shows nothing.
    void runForm(QWidget* parent, IComponent* fus_or_nac);

    QLineEdit* FrameLocation;
    QLabel* FrameLocationUnits;
    QPushButton* OK;
    QPushButton* Cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OK_Click();
    IComponent* obj = nullptr;
    EntryBounds m_bounds;
};
