#include "lifting_surfaces/SectionCalls.h"

#include "core/errors/VtError.h"

#include "LiftingLine/Airfoil.h"

namespace section_calls {
namespace {

template <class Call>
double ask(murvane::IAirfoil* section, std::string_view source, Call call) {
    if (!section) throw VtError(vtErrInvalidCall, std::string(source), "The segment has no airfoil section.");
    double result = 0.0;
    const com::HRESULT hr = call(*section, &result);
    if (hr == com::E_INVALIDARG) {
        std::string name;
        if (section->getName(&name) != com::S_OK) name = "?";
        throw VtError(vtErrInvalidCall, std::string(source),
                      "The airfoil section \"" + name + "\" was asked at a Mach number outside 0 to 1.");
    }
    if (hr != com::S_OK) throw VtError(vtErrDamagedDataFile, std::string(source), murvane::missingDataText(*section));
    return result;
}

}  // namespace

double value(murvane::IAirfoil* section, AtAngle member, double alpha, double M, double Re,
             std::string_view source) {
    return ask(section, source, [&](murvane::IAirfoil& s, double* r) { return (s.*member)(alpha, M, Re, r); });
}

double value(murvane::IAirfoil* section, AtCondition member, double M, double Re, std::string_view source) {
    return ask(section, source, [&](murvane::IAirfoil& s, double* r) { return (s.*member)(M, Re, r); });
}

double thickness(murvane::IAirfoil* section, std::string_view source) {
    return ask(section, source, [](murvane::IAirfoil& s, double* r) { return s.getThickness(r); });
}

}  // namespace section_calls
