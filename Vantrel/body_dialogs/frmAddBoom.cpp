/*
 * Asks for a boom's two diameters and length, then for a point in the view, and inserts the boom
 * there. The constructor lays out the boxes, binds their limits and fills in starting sizes;
 * runForm shows the dialog and goes on only after OK_Click has accepted it. Sizes stay as text
 * beside a unit label until metres converts them, so number and label must be read together. The
 * insertion runs inside an edit group, and the view is redrawn at the end.
 */
#include "body_dialogs/frmAddBoom.h"

#include "bodies/BoomBuilder.h"
#include "core/units/DesignQuantities.h"
#include "core_dialogs/EntryWidgets.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "core/settings/UnitSystems.h"
#include "document/AppClass.h"
#include "document/DesignEditGroup.h"
#include "document/DesignPick.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"
#include "ui/CaptionFit.h"

#include <QFont>
#include <QPushButton>

namespace {

// Positions and sizes are in twips, 1440 to the inch; twips() converts them for setGeometry.
QLabel* label(QWidget* parent, const char* text, int left, int top, int width, int height, Qt::Alignment align) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// The box spans 1920 to 3480 twips, between the caption ending at 1800 and the unit label starting
// at 3600.
QLineEdit* entry(QWidget* parent, const char* name, int top) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(twips(1920), twips(top), twips(1560), twips(320));
    e->setAlignment(Qt::AlignRight);
    return e;
}

}  // namespace

frmAddBoom::frmAddBoom(QWidget* parent) : PropertyDialog(parent) {
    setWindowTitle("Add Boom");
    setFixedSize(twips(5055), twips(2640));
    setFont(QFont("Tahoma", 8));
    label(this, "Forward Diameter:", 120, 360, 1680, 315, Qt::AlignRight);
    ForwardDiameter = entry(this, "ForwardDiameter", 360);
    ForwardDiameterUnits = label(this, "", 3600, 360, 1320, 315, Qt::AlignLeft);
    label(this, "Aft Diameter:", 120, 840, 1680, 315, Qt::AlignRight);
    AftDiameter = entry(this, "AftDiameter", 840);
    AftDiameterUnits = label(this, "", 3600, 840, 1320, 315, Qt::AlignLeft);
    label(this, "Boom Length:", 120, 1320, 1680, 360, Qt::AlignRight);
    Length = entry(this, "Length", 1320);
    LengthUnits = label(this, "", 3600, 1320, 1320, 315, Qt::AlignLeft);
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    OK->setGeometry(twips(960), twips(2040), twips(1440), twips(360));
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("Cancel");
    Cancel->setGeometry(twips(2640), twips(2040), twips(1440), twips(360));
    setTabOrder(ForwardDiameter, AftDiameter);
    setTabOrder(AftDiameter, Length);
    setTabOrder(Length, OK);
    setTabOrder(OK, Cancel);
    setDefaultAndCancel(OK, Cancel);
    watchControls();
    bounds().bound(*ForwardDiameter, ForwardDiameterUnits, "Forward Diameter", quantity::drawnBodySize);
    bounds().bound(*AftDiameter, AftDiameterUnits, "Aft Diameter", quantity::drawnBodySize);
    bounds().bound(*Length, LengthUnits, "Boom Length", quantity::drawnBodySize);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Before fitCaptions, so the unit labels already hold their text when the captions are fitted.
    Form_Load();
    ui::fitCaptions(this);   // the design's captions were measured in a narrower type
}

void frmAddBoom::Form_Load() {
    const std::string unit = UnitSystems::user_length;
    auto fill = [&](QLineEdit* e, QLabel* u, double feet) {
        e->setText(QString::fromStdString(Macros::formatNumber(Ostrand::ConvertUnits(feet, "ft", unit))));
        u->setText(QString::fromStdString(unit));
    };
    fill(ForwardDiameter, ForwardDiameterUnits, 1.0);
    fill(AftDiameter, AftDiameterUnits, 1.0);
    fill(Length, LengthUnits, 10.0);
}

bool frmAddBoom::checkEntry(QLineEdit& e) {
    const std::pair<QLineEdit*, QLabel*> pairs[] = {
        {ForwardDiameter, ForwardDiameterUnits}, {AftDiameter, AftDiameterUnits}, {Length, LengthUnits}};
    // Finds the unit label that belongs to the box; a box outside the three passes unchecked.
    for (const auto& [box, units] : pairs)
        if (box == &e) return parseEntry(e, *units, "m");
    return true;
}

double frmAddBoom::metres(const QLineEdit& e, const QLabel& units) const {
    return Ostrand::ConvertUnits(Functions::getNumber(e.text().toStdString()), units.text().toStdString(), "m");
}

void frmAddBoom::OK_Click() {
    if (!focusedBoxChecked(OK)) return;
    const std::pair<QLineEdit*, QLabel*> pairs[] = {
        {ForwardDiameter, ForwardDiameterUnits}, {AftDiameter, AftDiameterUnits}, {Length, LengthUnits}};
    // Taken from top to bottom, so the first size refused gets the focus and the dialog stays
    // open. The negated test also refuses a NaN.
    for (const auto& [e, u] : pairs) {
        // zero or negative sizes would give frames out of order or outlines inside out
        if (!(metres(*e, *u) > 0.0)) {
            ui::msgBox("Diameters and length must be greater than zero.");
            e->setFocus();
            e->selectAll();
            return;
        }
    }
    accept();
}

void frmAddBoom::runForm() {
    if (!theApp || !theApp->current_drawing()) return;
    drawing& draw = *theApp->current_drawing();
    user_cancelled = false;
    // the close box and Esc count as Cancel
    user_cancelled = runModal() != QDialog::Accepted;
    if (user_cancelled) return;
    // The dialog asks for diameters but the builder takes radii: 2 ft is 0.6096 m, passed on as
    // 0.3048.
    const double boom_radius1 = 0.5 * metres(*ForwardDiameter, *ForwardDiameterUnits);
    const double boom_radius2 = 0.5 * metres(*AftDiameter, *AftDiameterUnits);
    const double boom_length = metres(*Length, *LengthUnits);
    const DesignPick pick = pickForDesign(draw, "Please select reference point for boom: ");
    // With the design gone, draw must not be used again, so this leaves before the edit group, the
    // tree and the redraw.
    if (pick.designGone) return;
    if (pick.point) {
        // Its end may refuse the boom and read the design anew: draw is not touched after it.
        const DesignEditGroup step(draw);
        BoomBuilder::insertBoom(draw, *pick.point, boom_radius1, boom_radius2, boom_length);
    } else if (theApp->fComponentsForm) {   // a step's end rebuilds the tree itself
        theApp->fComponentsForm->updateForm(&draw);
    }
    // The edit group has ended with its block by now, so the redraw follows whatever its end did
    // to the design.
    if (theApp->CAD) theApp->CAD->redraw();
}
