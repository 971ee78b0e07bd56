#pragma once
// What an Airfoil object forwards its members to: the data of one airfoil.

#include <string>

namespace murvane {

/// Lift and drag with their slopes against alpha at one point: what a blade
/// element asks of its section.
struct LiftDragCoefficients {
    double Cl = 0.0, Cd = 0.0, Cla = 0.0, Cda = 0.0;
};

class AbstractAirfoil {
public:
    virtual ~AbstractAirfoil() = default;

    /// False when the data file could not be read or holds no usable polar: the
    /// values would be zeros that pass for data.
    virtual bool hasData() const { return true; }
    virtual std::string getBlockName() const = 0;
    virtual std::string getName() const = 0;
    virtual std::string getDescription() const = 0;
    virtual double Cda(double alpha, double M, double Re) const = 0;
    virtual double Cd(double alpha, double M, double Re) const = 0;
    virtual double Cma(double alpha, double M, double Re) const = 0;
    virtual double Cm(double alpha, double M, double Re) const = 0;
    virtual double Cla(double alpha, double M, double Re) const = 0;
    virtual double Cl(double alpha, double M, double Re) const = 0;
    virtual double getThickness() const = 0;
    virtual double getXac(double M, double Re) const = 0;
    virtual double getAlpha0lift(double M, double Re) const = 0;
    virtual double getClmax(double M, double Re) const = 0;
    virtual double getAlphaClmax(double M, double Re) const = 0;
    /// Cl, Cd, Cla and Cda as the four single members answer them, at the cost of one lookup.
    virtual LiftDragCoefficients liftAndDrag(double alpha, double M, double Re) const = 0;
};

}  // namespace murvane
