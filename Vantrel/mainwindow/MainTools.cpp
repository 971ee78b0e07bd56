#include "mainwindow/MainTools.h"

#include <algorithm>
#include <array>

namespace mainwindow {

namespace {
#include "mainwindow/MainToolsTable.inc"

constexpr std::array<ToolbarCheck, 9> kToolbarChecks{{
    {"tbarFile", "mnuViewToolbarsFile"},
    {"tbarUndo", "mnuViewToolbarsUndo"},
    {"tbarHelp", "mnuViewToolbarsHelp"},
    {"tbarDraw", "mnuViewToolbarsDraw"},
    {"tbarBlocks", "mnuViewToolbarsBlocks"},
    {"tbarZoom", "mnuViewToolbarsZoom"},
    {"tbarModify", "mnuViewToolbarsModify"},
    {"tbarOSnap", "mnuViewToolbarsOSnap"},
    {"tbarDimensions", "mnuViewToolbarsDim"},
}};
}  // namespace

std::span<const ToolDef> toolTable() { return kToolTable; }
std::span<const PlacementDef> placementTable() { return kPlacementTable; }
std::span<const BarDef> barTable() { return kBarTable; }
std::span<const ToolbarCheck> toolbarChecks() { return kToolbarChecks; }

const ToolDef* findToolDef(std::string_view name) {
    auto it = std::find_if(std::begin(kToolTable), std::end(kToolTable),
                           [&](const ToolDef& t) { return name == t.name; });
    return it == std::end(kToolTable) ? nullptr : &*it;
}

std::vector<PlacementDef> barPlacements(std::string_view bar) {
    std::vector<PlacementDef> out;
    for (const PlacementDef& p : kPlacementTable)
        if (bar == p.bar) out.push_back(p);
    return out;
}

}  // namespace mainwindow
