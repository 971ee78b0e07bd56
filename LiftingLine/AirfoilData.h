#pragma once
// The polars of one airfoil, read from its data file, and the lookup that turns
// (alpha, M, Re) into section coefficients: the nearest polar is chosen (no
// blending), coefficients are interpolated linearly in alpha, slopes are
// least-squares fits over neighbouring points, and lift and moment are
// corrected for Mach number by the Prandtl-Glauert factor.

#include "LiftingLine/AbstractAirfoil.h"
#include "LiftingLine/AirfoilPolar.h"

#include <cstdint>
#include <string>
#include <vector>

namespace murvane {

struct AirfoilPolarSet {
    std::string origin;
    std::string description;
    std::vector<AirfoilPolar> polars;
};

class AirfoilData final : public AbstractAirfoil {
public:
    /// Reads the data file at once. Never fails: a missing or damaged file, a polar whose Mach
    /// number is outside 0 to 1, or a value past its range (a thickness that is no fraction of
    /// the chord, a number that is not finite) gives an airfoil without data, the last saying why.
    AirfoilData(std::string name, std::string dataPath, std::string blockPath);
    // The lookup memo is keyed by m_id, which a copy or a move would share.
    AirfoilData(const AirfoilData&) = delete;
    AirfoilData& operator=(const AirfoilData&) = delete;

    bool hasData() const override { return m_hasData; }
    std::string dataPath() const override { return m_dataPath; }
    std::string damage() const override { return m_damage; }
    std::string getBlockName() const override { return m_blockPath; }
    std::string getName() const override { return m_name; }
    std::string getDescription() const override { return m_description; }
    double Cda(double alpha, double M, double Re) const override;
    double Cd(double alpha, double M, double Re) const override;
    double Cma(double alpha, double M, double Re) const override;
    double Cm(double alpha, double M, double Re) const override;
    double Cla(double alpha, double M, double Re) const override;
    double Cl(double alpha, double M, double Re) const override;
    double getThickness() const override { return m_thickness; }
    double getXac(double M, double Re) const override;
    double getAlpha0lift(double M, double Re) const override;
    double getClmax(double M, double Re) const override;
    double getAlphaClmax(double M, double Re) const override;
    using AbstractAirfoil::liftAndDrag;
    LiftDragCoefficients liftAndDrag(double alpha, double M, double Re, LookupMemo& memo) const override;

    const std::vector<AirfoilPolarSet>& sets() const { return m_sets; }
    /// The polar nearest to (M, Re), or null when there is none.
    const AirfoilPolar* findPolar(double M, double Re) const;

private:
    using Column = double PolarPoint::*;
    struct Lookup {
        const AirfoilPolar* polar = nullptr;
        bool inRange = false;   ///< alpha within the polar's points
        int interval = -1;      ///< of the points about alpha, -1 when none holds it
    };
    /// The nearest polar and the interval about alpha.
    Lookup locate(double alpha, double M, double Re) const;
    Lookup locate(double alpha, double M, double Re, LookupMemo& memo) const;
    /// Whether alpha is within the polar's points, and its interval there.
    static Lookup within(const AirfoilPolar* polar, double alpha, int hint);
    /// The same, keeping the last answer per thread: a section is asked several
    /// coefficients at the same point in a row.
    Lookup lookup(double alpha, double M, double Re) const;
    /// The column at alpha within the polar's range, before any Mach correction.
    double interpolate(const Lookup& at, Column column, double alpha) const;
    double interpolate(Column column, double alpha, double M, double Re) const;
    double fitSlope(Column column, double alpha, double M, double Re) const;
    /// A per-polar value of the nearest polar, 0 when there is none.
    double polarValue(double AirfoilPolar::*member, double M, double Re) const;

    std::uint64_t m_id;   ///< never reused, unlike an address
    std::string m_name;
    std::string m_description;
    std::string m_dataPath;
    std::string m_blockPath;
    double m_thickness = 0.0;
    std::vector<AirfoilPolarSet> m_sets;
    std::vector<const AirfoilPolar*> m_polars;   ///< every set's polars in the order they are searched
    bool m_hasData = false;
    std::string m_damage;   ///< the first value found beyond its range, as the file names it
};

}  // namespace murvane
