#pragma once
// What an Airfoil object forwards its members to: the data of one airfoil.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace murvane {

/// Lift and drag with their slopes against alpha at one point: what a blade
/// element asks of its section.
struct LiftDragCoefficients {
    double Cl = 0.0, Cd = 0.0, Cla = 0.0, Cda = 0.0;
};

/// What a caller that asks again and again at one place (a blade station) keeps
/// between lookups, so that each answers as a fresh one would, in fewer steps: the
/// Reynolds-number terms of the polar choice, the interval last found and the
/// slopes last fitted, with the points they were fitted through.
struct LookupMemo {
    std::uint64_t owner = 0;   ///< the airfoil's own number, never reused
    double reynolds = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> reynoldsTerms;   ///< one per polar, in the order they are searched
    const void* polar = nullptr;
    int interval = -1;
    const void* fitPolar = nullptr;
    int fitInterval = -1, fitFirst = 0, fitLast = -1;
    double liftSlope = 0.0, dragSlope = 0.0;   ///< before any Mach correction
};

class AbstractAirfoil {
public:
    virtual ~AbstractAirfoil() = default;

    /// False when the data file could not be read or holds no usable polar: the
    /// values would be zeros that pass for data.
    virtual bool hasData() const { return true; }
    /// The file the values are read from, for messages; empty when there is none.
    virtual std::string dataPath() const { return {}; }
    /// What is wrong in that file ("its thickness is nan"); empty when nothing is.
    virtual std::string damage() const { return {}; }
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
    virtual LiftDragCoefficients liftAndDrag(double alpha, double M, double Re, LookupMemo& memo) const = 0;
    LiftDragCoefficients liftAndDrag(double alpha, double M, double Re) const {
        LookupMemo fresh;
        return liftAndDrag(alpha, M, Re, fresh);
    }
};

}  // namespace murvane
