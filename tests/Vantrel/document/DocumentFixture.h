#pragma once
// A design document in a fresh CAD document, with the application object, a
// recording CAD control, recorded message boxes and fake components.

#include "FakeComponents.h"
#include "TempConfigHome.h"
#include "cad/dxf/DxfFormat.h"
#include "cad/model/Document.h"
#include "core/settings/UnitSystems.h"
#include "document/AppClass.h"
#include "document/drawing.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

/// Records the requests and fits the view as a control would.
class RecordingControl : public ICadControl {
public:
    RecordingControl(cad::Document& doc, fakes::Log& log) : m_doc(doc), m_log(log) {}
    cad::Document& activeDocument() override { return m_doc; }
    void redraw() override { m_log.push_back("redraw"); }
    void repaintLayers(const std::vector<std::string>&) override { m_log.push_back("repaint layers"); }
    void regen() override { m_log.push_back("regen"); }
    void zoomExtents() override {
        m_log.push_back("zoom extents");
        cad::DrawingSettings& s = m_doc.changeSettings();
        s.viewCenter = cad::Point{0.0, 0.0, 0.0};
        s.viewHeight = 100.0;
    }
    void setScreenUpdates(bool on) override { m_log.push_back(on ? "updates on" : "updates off"); }
    void cancelCommand() override { m_log.push_back("cancel"); }
    int runningCommands() const override { return 0; }

private:
    cad::Document& m_doc;
    fakes::Log& m_log;
};

class DocumentFixture : public testing_support::WithTempConfigHome {
protected:
    void SetUp() override {
        UnitSystems::SetBritishUnits();
        cad::dxf::install();
        app.setForms(nullptr, nullptr, nullptr, &control);
    }

    /// Each design event as a line of the log.
    void watch(drawing& d) {
        d.ResyncDone.connect([this] { log.push_back("ResyncDone"); });
        d.NeedsRedraw.connect([this] { log.push_back("NeedsRedraw"); });
    }
    std::vector<std::string> logged(const std::vector<std::string>& kinds) const {
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (std::find(kinds.begin(), kinds.end(), line) != kinds.end()) out.push_back(line);
        return out;
    }

    fakes::Log log;
    fakes::Factories factories{log};
    ui::MessageBoxRecorder boxes;
    cad::Document doc;   // these outlive the application object and its designs
    cad::Document otherDoc;
    RecordingControl control{doc, log};
    AppClass app;
};
