// The dialog's values: from the surface into the controls and the segment
// table, and back on OK.

#include "wing_dialogs/LiftingSurfaceProps.h"

#include "components_window/ComponentEditors.h"
#include "core/settings/UnitSystems.h"
#include "core_dialogs/EntryNotices.h"
#include "core/text/NumberText.h"
#include "core/units/DesignQuantities.h"
#include "document/DesignCheck.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "lifting_surfaces/LiftingSurfaceClass.h"
#include "lifting_surfaces/SurfaceDocument.h"
#include "LiftingLine/IAirfoil.h"
#include "ui/MessageBox.h"
#include "wing_dialogs/DialogSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <numbers>

namespace {

QString airfoilName(const std::shared_ptr<murvane::IAirfoil>& airfoil) {
    std::string name;
    if (airfoil) airfoil->getName(&name);
    return QString::fromStdString(name);
}

std::shared_ptr<murvane::IAirfoil> airfoilNamed(const LiftingSurfaceClass& ls, const QString& name) {
    if (theApp) return theApp->findAirfoil(name.toStdString());
    return ls.mydocument ? ls.mydocument->findAirfoil(name.toStdString()) : nullptr;
}

// The table's columns from start_col on, with the SI unit of each.
enum Column { SemispanCol, AirfoilCol, ChordCol, DihedralCol, SweepCol, IncidenceCol };

}  // namespace

void LiftingSurfaceProps::loadValues() {
    if (!curr_ls) return;
    LiftingSurfaceClass& ls = *curr_ls;
    const std::string& length = UnitSystems::user_length;
    const std::string& angle = UnitSystems::user_angle;
    const std::string units[] = {length, "", length, angle, angle, angle};
    for (int i = 0; i < 6; ++i) geometryTable->setTextCell(start_col + i, 1, QString::fromStdString(units[i]));
    m_shown.clear();
    LiftingSurfaceName->setText(QString::fromStdString(ls.ls_name));
    m_shown.show(*Span, *SpanUnits, ls.Span, "m", length);
    const LiftingSurfaceSegment& seg = *ls.segment(0);
    showChoice(*RootSection, m_airfoils, airfoilName(seg.root_section));
    showChoice(*TipSection, m_airfoils, airfoilName(seg.tip_section));
    m_shown.show(*Incidence, *IncidenceUnits, seg.root_incidence, "rad", angle);
    m_shown.show(*Twist, *TwistUnits, seg.Twist, "rad", angle);
    m_shown.show(*Chord, *ChordUnits, seg.root_chord, "m", length);
    m_shown.showPlain(*Taper, seg.taper_ratio);
    m_shown.show(*Sweep, *SweepUnits, seg.Sweep, "rad", angle);
    m_shown.show(*Dihedral, *DihedralUnits, seg.Dihedral, "rad", angle);
    m_shown.showPlain(*Efficiency, ls.span_efficiency);
    m_shown.showPlain(*InterferenceFactor, ls.interference_factor);
    showChoice(*EstimationType, static_cast<int>(weightApproaches().size()), QString::fromStdString(ls.weight_est_type));
    showChoice(*ConstructionType, 3, QString::fromStdString(ls.const_type));
    m_shown.showWeight(*Weight, *WeightUnits, [&] { return ls.Weight("", ""); });
    Weight->setEnabled(ls.weight_est_type == "User Defined");
    const bool tail = ls.ls_type == "VERTICALTAIL" || ls.ls_type == "HORIZTAIL";
    FuelTank->setEnabled(!tail && components_window::componentEditors().fuelTank != nullptr);
    m_shown.show(*RefPosX, *RefPosXUnits, ls.ref_point.x, "m", length);
    m_shown.show(*RefPosY, *RefPosYUnits, ls.ref_point.y, "m", length);
    m_shown.show(*RefPosZ, *RefPosZUnits, ls.ref_point.z, "m", length);
    SingleSided->setChecked(true);
    if (ls.Symmetric) Symmetric->setChecked(true);
    if (ls.Twin) Twin->setChecked(true);
    (ls.nSegments() > 1 ? Multisegment : Simple)->setChecked(true);
    loadTable();
    dirty = false;
}

