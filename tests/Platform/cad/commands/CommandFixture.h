#pragma once
// A control over a 200 x 200 pixel view of a fresh drawing, with its job events logged.

#include "cad/commands/CadControl.h"
#include "cad/dxf/DxfFormat.h"

#include "InputScript.h"
#include "ViewFixture.h"

#include <string>
#include <vector>

struct CommandFixture : ViewFixture {
    cad::CadControl control{view};
    cad::CadCommands& commands = control.commands();
    InputScript script{control.input()};
    std::vector<std::string> jobs;   // "start 201", "end 201", "error 201 104"

    CommandFixture() {
        cad::dxf::install();   // blocks and the clipboard go through drawing files
        auto& in = control.input();
        QObject::connect(&in, &cad::CadInput::jobStart, [this](int j) { jobs.push_back("start " + std::to_string(j)); });
        QObject::connect(&in, &cad::CadInput::jobEnd, [this](int j) { jobs.push_back("end " + std::to_string(j)); });
        QObject::connect(&in, &cad::CadInput::jobError,
                         [this](int j, int code) { jobs.push_back("error " + std::to_string(j) + " " + std::to_string(code)); });
    }

    ~CommandFixture() override { cad::setDrawingFormat(nullptr); }

    /// A layer of lock value 1; the setting-up leaves no undo step.
    void addLockedLayer(const std::string& name) {
        doc.layers().add(name);
        doc.layers().change(name).locked = 1;
        doc.clearUndo();
    }

    int count() const { return doc.modelSpace().count(); }
    cad::Entity& at(int i) const { return *doc.modelSpace().entityAt(i); }
    /// Undoes every step; answers how many there were.
    int undoAll() {
        int steps = 0;
        while (doc.undo()) ++steps;
        return steps;
    }
};
