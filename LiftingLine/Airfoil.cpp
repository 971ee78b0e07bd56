#include "LiftingLine/Airfoil.h"

namespace murvane {

using com::E_FAIL;
using com::HRESULT;
using com::S_OK;

template <class T, class Query>
HRESULT Airfoil::answer(T* out, Query query) const {
    if (!out || !m_data || !m_data->hasData()) return E_FAIL;
    *out = query(*m_data);
    return S_OK;
}

template <class T, class Query>
HRESULT Airfoil::describe(T* out, Query query) const {
    if (!out || !m_data) return E_FAIL;
    *out = query(*m_data);
    return S_OK;
}

namespace {

using Coefficient = double (AbstractAirfoil::*)(double, double, double) const;
using PolarValue = double (AbstractAirfoil::*)(double, double) const;

// Prandtl-Glauert has no meaning below 0 and the data none above 1.
bool machInRange(double M) { return M >= 0.0 && M <= 1.0; }

auto coefficient(Coefficient member, double alpha, double M, double Re) {
    return [=](const AbstractAirfoil& d) { return (d.*member)(alpha, M, Re); };
}

auto polarValue(PolarValue member, double M, double Re) {
    return [=](const AbstractAirfoil& d) { return (d.*member)(M, Re); };
}

}  // namespace

HRESULT Airfoil::Cl(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cl, alpha, M, Re));
}

HRESULT Airfoil::Cm(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cm, alpha, M, Re));
}

HRESULT Airfoil::Cla(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cla, alpha, M, Re));
}

HRESULT Airfoil::Cd(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cd, alpha, M, Re));
}

HRESULT Airfoil::Cda(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cda, alpha, M, Re));
}

HRESULT Airfoil::Cma(double alpha, double M, double Re, double* result) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(result, coefficient(&AbstractAirfoil::Cma, alpha, M, Re));
}

HRESULT Airfoil::getName(std::string* name) {
    return describe(name, [](const AbstractAirfoil& d) { return d.getName(); });
}

HRESULT Airfoil::getBlockName(std::string* filename) {
    return describe(filename, [](const AbstractAirfoil& d) { return d.getBlockName(); });
}

HRESULT Airfoil::getThickness(double* thickness) {
    return answer(thickness, [](const AbstractAirfoil& d) { return d.getThickness(); });
}

HRESULT Airfoil::getXac(double M, double Re, double* xac) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(xac, polarValue(&AbstractAirfoil::getXac, M, Re));
}

HRESULT Airfoil::getAlpha0lift(double M, double Re, double* alpha0lift) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(alpha0lift, polarValue(&AbstractAirfoil::getAlpha0lift, M, Re));
}

HRESULT Airfoil::getClmax(double M, double Re, double* clmax) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(clmax, polarValue(&AbstractAirfoil::getClmax, M, Re));
}

HRESULT Airfoil::getAlphaClmax(double M, double Re, double* alphaclmax) {
    if (!machInRange(M)) return com::E_INVALIDARG;
    return answer(alphaclmax, polarValue(&AbstractAirfoil::getAlphaClmax, M, Re));
}

HRESULT Airfoil::getDescription(std::string* desc) {
    return describe(desc, [](const AbstractAirfoil& d) { return d.getDescription(); });
}

HRESULT Airfoil::liftAndDrag(double alpha, double M, double Re, LookupMemo& memo, LiftDragCoefficients* out) const {
    if (!out || !m_data || !m_data->hasData()) return E_FAIL;
    *out = m_data->liftAndDrag(alpha, M, Re, memo);
    return S_OK;
}

std::string Airfoil::dataPath() const { return m_data ? m_data->dataPath() : std::string(); }

std::string Airfoil::damage() const { return m_data ? m_data->damage() : std::string(); }

std::string missingDataText(IAirfoil& section) {
    std::string name;
    if (section.getName(&name) != S_OK) name = "?";
    const auto* own = dynamic_cast<const Airfoil*>(&section);
    const std::string path = own ? own->dataPath() : std::string();
    const std::string damage = own ? own->damage() : std::string();
    const std::string file = "its data file" + (path.empty() ? std::string() : " \"" + path + "\"");
    if (!damage.empty()) return "The airfoil section \"" + name + "\" has no usable data: " + file + " is damaged: " + damage + ".";
    return "The airfoil section \"" + name + "\" has no usable data: " + file + " is missing or damaged.";
}

}  // namespace murvane