void LiftingSurfaceProps::loadTable() {
    LiftingSurfaceClass& ls = *curr_ls;
    const std::string length = UnitSystems::user_length;
    const std::string angle = UnitSystems::user_angle;
    const int n = ls.nSegments();
    m_cells.clear();
    geometryTable->setNRows(n + 3);
    auto put = [&](int row, int column, double si, const char* si_unit, const std::string& unit) {
        geometryTable->setTextCell(start_col + column, row, m_cells.show(row, start_col + column, si, si_unit, unit));
    };
    for (int i = 0; i <= n; ++i) {
        const int row = 2 + i;
        const bool tip = i == n;
        const LiftingSurfaceSegment& seg = *ls.segment(tip ? n - 1 : i);
        geometryTable->setTextCell(0, row, "+");
        geometryTable->setTextCell(1, row, "X");
        if (tip) geometryTable->setTextCell(start_col + SemispanCol, row, "0");
        else put(row, SemispanCol, seg.semi_span, "m", length);
        geometryTable->setTextCell(start_col + AirfoilCol, row, airfoilName(tip ? seg.tip_section : seg.root_section));
        put(row, ChordCol, tip ? seg.tip_chord() : seg.root_chord, "m", length);
        put(row, DihedralCol, seg.Dihedral, "rad", angle);
        put(row, SweepCol, seg.Sweep, "rad", angle);
        put(row, IncidenceCol, tip ? seg.root_incidence + seg.Twist : seg.root_incidence, "rad", angle);
    }
}

double LiftingSurfaceProps::cellValue(int col, int row, const std::string& si_unit) const {
    return m_cells.value(row, col, geometryTable->textCell(col, row), si_unit,
                         geometryTable->textCell(col, 1).toStdString());
}

bool LiftingSurfaceProps::valuesAcceptable() {
    // A zero or a text there would make every later analysis fail.
    if (!(m_shown.plainValue(*Efficiency) > 0.0)) {
        ui::msgBox(efficiencyMessage);
        PropTabs->setCurrentIndex(2);
        Efficiency->setFocus();
        return false;
    }
    if (!Multisegment->isChecked()) return true;
    // The table: a zero chord gives an undefined taper, a zero span an aspect ratio of 0.
    const int stations = geometryTable->nRows() - 2;
    // Spoken in the unit its column shows.
    const auto refuse = [&](int row, int cell_row, const char* what, const QuantityBounds& range, int col,
                            const char* why) {
        ui::msgBox(std::string("Segment ") + std::to_string(row - 1) + ": its " + what + " must lie " +
                       spokenRange(range, geometryTable->textCell(start_col + col, 1).toStdString()) + why,
                   ui::Buttons::OK, ui::Icon::Exclamation);
        PropTabs->setCurrentIndex(1);
        geometryTable->setCurrentCell(start_col + col, cell_row);
        return false;
    };
    double total = 0.0;
    for (int row = 2; row < 2 + stations - 1; ++row) {
        total += cellValue(start_col + SemispanCol, row, "m");
        if (!(cellValue(start_col + ChordCol, row, "m") > 0.0)) {
            ui::msgBox(chordMessage);
            PropTabs->setCurrentIndex(1);
            geometryTable->setCurrentCell(start_col + ChordCol, row);
            return false;
        }
    }
    if (!(total > 1e-8)) {
        ui::msgBox(spanMessage);
        PropTabs->setCurrentIndex(1);
        geometryTable->setCurrentCell(start_col + SemispanCol, 2);
        return false;
    }
    // Each segment has a span, and stores its taper and twist, which the next row's chord and incidence give.
    for (int row = 2; row < 2 + stations - 1; ++row) {
        // A row inserted at the tip copies the tip's 0.
        if (!quantity::segmentSpan.holds(cellValue(start_col + SemispanCol, row, "m")))
            return refuse(row, row, "semispan", quantity::segmentSpan, SemispanCol, ".");
        const double taper = cellValue(start_col + ChordCol, row + 1, "m") / cellValue(start_col + ChordCol, row, "m");
        const double twist = cellValue(start_col + IncidenceCol, row + 1, "rad") -
                             cellValue(start_col + IncidenceCol, row, "rad");
        const char* below = "; the rows below it give another.";
        if (!quantity::taperRatio.holds(taper)) return refuse(row, row + 1, "taper ratio", quantity::taperRatio, ChordCol, below);
        if (!quantity::incidenceAngle.holds(twist))
            return refuse(row, row + 1, "twist", quantity::incidenceAngle, IncidenceCol, below);
    }
    return true;
}

