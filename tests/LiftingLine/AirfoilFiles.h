#pragma once
// Small airfoil data files for the tests.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace murvane_test {

struct SyntheticPolar {
    double Re = 1e6;
    double M = 0.0;
    std::vector<double> alphasDeg;
    std::function<double(double)> Cl = [](double) { return 0.0; };   ///< of alpha in degrees
    std::function<double(double)> Cd = [](double) { return 0.01; };
    std::function<double(double)> Cm = [](double) { return 0.0; };
};

inline std::vector<double> degreeRange(double first, double last, double step) {
    std::vector<double> alphas;
    for (double a = first; a <= last + 1e-9; a += step) alphas.push_back(a);
    return alphas;
}

/// One set holding the given polars, in the data file's INI form.
inline std::string dataFileText(const std::vector<SyntheticPolar>& polars, double thickness = 0.12) {
    std::string text = "[Airfoil]\nDescription1=Synthetic section\nThickness=" + std::to_string(thickness) +
                       "\nNumberSets=1\n\n[Set1]\nOrigin=test\nDescription1=analytic\nNumberPolars=" +
                       std::to_string(polars.size()) + "\n";
    char line[160];
    for (std::size_t j = 0; j < polars.size(); ++j) {
        const SyntheticPolar& p = polars[j];
        std::snprintf(line, sizeof line, "\n[Set1-Polar%zu]\nReynoldsNumber=%.17g\nMachNumber=%.17g\n", j + 1, p.Re, p.M);
        text += line;
        text += "Clmax=1.5\nAlphaClmax=15\nNumberPoints=" + std::to_string(p.alphasDeg.size()) + "\n";
        for (std::size_t k = 0; k < p.alphasDeg.size(); ++k) {
            const double a = p.alphasDeg[k];
            std::snprintf(line, sizeof line, "Value%02zu=%.17g %.17g %.17g %.17g\n", k + 1, a, p.Cl(a), p.Cd(a), p.Cm(a));
            text += line;
        }
    }
    return text;
}

}  // namespace murvane_test
