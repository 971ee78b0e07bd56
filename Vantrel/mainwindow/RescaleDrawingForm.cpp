#include "mainwindow/RescaleDrawingForm.h"

#include "cad/model/EditReach.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "mainwindow/frmMain.h"
#include "ui/MessageBox.h"
#include "ui/CaptionFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QRect twips(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }
}  // namespace

RescaleDrawingForm::RescaleDrawingForm(QWidget* owner)
    : QDialog(owner), CurrUnits(new QLineEdit(this)), NewUnits(new QComboBox(this)) {
    setObjectName("RescaleDrawingForm");
    setWindowTitle("Rescale Drawing");
    setFixedSize(3735 / 15, 2205 / 15 - 30);   // the design's outer size less its title bar
    QFont tahoma("Tahoma");
    tahoma.setPointSizeF(8.25);
    setFont(tahoma);
    auto* label16 = new QLabel("Current Drawing Units", this);
    label16->setObjectName("Label16");
    label16->setGeometry(twips(120, 180, 1695, 255));
    CurrUnits->setObjectName("CurrUnits");
    CurrUnits->setGeometry(twips(1920, 120, 1575, 315));
    CurrUnits->setEnabled(false);
    auto* label17 = new QLabel("New Drawing Units", this);
    label17->setObjectName("Label17");
    label17->setGeometry(twips(120, 660, 1695, 255));
    NewUnits->setObjectName("NewUnits");
    NewUnits->setGeometry(twips(1920, 600, 1575, 315));
    NewUnits->setEditable(true);
    NewUnits->setInsertPolicy(QComboBox::NoInsert);
    NewUnits->addItems({"ft", "in", "10 in", "m", "cm", "mm"});
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setGeometry(twips(480, 1200, 1215, 375));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Cancel");
    cancel->setGeometry(twips(2040, 1200, 1215, 375));
    connect(ok, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void RescaleDrawingForm::runForm() {
    if (!theApp || !theApp->current_drawing()) return;
    RescaleDrawingForm form(theApp->fMainForm);
    form.loadValues();
    form.exec();
}

double RescaleDrawingForm::scaleOf(const std::string& units) {
    if (units == "10 in") return Ostrand::ConvertUnits(1.0, "m", "in") / 10.0;
    return Ostrand::ConvertUnits(1.0, "m", units);
}

void RescaleDrawingForm::loadValues() {
    const drawing& draw = *theApp->current_drawing();
    const std::string name = draw.scaleUnits();
    if (!name.empty()) {
        CurrUnits->setText(QString::fromStdString(name));
        NewUnits->setEditText(QString::fromStdString(name));
    } else {
        CurrUnits->setText(QString::fromStdString(Macros::formatNumber(draw.drawing_scale)));
        NewUnits->setEditText(QString::fromStdString(UnitSystems::user_length));
    }
}

void RescaleDrawingForm::OK_Click() {
    const std::string units = NewUnits->currentText().toStdString();
    const double new_scale = scaleOf(units);
    drawing* draw = theApp ? theApp->current_drawing().get() : nullptr;
    // NaN, from a text that is no length, fails this test too.
    if (!(new_scale > 0.0)) {
        ui::msgBox("\"" + units + "\" is not a unit of length; the drawing is unchanged.", ui::Buttons::OK,
                   ui::Icon::Exclamation, "Vantrel");
    } else {
        try {
            if (draw && draw->rescaleDrawing(new_scale)) {
                draw->setDrawingLimits();
                if (theApp->CAD) theApp->CAD->zoomExtents();
            }
        } catch (const cad::BeyondReach& refusal) {   // the step is taken back whole
            ui::msgBox(refusal.what(), ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel");
        }
    }
    accept();
}

void RescaleDrawingForm::Cancel_Click() { reject(); }
