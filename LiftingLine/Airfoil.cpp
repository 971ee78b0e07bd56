#include "LiftingLine/Airfoil.h"

namespace murvane {

using com::E_FAIL;
using com::HRESULT;
using com::S_OK;

template <class T, class Query>
HRESULT Airfoil::answer(T* out, Query query) const {
    if (!out || !m_data) return E_FAIL;
    *out = query(*m_data);
    return S_OK;
}

HRESULT Airfoil::Cl(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cl(alpha, M, Re); });
}

HRESULT Airfoil::Cm(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cm(alpha, M, Re); });
}

HRESULT Airfoil::Cla(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cla(alpha, M, Re); });
}

HRESULT Airfoil::Cd(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cd(alpha, M, Re); });
}

HRESULT Airfoil::Cda(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cda(alpha, M, Re); });
}

HRESULT Airfoil::Cma(double alpha, double M, double Re, double* result) {
    return answer(result, [&](const AbstractAirfoil& d) { return d.Cma(alpha, M, Re); });
}

HRESULT Airfoil::getName(std::string* name) {
    return answer(name, [](const AbstractAirfoil& d) { return d.getName(); });
}

HRESULT Airfoil::getBlockName(std::string* filename) {
    return answer(filename, [](const AbstractAirfoil& d) { return d.getBlockName(); });
}

HRESULT Airfoil::getThickness(double* thickness) {
    return answer(thickness, [](const AbstractAirfoil& d) { return d.getThickness(); });
}

HRESULT Airfoil::getXac(double M, double Re, double* xac) {
    return answer(xac, [&](const AbstractAirfoil& d) { return d.getXac(M, Re); });
}

HRESULT Airfoil::getAlpha0lift(double M, double Re, double* alpha0lift) {
    return answer(alpha0lift, [&](const AbstractAirfoil& d) { return d.getAlpha0lift(M, Re); });
}

HRESULT Airfoil::getClmax(double M, double Re, double* clmax) {
    return answer(clmax, [&](const AbstractAirfoil& d) { return d.getClmax(M, Re); });
}

HRESULT Airfoil::getAlphaClmax(double M, double Re, double* alphaclmax) {
    return answer(alphaclmax, [&](const AbstractAirfoil& d) { return d.getAlphaClmax(M, Re); });
}

HRESULT Airfoil::getDescription(std::string* desc) {
    return answer(desc, [](const AbstractAirfoil& d) { return d.getDescription(); });
}

}  // namespace murvane
