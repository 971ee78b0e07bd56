// What the explorer keeps between showings: its placement and the layout of its splitters.
#include "explorer/FrmDrawingExplorer.h"

#include "explorer/Splitter.h"
#include "mainwindow/WindowPlacement.h"
#include "registry/RegistryStore.h"
#include "registry/SettingsStore.h"

#include <QStringList>

#include <string>

namespace {

constexpr const char* kApp = "Vantrel";
constexpr const char* kSection = "Settings";
constexpr const char* kPlacement = "Explorer";

std::string layoutKey(const Splitter& s) { return kPlacement + s.objectName().toStdString(); }

// "HorizontalSplit=True;SplitPercent=38;SplitWidth=80": the splitter's stored settings but the
// names of its panes, which are the explorer's own.
std::string layoutText(const Splitter& s) {
    return std::string("HorizontalSplit=") + (s.HorizontalSplit() ? "True" : "False") +
           ";SplitPercent=" + std::to_string(s.SplitPercent()) + ";SplitWidth=" + std::to_string(s.SplitWidth());
}

SplitterPropertyBag layoutFromText(const std::string& text) {
    SplitterPropertyBag bag;
    for (const QString& item : QString::fromStdString(text).split(';', Qt::SkipEmptyParts)) {
        const QString key = item.section('=', 0, 0).trimmed();
        if (key == "HorizontalSplit" || key == "SplitPercent" || key == "SplitWidth")
            bag.emplace_back(key.toStdString(), item.section('=', 1).trimmed());
    }
    return bag;
}

}  // namespace

void FrmDrawingExplorer::readLayout(Splitter& s, SplitterPropertyBag design) {
    // what was kept comes after the design's values, and a later key wins
    for (auto& kept : layoutFromText(keystore::getSetting(kApp, kSection, layoutKey(s)))) design.push_back(std::move(kept));
    s.readProperties(design);
    connect(&s, &Splitter::propertyChanged, this, [this, &s] { storeLayout(s); });
}

void FrmDrawingExplorer::storeLayout(const Splitter& s) { keystore::saveSetting(kApp, kSection, layoutKey(s), layoutText(s)); }

void FrmDrawingExplorer::restorePlacement() { ::restorePlacement(*this, kPlacement, QRect()); }

void FrmDrawingExplorer::storeLayout() {
    const keystore::WriteBatch once;
    storePlacement(*this, kPlacement);
    // a dragged bar reports no change: its share is kept here
    storeLayout(*Splitter1);
    storeLayout(*Splitter2);
}
