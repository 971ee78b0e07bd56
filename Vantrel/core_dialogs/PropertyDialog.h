#pragma once
// What the property dialogs share. A box is checked before the focus may
// leave it (a refused box keeps the focus only where its dialog says so); OK
// first checks the box the user is in as if he left it; Cancel leaves without a
// check, and Escape presses it; Enter in a box presses OK where the dialog makes
// OK its default button, and nothing in a dialog that names a cancel button
// alone; the close box writes nothing and runs Cancel's clean-up.
// A box given a range is refused, before its own check runs, for any text that
// is not a number the range takes, and always keeps the focus then.

#include "core_dialogs/EntryBounds.h"

#include <QDialog>

class FocusLeaveGuard;
class QLineEdit;
class QPushButton;

class PropertyDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertyDialog(QWidget* parent);

    /// The last showing ended by the close box.
    bool closedByBox() const { return m_closedByBox; }

protected:
    /// Whether the focus may leave the box, after telling the user why not.
    virtual bool checkEntry(QLineEdit& box);
    /// Cancel's clean-up short of hiding the dialog; the close box runs it too.
    virtual void cancelCleanUp() {}

    /// The range of a number box, checked as the focus leaves it and on OK.
    EntryBounds& bounds() { return m_bounds; }
    /// Call once every control exists: each is watched so that a box is checked when left.
    void watchControls();
    /// tick opens or closes box: it can always be taken back, whatever box holds.
    void tickGoverns(QWidget* tick, QLineEdit& box);
    /// Enter presses ok and Escape cancel, and a click on cancel leaves a refused box unchecked.
    void setDefaultAndCancel(QPushButton* ok, QPushButton* cancel);
    /// Escape presses cancel, and a click on it leaves a refused box unchecked; no button takes Enter.
    void setCancelButton(QPushButton* cancel);
    /// The box the user is in, checked as if he had left it for ok; false when it keeps the focus.
    bool focusedBoxChecked(QPushButton* ok);
    /// Shows the dialog modally, no box entered yet.
    int runModal();

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EntryBounds m_bounds;
    FocusLeaveGuard* m_guard;
    QPushButton* m_default = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_closedByBox = false;
};
