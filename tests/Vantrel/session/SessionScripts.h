#pragma once
// What the scripted sessions of every file share beside runSession: the wizard's design to
// start from, opening the tests' own files, and the end a termination signal asks for.

#include "ProgramSession.h"

#include "FileContents.h"

#include "cad/model/Document.h"
#include "core/errors/TerminationSignals.h"

#include <QCoreApplication>

#include <csignal>
#include <filesystem>
#include <string>

namespace session {

/// A new design from the wizard's defaults.
inline void newDesign(ProgramSession& s) { s.wizard(&ProgramSession::finishWithDefaults).run("NEWAIRPLANE"); }

/// A file the session wrote and the bytes it holds.
struct SavedFile {
    std::filesystem::path file;
    std::string bytes;
};

/// A new design from the wizard's defaults, saved as design.dxf in the session's folder.
inline SavedFile newSavedDesign(ProgramSession& s) {
    newDesign(s);
    const std::filesystem::path file = s.folder() / "design.dxf";
    s.chooseFile(file).run("SAVEAS");
    return {file, testing_support::readFile(file)};
}

/// SAVEAS of the open design as file, written anew, NEW, then OPEN of the file.
inline void saveAsAndReopen(ProgramSession& s, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    s.chooseFile(file).run("SAVEAS");
    s.run("NEW");
    s.chooseFile(file).run("OPEN");
}

/// OPEN of file, answering a question to save the open design with No. A file from outside the
/// session's folder (the tests' own) is opened as a copy in it, so that no save writes over it.
/// Gives the file opened.
inline std::filesystem::path openDrawing(ProgramSession& s, const std::filesystem::path& file) {
    std::filesystem::path opened = file;
    const std::filesystem::path inFolder = file.lexically_relative(s.folder());
    if (inFolder.empty() || *inFolder.begin() == "..") {
        std::filesystem::create_directories(s.folder() / "given");
        opened = s.folder() / "given" / file.filename();
        std::filesystem::copy_file(file, opened, std::filesystem::copy_options::overwrite_existing);
    }
    if (s.document().isModified()) s.answerBox(ui::Answer::No);
    s.chooseFile(opened).run("OPEN");
    return opened;
}

/// SIGTERM (a shutdown, a logout, kill) as the program takes it, short of leaving its event
/// loop: through its own handler, the recovery copies written as its end writes them.
inline void signalTermination(ProgramSession& s) {
    s.act("SIGTERM", [] {
        installTerminationSignals([](int) { saveRecoveryCopiesToStandardError(); });
        ::raise(SIGTERM);
        QCoreApplication::processEvents();
        installTerminationSignals();
    });
}

}  // namespace session
