// Writes the three instrument-panel templates the X-Plane export copies its panel
// from: a cleared record of each version with no head-up display and the
// cockpit type 6 where the version has one.
//   PanelTemplates <folder>
// The output is committed in data/; never part of the program.

#include "Dorvex/ACFFile.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

bool writeTemplate(dorvex::IACFFile& acf, const std::string& path, const char* hudField, bool hasCockpit) {
    acf.initialize();
    bool ok = com::SUCCEEDED(acf.putLong(hudField, {}, 0));
    if (hasCockpit) ok = ok && com::SUCCEEDED(acf.putLong("cockpit_type", {}, 6));
    ok = ok && com::SUCCEEDED(acf.writeFile(path));
    if (!ok) std::cerr << "PanelTemplates: cannot write " << path << "\n";
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: PanelTemplates <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    dorvex::ACFFile_v5 v5;
    dorvex::ACFFile_v6 v6;
    dorvex::ACFFile_v7 v7;
    const bool ok = writeTemplate(v5, folder + "/PanelTemplate_v532.acf", "HUDtype", false) &&
                    writeTemplate(v6, folder + "/PanelTemplate_v600.acf", "HUDtype", true) &&
                    writeTemplate(v7, folder + "/PanelTemplate_v700.acf", "HUD_type", true);
    return ok ? 0 : 1;
}
