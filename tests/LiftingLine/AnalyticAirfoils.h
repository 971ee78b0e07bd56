#pragma once
// Sections given by formulas, free of any polar data: the thin-airfoil section
// of textbook wing theory and a cambered section that stalls. Slopes by central
// differences; Mach and Reynolds numbers play no part.

#include "LiftingLine/IAirfoil.h"

#include <cmath>
#include <numbers>
#include <string>

class AnalyticAirfoil : public murvane::IAirfoil {
public:
    com::HRESULT Cl(double alpha, double, double, double* v) override { return put(v, lift(alpha)); }
    com::HRESULT Cd(double alpha, double, double, double* v) override { return put(v, drag(alpha)); }
    com::HRESULT Cm(double alpha, double, double, double* v) override { return put(v, moment(alpha)); }
    com::HRESULT Cla(double alpha, double, double, double* v) override { return put(v, slope(&AnalyticAirfoil::lift, alpha)); }
    com::HRESULT Cda(double alpha, double, double, double* v) override { return put(v, slope(&AnalyticAirfoil::drag, alpha)); }
    com::HRESULT Cma(double alpha, double, double, double* v) override { return put(v, slope(&AnalyticAirfoil::moment, alpha)); }
    com::HRESULT getName(std::string* name) override { return put(name, std::string("analytic")); }
    com::HRESULT getBlockName(std::string* name) override { return put(name, std::string()); }
    com::HRESULT getThickness(double* v) override { return put(v, 0.1); }
    com::HRESULT getXac(double, double, double* v) override { return put(v, 0.25); }
    com::HRESULT getAlpha0lift(double, double, double* v) override { return put(v, 0.0); }
    com::HRESULT getClmax(double, double, double* v) override { return put(v, 1.4); }
    com::HRESULT getAlphaClmax(double, double, double* v) override { return put(v, 0.25); }
    com::HRESULT getDescription(std::string* desc) override { return put(desc, std::string()); }

protected:
    virtual double lift(double alpha) const = 0;
    virtual double drag(double alpha) const = 0;
    virtual double moment(double alpha) const = 0;

private:
    double slope(double (AnalyticAirfoil::*f)(double) const, double alpha) const {
        const double h = 1e-6;
        return ((this->*f)(alpha + h) - (this->*f)(alpha - h)) / (2 * h);
    }
    template <class T>
    static com::HRESULT put(T* out, const T& value) {
        if (!out) return com::E_FAIL;
        *out = value;
        return com::S_OK;
    }
};

/// Cl = cla (alpha - alpha0), constant Cd and Cm.
class LinearAirfoil final : public AnalyticAirfoil {
public:
    explicit LinearAirfoil(double cla = 2.0 * std::numbers::pi, double alpha0 = 0.0, double cd = 0.0, double cm = 0.0)
        : m_cla(cla), m_alpha0(alpha0), m_cd(cd), m_cm(cm) {}

private:
    double lift(double alpha) const override { return m_cla * (alpha - m_alpha0); }
    double drag(double) const override { return m_cd; }
    double moment(double) const override { return m_cm; }
    double m_cla, m_alpha0, m_cd, m_cm;
};

/// Thin-airfoil lift with polar drag below about 14 degrees from zero lift,
/// blending smoothly into flat-plate lift and drag beyond.
class StallingAirfoil final : public AnalyticAirfoil {
private:
    static constexpr double kDeg = std::numbers::pi / 180;
    static constexpr double kAlpha0 = -2 * kDeg;
    static constexpr double kStall = 14 * kDeg;

    static double separated(double alpha) {   // 0 attached, 1 separated
        return 1.0 / (1.0 + std::exp(-(std::fabs(alpha - kAlpha0) - kStall) / (1.5 * kDeg)));
    }
    static double attachedLift(double alpha) { return 0.9 * 2 * std::numbers::pi * (alpha - kAlpha0); }
    double lift(double alpha) const override {
        const double s = separated(alpha);
        return (1 - s) * attachedLift(alpha) + s * std::sin(2 * alpha);
    }
    double drag(double alpha) const override {
        const double s = separated(alpha), cl = attachedLift(alpha);
        return (1 - s) * (0.008 + 0.01 * cl * cl) + s * (0.02 + 1.28 * std::sin(alpha) * std::sin(alpha));
    }
    double moment(double) const override { return -0.05; }
};
