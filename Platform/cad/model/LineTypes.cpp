#include "cad/model/LineTypes.h"

#include "cad/model/Table.h"

#include <span>

namespace cad {

namespace {

struct LineType {
    int code;
    const char* name;
    std::vector<double> dashes;
};

std::span<const LineType> lineTypes() {
    static const LineType table[] = {
        {999, "ByLayer", {}},
        {998, "ByBlock", {}},
        {0, "Continuous", {}},
        {1, "API_DASH", {0.5, -0.25}},
        {2, "API_DOT", {0, -0.25}},
        {3, "API_DASHDOT", {0.5, -0.25, 0, -0.25}},
        {4, "API_DASHDOTDOT", {0.5, -0.25, 0, -0.25, 0, -0.25}},
        {100, "CENTER", {1.25, -0.25, 0.25, -0.25}},
        {101, "DASHDOT", {0.5, -0.25, 0, -0.25}},
        {102, "DASHED", {0.5, -0.25}},
        {103, "HIDDEN", {0.25, -0.125}},
        {104, "HIDDEN2", {0.125, -0.0625}},
        {105, "BORDER", {0.5, -0.25, 0.5, -0.25, 0, -0.25}},
        {106, "BORDER2", {0.25, -0.125, 0.25, -0.125, 0, -0.125}},
        {107, "BORDERX2", {1, -0.5, 1, -0.5, 0, -0.5}},
        {108, "CENTER2", {0.75, -0.125, 0.125, -0.125}},
        {109, "CENTERX2", {2.5, -0.5, 0.5, -0.5}},
        {110, "DASHDOT2", {0.25, -0.125, 0, -0.125}},
        {111, "DASHDOTX2", {1, -0.5, 0, -0.5}},
        {112, "DASHED2", {0.25, -0.125}},
        {113, "DASHEDX2", {1, -0.5}},
        {114, "DIVIDE", {0.5, -0.25, 0, -0.25, 0, -0.25}},
        {115, "DIVIDE2", {0.25, -0.125, 0, -0.125, 0, -0.125}},
        {116, "DIVIDEX2", {1, -0.5, 0, -0.5, 0, -0.5}},
        {117, "DOT", {0, -0.25}},
        {118, "DOT2", {0, -0.125}},
        {119, "DOTX2", {0, -0.5}},
        {120, "HIDDENX2", {0.5, -0.25}},
        {121, "PHANTOM", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {122, "PHANTOM2", {0.625, -0.125, 0.125, -0.125, 0.125, -0.125}},
        {123, "PHANTOMX2", {2.5, -0.5, 0.5, -0.5, 0.5, -0.5}},
    };
    return table;
}

const LineType* withCode(int penStyle) {
    for (const LineType& t : lineTypes())
        if (t.code == penStyle) return &t;
    return nullptr;
}

}  // namespace

const char* lineTypeName(int penStyle) {
    const LineType* t = withCode(penStyle);
    return t ? t->name : "Continuous";
}

int penStyleOf(std::string_view name, bool* known) {
    for (const LineType& t : lineTypes())
        if (sameName(t.name, name)) {
            if (known) *known = true;
            return t.code;
        }
    if (known) *known = false;
    return 0;
}

const std::vector<double>& lineTypeDashes(int penStyle) {
    static const std::vector<double> continuous;
    const LineType* t = withCode(penStyle);
    return t ? t->dashes : continuous;
}

}  // namespace cad
