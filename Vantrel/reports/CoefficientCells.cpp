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

std::vector<std::string> coefficientHeadings(const drawing& draw, bool with_alpha) {
    std::vector<std::string> headings;
    for (const auto& w : draw.wings) {
        const std::string name = ReportClass::escapeHtml(w->surfaceName());
        if (with_alpha) headings.push_back(name + " alpha");
        for (const char* suffix :
             {" Cl", " Cm (about CG)", " Cd", " Cla", " Cma (about CG)", " Cda", " Cle", " Cme (about CG)", " Cde"})
            headings.push_back(name + suffix);
    }
    for (const char* h : {"Fuselage Cl", "Fuselage Cm (about CG)", "Fuselage Cd", "Fuselage Cla",
                          "Fuselage Cma (about CG)", "Fuselage Cda", "Aircraft Cl", "Aircraft Cm (about CG)",
                          "Aircraft Cd", "Aircraft Cla", "Aircraft Cma (about CG)", "Aircraft Cda", "Aircraft Cle",
                          "Aircraft Cme (about CG)", "Aircraft Cde"})
        headings.emplace_back(h);
    return headings;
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
    const IFuselage* body = draw.Fuselage.get();
    for (double v : {body ? body->Cl(fc) : 0.0, body ? body->cm(fc, ref_point) : 0.0, body ? body->Cd(fc) : 0.0,
                     body ? body->Cla(fc) : 0.0, body ? body->Cma(fc, ref_point) : 0.0, body ? body->Cda(fc) : 0.0})
        cell(v);
    std::optional<Point3> about_a = ref_point;
    std::optional<Point3> about_e = ref_point;
    for (double v : {analysis::calcCl(draw, fc), analysis::calcCm(draw, fc, ref_point), analysis::calcCd(draw, fc),
                     analysis::calcCla(draw, fc), analysis::calcCma(draw, fc, about_a), analysis::calcCda(draw, fc),
                     analysis::calcCle(draw, fc), analysis::calcCme(draw, fc, about_e), analysis::calcCde(draw, fc)})
        cell(v);
}

}  // namespace reports
