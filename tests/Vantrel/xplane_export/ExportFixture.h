#pragma once
// The wizard's default design, sized and laid out, exported through Dorvex's
// own classes into a folder of the test's; the files are read back by the
// second .acf reader (acf_reference.py), field by name.

#include "Dorvex/ACFFile.h"
#include "SizingFixture.h"
#include "analysis/InstallAnalysis.h"
#include "document/DrawingExtensions.h"
#include "xplane_export/WriteAircraftFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace export_test {

using sizing_test::KT;
using sizing_test::LB;
constexpr double FT = 0.3048;
constexpr double DEG = 3.14159265358979323846 / 180.0;

struct Lines final : LineSink {
    std::vector<std::string> lines;
    void writeLine(const std::string& line) override { lines.push_back(line); }
    bool mention(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

inline std::shared_ptr<dorvex::IACFFile> makeOwnFile(const xplane_export::AcfTraits& t) {
    if (t.version == 5) return std::make_shared<dorvex::ACFFile_v5>();
    if (t.version == 6) return std::make_shared<dorvex::ACFFile_v6>();
    return std::make_shared<dorvex::ACFFile_v7>();
}

class ExportFixture : public sizing_test::DesignFixture {
protected:
    void SetUp() override {
        DesignFixture::SetUp();
        installAnalysis();
        sizing_test::applyWizardDefaults(d->params);
        ASSERT_TRUE(Sizing::CalcSizing(*d, app.engines(), sf()));
    }
    void TearDown() override {
        DesignFixture::TearDown();
        drawingExtensions() = m_extensions;
    }

    /// Exports the design as that version into the test's folder; the file's path.
    std::string exportAs(const xplane_export::AcfTraits& traits, const std::string& name = "plane.acf") {
        const std::string path = (folder.path() / name).string();
        auto file = makeOwnFile(traits);
        std::string failure;
        EXPECT_TRUE(xplane_export::writeAircraftFile(*d, path, traits, *file, notes, failure)) << failure;
        return path;
    }

    /// The fields ("name" or "name:i,j") of a written file as the second reader reads them.
    std::vector<std::string> read(int version, const std::string& path, const std::vector<std::string>& fields) {
        std::vector<std::string> arguments{"read", std::to_string(version), path};
        arguments.insert(arguments.end(), fields.begin(), fields.end());
        const auto run = testing_support::runPythonScript(DORVEX_TEST_SCRIPTS "/acf_reference.py", arguments,
                                                         folder.path() / "read.log");
        EXPECT_EQ(run.status, 0) << run.output;
        std::vector<std::string> values;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) values.push_back(line);
        EXPECT_EQ(values.size(), fields.size()) << run.output;
        values.resize(fields.size());
        return values;
    }
    double number(int version, const std::string& path, const std::string& field) {
        return std::stod(read(version, path, {field}).front());
    }

    /// A further surface of the design, a paired tail of its own kind.
    LiftingSurfaceClass& addTail(const std::string& ls_type, double x) {
        auto c = std::make_shared<LiftingSurfaceComponent>();
        c->attach(*d);
        c->surface.initialize_ht(*c->surface.mydocument, {x, 0, 0.5}, "Conventional", 0, 0, 3.0, 0.7, 0.0);
        c->surface.ls_type = ls_type;
        d->wings.push_back(c);
        return c->surface;
    }
    LiftingSurfaceClass& surface(std::size_t i) { return *LiftingSurfaceComponent::surfaceOf(d->wings.at(i).get()); }

    DrawingExtensions m_extensions = drawingExtensions();
    testing_support::TempFolder folder;
    Lines notes;
};

}  // namespace export_test
