/*
 * Asks for one station and adds a frame there to the body of the object given. runForm checks the
 * object and holds it in obj only while the dialog is open; OK_Click relies on that and casts
 * without a test of its own. The station is converted to metres before it reaches the body.
 */
#include "body_dialogs/frmAddFrame.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryWidgets.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "document/Components.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmAddFrame::frmAddFrame(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Add Fuselage Frame");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("New Frame Location", this));
    auto* row = new QHBoxLayout;
    FrameLocation = new QLineEdit(this);
    FrameLocationUnits = new QLabel(this);
    row->addWidget(FrameLocation);
    row->addWidget(FrameLocationUnits);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    OK = new QPushButton("OK", this);
    OK->setDefault(true);
    Cancel = new QPushButton("Cancel", this);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    FrameLocation->installEventFilter(this);
    m_bounds.bound(*FrameLocation, FrameLocationUnits, "New Frame Location", quantity::position);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmAddFrame::runForm(QWidget* parent, IComponent* fus_or_nac) {
    if (!dynamic_cast<IBodyComponent*>(fus_or_nac)) return;
    obj = fus_or_nac;
    FrameLocation->clear();
    // Set on each run, so a unit left from an earlier entry does not carry over and a changed user
    // setting is picked up.
    FrameLocationUnits->setText(QString::fromStdString(UnitSystems::user_length));
    if (parent) move(parent->geometry().center() - rect().center());
    exec();
    obj = nullptr;
}

bool frmAddFrame::eventFilter(QObject* watched, QEvent* event) {
    // A hidden dialog checks nothing, so losing the focus after it has closed brings no message.
    if (watched == FrameLocation && event->type() == QEvent::FocusOut && isVisible()) {
        // the focus is never held here: a unit that is no length only brings its message; a
        // number beyond the range stays as typed for OK to refuse
        if (!m_bounds.refusal(*FrameLocation)) parseEntry(*FrameLocation, *FrameLocationUnits, "m");
    }
    return QDialog::eventFilter(watched, event);
}

void frmAddFrame::OK_Click() {
    // A refused entry keeps the dialog open, with the focus back in the box.
    if (!m_bounds.holds(*FrameLocation)) {
        FrameLocation->setFocus();
        return;
    }
    const std::string text = FrameLocation->text().toStdString();
    // Text that is empty here adds no frame, yet OK still closes the dialog.
    if (!text.empty()) {
        const double x = Ostrand::ConvertUnits(Functions::getNumber(text), FrameLocationUnits->text().toStdString(), "m");
        dynamic_cast<IBodyComponent*>(obj)->getBody().AddFrame(x);
    }
    accept();
}
