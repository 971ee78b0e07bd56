#include "reports/ReportValues.h"

#include "core/text/NumberText.h"
#include "core/units/Ostrand.h"
#include "reports/ReportClass.h"

#include <cmath>

namespace reports {

Value finite(double v) { return std::isfinite(v) ? Value(v) : std::nullopt; }

Value quotient(double numerator, double denominator) {
    if (denominator == 0.0) return std::nullopt;
    return finite(numerator / denominator);
}

Value scaled(const Value& v, double factor) { return v ? finite(*v * factor) : std::nullopt; }

std::string numberText(const Value& v) { return v ? Macros::formatNumber(*v) : notAvailable; }

std::string numberText(const Value& v, const std::string& si_units, const std::string& user_units) {
    return v ? numberText(finite(Ostrand::ConvertUnits(*v, si_units, user_units))) : notAvailable;
}

std::string userQuantity(double v, const std::string& si_units, const std::string& user_units) {
    return Macros::formatNumber(Ostrand::ConvertUnits(v, si_units, user_units)) + " " + user_units;
}

void writeEntry(ReportClass& report, const std::string& label, const Value& v, const std::string& si_units,
                const std::string& user_units) {
    if (v) {
        report.writeDoubleEntry(label, *v, si_units, user_units);
        return;
    }
    // The row keeps the shape writeDoubleEntry gives it, so the columns stay aligned.
    report.startRow();
    report.writeDataCell("ALIGN=RIGHT", label);
    report.writeDataCell("ALIGN=CENTER", notAvailable);
    if (!si_units.empty() && !user_units.empty()) report.writeDataCell("ALIGN=CENTER", notAvailable);
    report.endRow();
}

void writeDualEntry(ReportClass& report, const std::string& label, const Value& v1, const std::string& si_units1,
                    const std::string& user_units1, const Value& v2, const std::string& si_units2,
                    const std::string& user_units2) {
    if (v1 && v2) {
        report.writeDualDoubleEntry(label, *v1, si_units1, user_units1, *v2, si_units2, user_units2);
        return;
    }
    // Five cells, as writeDualDoubleEntry writes them.
    const auto pair = [&report](const Value& v, const std::string& si_units, const std::string& user_units) {
        const bool both = !si_units.empty() && !user_units.empty();
        report.writeDataCell("ALIGN=CENTER", v ? numberText(v) + " " + si_units : notAvailable);
        report.writeDataCell(both ? "ALIGN=CENTER" : "",
                             !both ? "" : v ? numberText(v, si_units, user_units) + " " + user_units : notAvailable);
    };
    report.startRow();
    report.writeDataCell("ALIGN=RIGHT", label);
    pair(v1, si_units1, user_units1);
    pair(v2, si_units2, user_units2);
    report.endRow();
}

}  // namespace reports
