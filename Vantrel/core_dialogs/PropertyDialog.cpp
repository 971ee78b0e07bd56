#include "core_dialogs/PropertyDialog.h"

#include "core_dialogs/FocusLeaveGuard.h"
#include "document/DesignEditGroup.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

PropertyDialog::PropertyDialog(QWidget* parent)
    : QDialog(parent),
      m_guard(new FocusLeaveGuard(this, [this](QLineEdit& box) { return m_bounds.holds(box) && checkEntry(box); })) {}

bool PropertyDialog::checkEntry(QLineEdit&) { return true; }

void PropertyDialog::watchControls() {
    for (QWidget* control : findChildren<QWidget*>()) {
        m_guard->watch(control);
        // Enter in a box must not press whichever button had the focus last.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setAutoDefault(false);
            button->setDefault(button == m_default);
        }
    }
}

void PropertyDialog::tickGoverns(QWidget* tick, QLineEdit& box) { m_guard->takesBack(tick, box); }

void PropertyDialog::setDefaultAndCancel(QPushButton* ok, QPushButton* cancel) {
    m_default = ok;
    ok->setDefault(true);
    setCancelButton(cancel);
}

void PropertyDialog::setCancelButton(QPushButton* cancel) {
    m_cancel = cancel;
    m_guard->letThrough(cancel);
}

bool PropertyDialog::focusedBoxChecked(QPushButton* ok) { return m_guard->focusMayLeave(ok); }

int PropertyDialog::runModal() {
    m_closedByBox = false;
    m_guard->forget();
    const std::vector<std::string> shown = m_bounds.texts();
    const int result = exec();
    // The step the dialog's OK makes ends after it: a refusal of it names the one box changed.
    if (const std::optional<std::string> change = m_bounds.oneChange(shown)) DesignEditGroup::nameChange(*change);
    return result;
}

void PropertyDialog::closeEvent(QCloseEvent* event) {
    if (!isVisible()) return QDialog::closeEvent(event);
    m_closedByBox = true;
    cancelCleanUp();
    done(QDialog::Rejected);
    event->accept();
}

void PropertyDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_cancel && m_cancel->isEnabled()) m_cancel->click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_default && m_default->isEnabled()) m_default->click();
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}
