#pragma once
// The Airfoil class: answers IAirfoil from its AirfoilData. Made by the airfoil
// list with data; made directly by a client it has none and answers E_FAIL, as it
// does for values when its data file could not be read. A Mach number outside 0
// to 1 is refused with E_INVALIDARG.

#include "LiftingLine/MurvaneApi.h"
#include "LiftingLine/AbstractAirfoil.h"
#include "LiftingLine/IAirfoil.h"

#include "com/Object.h"

#include <memory>

namespace murvane {

class MURVANE_API Airfoil final : public com::Object, public IAirfoil {
public:
    Airfoil() = default;
    explicit Airfoil(std::shared_ptr<const AbstractAirfoil> data) : m_data(std::move(data)) {}

    com::HRESULT Cl(double alpha, double M, double Re, double* result) override;
    com::HRESULT Cm(double alpha, double M, double Re, double* result) override;
    com::HRESULT Cla(double alpha, double M, double Re, double* result) override;
    com::HRESULT Cd(double alpha, double M, double Re, double* result) override;
    com::HRESULT Cda(double alpha, double M, double Re, double* result) override;
    com::HRESULT Cma(double alpha, double M, double Re, double* result) override;
    com::HRESULT getName(std::string* name) override;
    com::HRESULT getBlockName(std::string* filename) override;
    com::HRESULT getThickness(double* thickness) override;
    com::HRESULT getXac(double M, double Re, double* xac) override;
    com::HRESULT getAlpha0lift(double M, double Re, double* alpha0lift) override;
    com::HRESULT getClmax(double M, double Re, double* clmax) override;
    com::HRESULT getAlphaClmax(double M, double Re, double* alphaclmax) override;
    com::HRESULT getDescription(std::string* desc) override;

    /// Cl, Cd, Cla and Cda in one lookup, for the models of this library: E_FAIL
    /// without data, as the single members. A Mach number past 1 is answered as
    /// the data's correction takes it, since a blade tip may pass it.
    com::HRESULT liftAndDrag(double alpha, double M, double Re, LookupMemo& memo, LiftDragCoefficients* out) const;
    /// The data file, so that a failure can name it; empty without data object.
    std::string dataPath() const;
    /// What is wrong in that file; empty when nothing is.
    std::string damage() const;

private:
    template <class T, class Query>
    com::HRESULT answer(T* out, Query query) const;   ///< E_FAIL without usable data
    template <class T, class Query>
    com::HRESULT describe(T* out, Query query) const;   ///< names answer while there is any data object

    std::shared_ptr<const AbstractAirfoil> m_data;
};

/// What to tell the user of a section that answered E_FAIL: its name and, for
/// one of this library's airfoils, its data file.
MURVANE_API std::string missingDataText(IAirfoil& section);

}  // namespace murvane
