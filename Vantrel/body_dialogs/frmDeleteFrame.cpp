/*
 * Lists the front stations of a body with a check box each and deletes the frames that are
 * checked. Row number and station index are the same, which DeleteBtn_Click counts on, so the list
 * is rebuilt after every deletion pass. The body is changed at once and the dialog stays open for
 * more.
 */
#include "body_dialogs/frmDeleteFrame.h"

#include "bodies/IBodyComponent.h"
#include "bodies/clsBody.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "document/Components.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmDeleteFrame::frmDeleteFrame(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Delete Fuselage Frame");
    auto* layout = new QVBoxLayout(this);
    FrameList = new QListWidget(this);
    DeleteBtn = new QPushButton("Delete Frame", this);
    CloseBtn = new QPushButton("Close", this);
    // Otherwise Qt would let Enter press one of these buttons, since push buttons in a dialog are
    // auto-default.
    DeleteBtn->setAutoDefault(false);
    CloseBtn->setAutoDefault(false);
    layout->addWidget(FrameList);
    layout->addWidget(DeleteBtn);
    layout->addWidget(CloseBtn);
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtn_Click(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDeleteFrame::runForm(QWidget* parent, IComponent* fus_or_nac) {
    if (!dynamic_cast<IBodyComponent*>(fus_or_nac)) return;
    obj = fus_or_nac;
    updateList();
    if (parent) move(parent->geometry().center() - rect().center());
    exec();
    obj = nullptr;
}

void frmDeleteFrame::updateList() {
    FrameList->clear();
    if (!obj) return;
    const clsBody& body = dynamic_cast<IBodyComponent*>(obj)->getBody();
    const std::string unit = UnitSystems::user_length;
    for (std::int32_t idx = 0; idx < body.getNFrontStations(); ++idx) {
        const double v = Ostrand::ConvertUnits(body.getFrontStation(idx), "m", unit);
        auto* item = new QListWidgetItem(QString::fromStdString(Macros::formatNumber(v) + " " + unit), FrameList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmDeleteFrame::DeleteBtn_Click() {
    if (!obj) return;
    clsBody& body = dynamic_cast<IBodyComponent*>(obj)->getBody();
    // from the last entry down, so the entries not yet visited keep their frames' indices
    for (int idx = FrameList->count() - 1; idx >= 0; --idx) {
        // With rows 1 and 3 of four checked, 3 goes first and frame 1 keeps its index. The station
        // comes from the body, since the row shows it converted and formatted.
        const double X = body.getFrontStation(idx);
        if (FrameList->item(idx)->checkState() == Qt::Checked) body.DeleteFrame(X);
    }
    updateList();
}
