/*
 * Prepares the drawings and designs that sessions open. Fixed test files are copied into a
 * caller's folder, damaged ones are built there from bytes, and others come from a Python script
 * or the aircraft library. The designs are returned as named functions that do their work when
 * called with a session, so listing them opens nothing. The folders passed in must already exist,
 * as nothing here creates them.
 */
#include "SessionFiles.h"

#include "AcfAircraftFile.h"
#include "FileContents.h"
#include "PythonScript.h"

#include "ProgramSession.h"
#include "SessionScripts.h"

#include "com/ObjectFactory.h"
#include "core/files/Paths.h"
#include "sizing_wizard/AirplaneSizingWizard.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <sstream>

namespace session {

namespace {
// Keeps the file's name, so a second copy into the same folder replaces the first; without
// overwrite_existing that would throw. A missing source throws as well.
std::filesystem::path copied(const char* name, const std::filesystem::path& folder) {
    const std::filesystem::path copy = folder / name;
    std::filesystem::copy_file(std::filesystem::path(SESSION_FILES) / name, copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy;
}
}  // namespace

std::vector<OpenedDesign> designsOfEveryKind() {
    // Both choices are made before finishWithDefaults, which completes the wizard with them in
    // place.
    const auto canardPusher = [](AirplaneSizingWizard& w) {
        w.WingConfiguration->setCurrentText("Canard");
        w.EngineConfiguration->setCurrentText("Pusher");
        ProgramSession::finishWithDefaults(w);
    };
    std::vector<OpenedDesign> designs{
        {"the wizard's design", [](ProgramSession& s) { newDesign(s); }},
        {"a canard pusher", [canardPusher](ProgramSession& s) { s.wizard(canardPusher).run("NEWAIRPLANE"); }}};
    // Captures file by value, because the function runs long after this loop and its list of paths
    // are gone. Six files after the two wizard designs make eight entries.
    for (const std::filesystem::path& file : designFilesOfEveryKind())
        designs.push_back({file.filename().string(), [file](ProgramSession& s) { openDrawing(s, file); }});
    return designs;
}

std::vector<std::filesystem::path> designFilesOfEveryKind() {
    const std::filesystem::path files(SESSION_FILES);
    std::vector<std::filesystem::path> opened{files / "damaged" / "undamaged-design.dxf",
                                              files / "edits" / "fuselage-top-outline-old-style.dxf",
                                              files / "edits" / "twin-pusher-with-booms.dxf"};
    for (const char* name : {"BasicLayout.dxf", "SaveNacelle.dxf", "DegenerateBiplane.dxf"})
        opened.emplace_back(Paths::getFullPath("RegressionTestFiles", name));
    return opened;
}

std::filesystem::path foreignDrawing(const std::filesystem::path& folder) { return copied("two_entities.dxf", folder); }

// Halves by whole-number division: 1001 bytes give 500, and a file of one byte gives an empty one.
// The new name ends with the old one, so the extension stays, and the source is left as it was.
std::filesystem::path firstHalfOf(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const std::string bytes = testing_support::readFile(file);
    const std::filesystem::path half = folder / ("half of " + file.filename().string());
    testing_support::writeFile(half, bytes.substr(0, bytes.size() / 2));
    return half;
}

std::filesystem::path garbageFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "garbage.dxf";
    std::string bytes;
    // A fixed formula, so each run writes the same bytes: 13, 151, 38 and so on. They stay within
    // 0 to 250 and repeat after 251. The largest product, 4095 * 7919, still fits an int.
    for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
    testing_support::writeFile(path, bytes);
    return path;
}

std::filesystem::path cyclicBlocksDrawing(const std::filesystem::path& folder) {
    return copied("blocks_insert_each_other.dxf", folder);
}

// The log goes beside the folder, not in it: for out/drawings it is out/drawings.log. That needs a
// path without a trailing separator, which would leave the file name empty.
std::vector<std::filesystem::path> drawingsWrittenBy(const std::string& script, const std::filesystem::path& folder) {
    const testing_support::ScriptRun run =
        testing_support::runPythonScript(script, {folder.string()}, folder.parent_path() / (folder.filename().string() + ".log"));
    // A failed script marks the test as failed but does not stop it; the drawings named up to then
    // are still returned.
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::filesystem::path> files;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (line.ends_with(".dxf")) files.emplace_back(line);
    return files;
}

// A failed write gives the same empty path as a failed creation, so callers test for empty before
// opening the result.
std::filesystem::path xplaneAircraft(const std::filesystem::path& folder) {
    std::shared_ptr<dorvex::IACFFile> file;
    if (com::FAILED(com::createInstance("Dorvex.ACFFile_v7", file))) return {};
    testing_support::AcfAircraftFile(*file).fill(false);
    const std::filesystem::path path = folder / "trainer.acf";
    if (com::FAILED(file->writeFile(path.string()))) return {};
    return path;
}

}  // namespace session