void LiftingSurfaceProps::acceptForm() {
    const ShownValues::Accepting accepting(m_shown);
    LiftingSurfaceClass& ls = *curr_ls;
    if (Multisegment->isChecked()) acceptTable();
    else acceptSimple();
    ls.span_efficiency = m_shown.plainValue(*Efficiency);
    ls.interference_factor = m_shown.plainValue(*InterferenceFactor);
    ls.weight_est_type = EstimationType->currentText().toStdString();
    if (ls.weight_est_type == "User Defined") ls.setWeight(m_shown.value(*Weight, *WeightUnits, "kg"));
    ls.const_type = ConstructionType->currentText().toStdString();
    ls.ref_point.x = m_shown.value(*RefPosX, *RefPosXUnits, "m");
    ls.ref_point.y = m_shown.value(*RefPosY, *RefPosYUnits, "m");
    ls.ref_point.z = m_shown.value(*RefPosZ, *RefPosZUnits, "m");
    ls.Symmetric = Symmetric->isChecked();
    ls.Twin = Twin->isChecked();
    ls.update();
    if (drawing* design = designOf(ls)) design->runUpdateMirrorObjects();
}

void LiftingSurfaceProps::acceptSimple() {
    LiftingSurfaceClass& ls = *curr_ls;
    double whole_semi_span = 0.0;   // of all segments, before segments beyond the first go
    for (int i = 0; i < ls.nSegments(); ++i) whole_semi_span += ls.segment(i)->semi_span;
    ls.nSegments(1);
    LiftingSurfaceSegment& seg = *ls.segment(0);
    seg.root_Offset = 0.0;
    seg.tip_Offset = 0.0;
    // An untouched span keeps the semi-span; a typed one is the whole span under the
    // symmetry chosen here, not the one the surface had.
    double semi_span = whole_semi_span;
    if (!m_shown.untouched(*Span, *SpanUnits, "m")) {
        semi_span = m_shown.value(*Span, *SpanUnits, "m");
        if (Symmetric->isChecked()) semi_span /= 2.0;
    }
    if (!(semi_span < 1e-8)) seg.semi_span = semi_span;
    else noticeEntry(*Span, "a span must be above 0; the surface keeps its span.");
    seg.root_section = airfoilNamed(ls, RootSection->currentText());
    seg.tip_section = airfoilNamed(ls, TipSection->currentText());
    seg.root_incidence = m_shown.value(*Incidence, *IncidenceUnits, "rad");
    seg.Twist = m_shown.value(*Twist, *TwistUnits, "rad");
    const double chord = m_shown.value(*Chord, *ChordUnits, "m");
    if (chord > 1e-8) seg.root_chord = chord;
    else noticeEntry(*Chord, "a chord must be above 0; the surface keeps its chord.");
    const double taper = m_shown.plainValue(*Taper);
    if (taper >= 0.0 && taper < 10.0) seg.taper_ratio = taper;
    else noticeEntry(*Taper, "a taper ratio must be from 0 to below 10; the surface keeps its taper ratio.");
    const double sweep = m_shown.value(*Sweep, *SweepUnits, "rad");
    if (sweep > -std::numbers::pi / 2.0 && sweep < std::numbers::pi / 2.0) seg.Sweep = sweep;
    else noticeEntry(*Sweep, "a sweep must lie between -90 and 90 degrees; the surface keeps its sweep.");
    seg.Dihedral = m_shown.value(*Dihedral, *DihedralUnits, "rad");
}

void LiftingSurfaceProps::acceptTable() {
    LiftingSurfaceClass& ls = *curr_ls;
    const int n = geometryTable->nRows() - 3;
    ls.nSegments(n);
    for (int i = 0; i < n; ++i) {
        const int r = 2 + i;
        LiftingSurfaceSegment& seg = *ls.segment(i);
        seg.semi_span = cellValue(start_col + SemispanCol, r, "m");
        seg.root_section = airfoilNamed(ls, geometryTable->textCell(start_col + AirfoilCol, r));
        seg.root_chord = cellValue(start_col + ChordCol, r, "m");
        seg.Dihedral = cellValue(start_col + DihedralCol, r, "rad");
        seg.Sweep = cellValue(start_col + SweepCol, r, "rad");
        seg.root_incidence = cellValue(start_col + IncidenceCol, r, "rad");
        seg.tip_section = airfoilNamed(ls, geometryTable->textCell(start_col + AirfoilCol, r + 1));
        seg.taper_ratio = cellValue(start_col + ChordCol, r + 1, "m") / seg.root_chord;
        seg.Twist = cellValue(start_col + IncidenceCol, r + 1, "rad") - seg.root_incidence;
    }
}
