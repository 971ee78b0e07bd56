#pragma once
// The airfoils shipped beside the program, loaded as the program loads them:
// the "Airfoils" folder in the program's own folder, index file "Airfoils".

#include "LiftingLine/AirfoilList.h"

#include <filesystem>
#include <memory>
#include <string>

/// Null when the folder or the airfoil is missing.
inline std::shared_ptr<murvane::IAirfoil> shippedAirfoil(const std::string& name) {
    static const auto list = [] {
        auto loaded = std::make_shared<murvane::AirfoilList>();
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Airfoils";
        loaded->initialize(folder.string(), "Airfoils");
        return loaded;
    }();
    std::shared_ptr<murvane::IAirfoil> airfoil;
    list->Item(murvane::Variant::fromText(name), &airfoil);
    return airfoil;
}
