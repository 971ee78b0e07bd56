#include "propulsion/EngineList.h"

#include "core/files/FileIO.h"
#include "core/files/Paths.h"
#include "core/errors/VariableDump.h"
#include "document/AppClass.h"
#include "ui/MessageBox.h"

#include <stdexcept>

namespace {

const char* const fileAdvice = "Please ensure this file exists and is not in use by another application.";

}  // namespace

void EngineList::readEngineList(const std::string& filename) {
    FileIO file;
    file.openTextFile(filename, FileIO::Read);
    if (file.fileNumber() == -1) {
        // A FIFO, a folder or a huge file is there all right: the advice alone would mislead.
        const std::string reason = file.fileMissing() ? "" : "\n\n" + file.openError() + ".";
        ui::msgBox("Error opening Engine file '" + filename + "'.  " + fileAdvice + reason);
        return;
    }
    // The file is the whole catalogue: a second reading replaces the first, never adds to it.
    list.clear();
    // A kind the program does not know would be read in thrust units yet
    // counted a power engine: such lines are left out and named once.
    std::string skipped;
    // A number no double holds spoils its line only: the line is named, the rest is read.
    std::string refused;
    std::size_t lineNumber = 0;
    try {
        while (!file.atEndOfStream()) {
            const std::string line = file.readLine();
            ++lineNumber;
            if (!line.empty() && line.front() == '!') continue;
            auto record = std::make_shared<EngineRecord>();
            try {
                if (!record->parse(line)) continue;
            } catch (const std::range_error& e) {
                refused += "\nline " + std::to_string(lineNumber) + " (" + record->Name + "): " + e.what();
                continue;
            }
            if (!isKnownEngineKind(record->engine_type)) {
                skipped += "\n" + record->Name + " (kind '" + record->engine_type + "')";
                continue;
            }
            list.push_back(std::move(record));
        }
    } catch (const std::exception&) {
        file.closeFile();
        ui::msgBox("Error reading Engine file '" + filename + "'.  " + fileAdvice);
        return;
    }
    file.closeFile();
    if (!refused.empty())
        ui::msgBox("These lines of '" + filename + "' were left out, since a number on them cannot be read:" + refused,
                   ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
    if (!skipped.empty())
        ui::msgBox("These engines of '" + filename +
                       "' were left out, since their kind is none of piston, diesel, turboprop and turbojet:" +
                       skipped,
                   ui::Buttons::OK, ui::Icon::Exclamation, "Vantrel Warning");
}

std::shared_ptr<EngineRecord> EngineList::getEngineRecord(const std::string& name) const {
    for (const auto& record : list)
        if (record->Name == name) return record;
    return nullptr;
}

void EngineList::showEngineList() const {
    for (const auto& record : list) ui::msgBox(record->Name);
}

std::string EngineList::memberDump() const {
    std::vector<std::string> names;
    for (const auto& record : list) names.push_back(record->Name);
    return VariableDump().add("list", names).text();
}

// The catalogue belongs to the application object but is this subsystem's:
// the document library knows it only by name, so the getter lives here. The
// start-up makes it from the file its options name; a program part used without
// the start-up (a tool, a test) gets the shipped catalogue at the first use.
EngineList& AppClass::engines() {
    if (!m_engines) {
        m_engines = std::make_shared<EngineList>();
        m_engines->readEngineList(Paths::getFullPath("Engines", "Engines.csv"));
    }
    return *m_engines;
}

void AppClass::readEngineCatalogue(const std::string& filename) {
    m_engines = std::make_shared<EngineList>();
    m_engines->readEngineList(filename);
}
