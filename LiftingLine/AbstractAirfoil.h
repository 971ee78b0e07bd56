#pragma once
// What an Airfoil object forwards its members to: the data of one airfoil.

#include <string>

namespace murvane {

class AbstractAirfoil {
public:
    virtual ~AbstractAirfoil() = default;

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
};

}  // namespace murvane
