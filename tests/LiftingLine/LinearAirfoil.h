#pragma once
// A section with a straight lift line, constant drag and moment: the thin-airfoil
// section of textbook wing theory, free of any polar data.

#include "LiftingLine/IAirfoil.h"

#include <memory>
#include <numbers>
#include <string>

class LinearAirfoil final : public murvane::IAirfoil {
public:
    explicit LinearAirfoil(double cla = 2.0 * std::numbers::pi, double alpha0 = 0.0, double cd = 0.0, double cm = 0.0)
        : m_cla(cla), m_alpha0(alpha0), m_cd(cd), m_cm(cm) {}

    com::HRESULT Cl(double alpha, double, double, double* v) override { return put(v, m_cla * (alpha - m_alpha0)); }
    com::HRESULT Cm(double, double, double, double* v) override { return put(v, m_cm); }
    com::HRESULT Cla(double, double, double, double* v) override { return put(v, m_cla); }
    com::HRESULT Cd(double, double, double, double* v) override { return put(v, m_cd); }
    com::HRESULT Cda(double, double, double, double* v) override { return put(v, 0.0); }
    com::HRESULT Cma(double, double, double, double* v) override { return put(v, 0.0); }
    com::HRESULT getName(std::string* name) override { return put(name, std::string("linear")); }
    com::HRESULT getBlockName(std::string* name) override { return put(name, std::string()); }
    com::HRESULT getThickness(double* v) override { return put(v, 0.0); }
    com::HRESULT getXac(double, double, double* v) override { return put(v, 0.25); }
    com::HRESULT getAlpha0lift(double, double, double* v) override { return put(v, m_alpha0); }
    com::HRESULT getClmax(double, double, double* v) override { return put(v, 10.0); }
    com::HRESULT getAlphaClmax(double, double, double* v) override { return put(v, 1.5); }
    com::HRESULT getDescription(std::string* desc) override { return put(desc, std::string()); }

private:
    template <class T>
    static com::HRESULT put(T* out, const T& value) {
        if (!out) return com::E_FAIL;
        *out = value;
        return com::S_OK;
    }
    double m_cla, m_alpha0, m_cd, m_cm;
};
