#pragma once
// A large design as a designer grows it: the wizard's default design with components inserted
// through their dialogs and frames clicked along the fuselage, placed in rows ahead of the
// airplane in the top view.

#include "DialogTyping.h"
#include "ProgramSession.h"
#include "SessionScripts.h"
#include "components_window/ComponentCommands.h"
#include "document/drawing.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstddef>

/// How many of each the grown design holds: lifting surfaces, engines, nacelles and booms,
/// equipment items; frames: how many are clicked along the fuselage. grossWeight: a fixed design
/// gross weight, typed as the design dialog takes it, for components that outweigh the wizard's
/// airplane; none: the weight estimated.
struct GrownCounts {
    std::size_t liftingSurfaces, engines, bodies, equipment;
    int frames;
    const char* grossWeight = nullptr;
};

inline void growDesign(session::ProgramSession& s, const GrownCounts& counts) {
    const auto clickOK = [](QWidget& w) { w.findChild<QPushButton*>("OK")->click(); };
    session::newDesign(s);
    s.run("TOPVIEW");
    const double scale = s.design()->drawing_scale;
    const cad::Bounds outline = s.document().extents();
    const double length = outline.max.x - outline.min.x;
    int row = 0;
    // Sixteen a row, each kind on rows of its own.
    const auto grow = [&](const char* word, const auto& held, std::size_t target) {
        for (std::size_t i = held(*s.design()).size(); i < target; i = held(*s.design()).size()) {
            const auto at = static_cast<int>(i);
            s.dialog(clickOK).click({(at % 16) * 2.0 * scale, outline.max.y + (row + at / 16) * 3.0 * scale, 0}).run(word);
            if (held(*s.design()).size() == i) break;   // refused: the session has told why
        }
        row += static_cast<int>((target + 15) / 16) + 1;
    };
    grow("INSERTWING", [](drawing& d) -> auto& { return d.wings; }, counts.liftingSurfaces);
    grow("INSERTENGINE", [](drawing& d) -> auto& { return d.engines; }, counts.engines);
    grow("INSERTBOOM", [](drawing& d) -> auto& { return d.nacelles; }, counts.bodies);
    grow("INSERTEQUIPMENT", [](drawing& d) -> auto& { return d.equipment; }, counts.equipment);
    for (int i = 1; i <= counts.frames; ++i) s.click({outline.min.x + length * (0.1 + 0.8 * i / (counts.frames + 1.0)), 0, 0}).run("INSERTFRAME");
    if (!counts.grossWeight) return;
    s.dialog([&](QWidget& w) {
        w.findChild<QCheckBox*>("FixedDesignGrossWeight")->setChecked(true);
        session::typeAndClick(s, *w.findChild<QLineEdit*>("GrossWeight"), counts.grossWeight, *w.findChild<QPushButton*>("OK"));
    });
    s.act("the design's gross weight", [&] { Actions::editComponentProperties(*s.design(), nullptr); });
}

/// What the design holds: the counts the steps are measured at.
inline void countDesign(benchmark::State& state, session::ProgramSession& s) {
    const drawing& d = *s.design();
    state.counters["entities"] = s.document().modelSpace().count();
    state.counters["wings"] = static_cast<double>(d.wings.size());
    state.counters["engines"] = static_cast<double>(d.engines.size());
    state.counters["bodies"] = static_cast<double>(d.nacelles.size());
    state.counters["equipment"] = static_cast<double>(d.equipment.size());
}
