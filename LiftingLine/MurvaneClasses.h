#pragma once
// The creatable classes of Murvane and the identifiers clients create them by.
// Class identifiers are fixed once and never changed.

#include "com/ServerRegistration.h"

namespace murvane {

/// The library identifier that every class's "TypeLib" key names.
inline constexpr const char* kLibraryId = "{ED3BF460-F052-4A51-A794-49B798034BA6}";

struct MurvaneClass {
    com::ClassRegistration registration;
    bool apartmentThreaded;   ///< writes "ThreadingModel" = "Apartment"
};

inline const MurvaneClass kAirfoilListClass{
    {"{94A5F65B-F21A-43A8-87C8-DE73A698B74A}", "Murvane.AirfoilList.1", "Murvane.AirfoilList", "AirfoilList Class"},
    false};
inline const MurvaneClass kAirfoilClass{
    {"{895DC8AF-C90D-4BB8-A5CF-17B711ECBF66}", "Murvane.Airfoil.1", "Murvane.Airfoil", "Airfoil Class"}, true};
inline const MurvaneClass kLiftingLineModelClass{
    {"{1AFB4CCA-9412-4AE1-A9C5-7F61C41A584C}", "Murvane.LiftingLineModel.1", "Murvane.LiftingLineModel",
     "LiftingLineModel Class"},
    false};
inline const MurvaneClass kPropModelClass{
    {"{F258BADE-89AF-4E01-8DAF-100FEEDB1E29}", "Murvane.PropModel.1", "Murvane.PropModel", "PropModel Class"}, true};

}  // namespace murvane
