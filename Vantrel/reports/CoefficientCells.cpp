/*
 * Turns the coefficients of every surface, the fuselage and the airplane into table headings and
 * matching rows of cells. The headings come from one table of suffixes, while the cells list their
 * analysis calls by hand in the same order, so a change to one needs the same change in the other.
 * A caller writes the headings once and then a row of cells per flight condition, passing the same
 * with_alpha to both and opening and closing each data row itself.
 */
#include "reports/CoefficientCells.h"

#include "analysis/AeroSums.h"
#include "core/settings/UnitSystems.h"
#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "document/FlightCondition.h"
#include "document/drawing.h"
#include "reports/ReportClass.h"

#include <optional>

namespace reports {

namespace {

// A coefficient is a pure number; its slopes with angle of attack and with elevator are per radian.
constexpr const char* kNumber = "-";
constexpr const char* kPerRadian = "1/rad";

struct Coefficient {
    const char* suffix;
    const char* unit;
};

// The order is shared with the three lists in writeCoefficientCells. The elevator slopes must stay
// last, since the fuselage takes only the first entries.
constexpr Coefficient kSurface[] = {{" Cl", kNumber},       {" Cm (about CG)", kNumber},       {" Cd", kNumber},
                                    {" Cla", kPerRadian},   {" Cma (about CG)", kPerRadian},   {" Cda", kPerRadian},
                                    {" Cle", kPerRadian},   {" Cme (about CG)", kPerRadian},   {" Cde", kPerRadian}};
// The fuselage has no elevator: its first six.
constexpr std::size_t kBodyCoefficients = 6;

}  // namespace

// Two surfaces with alpha give 2 x 10 + 6 + 9 = 35 columns, and 33 without.
std::vector<Column> coefficientColumns(const drawing& draw, bool with_alpha) {
    std::vector<Column> columns;
    const auto add = [&](const std::string& name, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) columns.push_back({name + kSurface[i].suffix, kSurface[i].unit});
    };
    for (const auto& w : draw.wings) {
        const std::string name = ReportClass::escapeHtml(w->surfaceName());
        if (with_alpha) columns.push_back({name + " alpha", UnitSystems::user_angle});
        add(name, std::size(kSurface));
    }
    add("Fuselage", kBodyCoefficients);
    add("Aircraft", std::size(kSurface));
    return columns;
}

void writeColumnHeadings(ReportClass& report, const std::vector<Column>& columns) {
    for (const bool units : {false, true}) {
        report.startRow();
        for (const Column& c : columns) report.writeHeaderCell("ALIGN=CENTER", units ? "(" + c.unit + ")" : c.heading);
        report.endRow();
    }
}

void writeCoefficientCells(ReportClass& report, const drawing& draw, const FlightCondition& fc,
                           const Point3& ref_point, bool with_alpha) {
    const auto cell = [&](double v) { report.writeDataCell("ALIGN=CENTER", Macros::formatNumber(v)); };
    for (const auto& w : draw.wings) {
        if (with_alpha) cell(Ostrand::ConvertUnits(w->lsAlpha(fc), "rad", UnitSystems::user_angle));
        for (double v : {w->Cl(fc), w->cm(fc, ref_point), w->Cd(fc), w->Cla(fc), w->Cma(fc, ref_point), w->Cda(fc),
                         w->Cle(fc), w->Cme(fc, ref_point), w->Cde(fc)})
            cell(v);
    }
    // The headings include the fuselage even when the design has none, so its six cells are then
    // written as 0 to keep the airplane's cells under their own headings.
    const IFuselage* body = draw.Fuselage.get();
    for (double v : {body ? body->Cl(fc) : 0.0, body ? body->cm(fc, ref_point) : 0.0, body ? body->Cd(fc) : 0.0,
                     body ? body->Cla(fc) : 0.0, body ? body->Cma(fc, ref_point) : 0.0, body ? body->Cda(fc) : 0.0})
        cell(v);
    // Each of the two slope calls gets its own optional point, so neither can affect the other's
    // and ref_point stays as given.
    std::optional<Point3> about_a = ref_point;
    std::optional<Point3> about_e = ref_point;
    for (double v : {analysis::calcCl(draw, fc), analysis::calcCm(draw, fc, ref_point), analysis::calcCd(draw, fc),
                     analysis::calcCla(draw, fc), analysis::calcCma(draw, fc, about_a), analysis::calcCda(draw, fc),
                     analysis::calcCle(draw, fc), analysis::calcCme(draw, fc, about_e), analysis::calcCde(draw, fc)})
        cell(v);
}

}  // namespace reports
