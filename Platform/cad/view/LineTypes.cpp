#include "cad/view/LineTypes.h"

#include <array>

namespace cad {

namespace {

std::vector<double> scaled(std::vector<double> p, double f) {
    for (double& v : p) v *= f;
    return p;
}

const std::array<std::vector<double>, 24>& lineTypes() {
    static const std::vector<double> border{0.5, -0.25, 0.5, -0.25, 0.0, -0.25};
    static const std::vector<double> center{1.25, -0.25, 0.25, -0.25};
    static const std::vector<double> dashDot{0.5, -0.25, 0.0, -0.25};
    static const std::vector<double> dashed{0.5, -0.25};
    static const std::vector<double> divide{0.5, -0.25, 0.0, -0.25, 0.0, -0.25};
    static const std::vector<double> dot{0.0, -0.25};
    static const std::vector<double> hidden{0.25, -0.125};
    static const std::vector<double> phantom{1.25, -0.25, 0.25, -0.25, 0.25, -0.25};
    // In the order of their codes, 100 upward.
    static const std::array<std::vector<double>, 24> table{{
        center,
        dashDot,
        dashed,
        hidden,
        scaled(hidden, 0.5),
        border,
        scaled(border, 0.5),
        scaled(border, 2.0),
        scaled(center, 0.5),
        scaled(center, 2.0),
        scaled(dashDot, 0.5),
        scaled(dashDot, 2.0),
        scaled(dashed, 0.5),
        scaled(dashed, 2.0),
        divide,
        scaled(divide, 0.5),
        scaled(divide, 2.0),
        dot,
        scaled(dot, 0.5),
        scaled(dot, 2.0),
        scaled(hidden, 2.0),
        phantom,
        scaled(phantom, 0.5),
        scaled(phantom, 2.0),
    }};
    return table;
}

}  // namespace

const std::vector<double>& lineTypePattern(int penStyle) {
    static const std::vector<double> continuous;
    if (penStyle < 100 || penStyle > 123) return continuous;
    return lineTypes()[static_cast<std::size_t>(penStyle - 100)];
}

}  // namespace cad
