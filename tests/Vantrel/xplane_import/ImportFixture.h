#pragma once
// A new design in a CAD document with every component maker installed, Dorvex
// registered, and aircraft files written by the independent record writer
// (tests/Dorvex/acf_reference.py) from named field values.

#include "LayoutFixture.h"
#include "PythonScript.h"
#include "ServerExport.h"
#include "xplane_import/ReadACF.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace import_test {

constexpr double FT = 0.3048;
constexpr double LB = 0.45359237;
constexpr double KT = 1852.0 / 3600.0;
constexpr double PI = 3.14159265358979323846;

/// "name indexes = value" lines of one aircraft file.
using Values = std::vector<std::string>;

/// A new design with the component makers (the sizing's fixture, and its typed views
/// of the parts), Dorvex registered, and files of named field values.
class ImportFixture : public sizing_test::LayoutFixture {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::callServerExport(DORVEX_LIBRARY_PATH, "DllRegisterServer"), com::S_OK);
        LayoutFixture::SetUp();
    }

    /// A file of the version (5, 6 or 7) holding the values, zero elsewhere but for a maximum
    /// weight of 2400 lb where the values give none: an airplane of no weight is refused.
    std::string writeFile(int version, const Values& values, int word = 0, const char* flag = nullptr) {
        const std::string name = "plane" + std::to_string(++m_files);
        const auto lines = folder.path() / (name + ".txt");
        std::ofstream out(lines);
        if (std::none_of(values.begin(), values.end(), [](const std::string& v) { return v.rfind("m_max ", 0) == 0; }))
            out << "m_max = 2400\n";
        for (const std::string& v : values) out << v << "\n";
        out.close();
        const std::string path = (folder.path() / (name + ".acf")).string();
        if (!word) word = version == 5 ? 532 : version * 100;
        if (!flag) flag = version == 5 ? "i" : "a";
        const auto run = testing_support::runPythonScript(
            ACF_REFERENCE_SCRIPT, {"fields", std::to_string(version), path, flag, std::to_string(word), lines.string()},
            folder.path() / "log.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        return path;
    }

    /// Reads the file whole; fails the test when it is refused.
    ReadACF::AcfAircraft load(const std::string& path) {
        ::testing::internal::CaptureStderr();   // the library's "Plane version" line
        const ReadACF::AcfLoad l = ReadACF::loadACFFile(path);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(l.aircraft) << l.refusal;
        return l.aircraft ? *l.aircraft : ReadACF::AcfAircraft{};
    }

    /// The text of the refusal; empty when the file was read.
    std::string refusal(const std::string& path) {
        ::testing::internal::CaptureStderr();
        const ReadACF::AcfLoad l = ReadACF::loadACFFile(path);
        ::testing::internal::GetCapturedStderr();
        return l.aircraft ? std::string() : l.refusal;
    }

    /// The control surface in a surface's slot; null when the slot is empty.
    static ControlSurfaceClass* control(const std::unique_ptr<IControlSurface>& slot) {
        return dynamic_cast<ControlSurfaceClass*>(slot.get());
    }

    ReadACF::ImportConsole console() {
        return {[this](const std::string& s) { commands.push_back(s); }, [this](const std::string& s) { lines.push_back(s); }};
    }

    /// The whole import into the current design.
    void importValues(int version, const Values& values) {
        const ReadACF::AcfAircraft a = load(writeFile(version, values));
        if (a.file) ReadACF::readACFFile(*d, a, console());
    }

    /// One procedure's context on a file of these values; the file stays loaded.
    const ReadACF::AcfImport& context(int version, const Values& values) {
        m_aircraft = load(writeFile(version, values));
        m_import = std::make_unique<ReadACF::AcfImport>(ReadACF::AcfImport{
            *d, ReadACF::AcfFields(m_aircraft), *m_aircraft.table, ReadACF::UnitFactors::fromUnitsLibrary(), console()});
        return *m_import;
    }

    testing_support::TempFolder folder;
    std::vector<std::string> commands, lines;

private:
    int m_files = 0;
    ReadACF::AcfAircraft m_aircraft;
    std::unique_ptr<ReadACF::AcfImport> m_import;
};

/// A present wing part of version 6 or 7: flag, one element, chords and span in feet.
inline Values wingPart(int pid, double Xarm, double Yarm, double Zarm, double Croot, double Ctip, double semilen,
                       double dihedral, int version = 7) {
    const std::string p = std::to_string(pid);
    auto num = [](double v) { return std::to_string(v); };
    Values v{"part_eq " + p + " = 1", "els " + p + " = 1",         "Xarm " + p + " = " + num(Xarm),
             "Yarm " + p + " = " + num(Yarm), "Zarm " + p + " = " + num(Zarm), "Croot " + p + " = " + num(Croot),
             "Ctip " + p + " = " + num(Ctip), "semilen_SEG " + p + " = " + num(semilen)};
    v.push_back(std::string(version == 7 ? "dihed1 " : "dihed ") + p + " = " + num(dihedral));
    return v;
}

inline Values operator+(Values a, const Values& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace import_test
