#include "core/errors/ProgramEnd.h"

#include "core/errors/RecoveryRecord.h"
#include "core/errors/VtError.h"
#include "files/NameLimit.h"
#include "progress/Stopping.h"
#include "ui/MessageBox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct Registered {
    RecoveryWriter write;
    UnsavedChanges unsaved;
};

std::map<int, Registered>& writers() {
    static std::map<int, Registered> registered;   // in registration order
    return registered;
}

int g_nextId = 1;
EndHook g_endHook;

}  // namespace

RecoveryRegistration& RecoveryRegistration::operator=(RecoveryRegistration&& other) noexcept {
    if (this != &other) {
        if (m_id != 0) writers().erase(m_id);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

RecoveryRegistration::~RecoveryRegistration() {
    if (m_id != 0) writers().erase(m_id);
}

RecoveryRegistration registerRecoveryCopy(RecoveryWriter writer, UnsavedChanges unsaved) {
    const int id = g_nextId++;
    writers().emplace(id, Registered{std::move(writer), std::move(unsaved)});
    return RecoveryRegistration(id);
}

bool writeRecoveryCopies(std::string& saved, std::string& failed) {
    if (writers().empty()) return false;
    const progress::Unstoppable whole;   // the last copy of the user's work: no Escape ends it halfway
    for (const auto& [id, design] : writers()) {
        try {
            // a design as its file has it is not copied again at each end
            if (design.unsaved && !design.unsaved()) continue;
            saved += "\n" + design.write();
        } catch (const std::exception&) {
            failed += "\n" + currentError().description;
        }
    }
    return true;
}

void saveRecoveryCopies() {
    std::string saved;
    std::string failed;
    if (!writeRecoveryCopies(saved, failed)) return;
    std::string text = "Vantrel must close after this error.";
    if (!saved.empty()) text += "\n\nA recovery copy of your open drawing was saved as:" + saved;
    if (!failed.empty()) text += "\n\nA recovery copy could not be saved:" + failed;
    if (saved.empty() && failed.empty()) text += "\n\nYour open drawing has no unsaved changes.";
    ui::msgBox(text, ui::Buttons::OK, failed.empty() ? ui::Icon::Information : ui::Icon::Critical,
               "Vantrel");
}

namespace {

std::filesystem::path userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return std::filesystem::path(data) / "vantrel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : "/tmp") / ".local" / "share" / "vantrel";
}

/// Makes, empty, the first free name "<stem> (recovered[ n]).dxf" in folder, so that another
/// program ending at the same moment takes another one. Empty, with errno set, when none can be made.
std::string claimIn(const std::filesystem::path& folder, const std::string& stem) {
    for (int number = 1; number <= 10000; ++number) {
        const std::string tail = number == 1 ? " (recovered).dxf" : " (recovered " + std::to_string(number) + ").dxf";
        const std::filesystem::path candidate = folder / files::fittingName(folder, stem, tail);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate.string();
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

std::string recoveryCopyPath(const std::string& designFile) {
    const std::filesystem::path design(designFile);
    std::string stem = design.stem().string();
    if (!designFile.empty() && !design.parent_path().empty())
        if (std::string claimed = claimIn(design.parent_path(), stem); !claimed.empty()) return claimed;
    // a folder we may not write in, or a design never saved
    const std::filesystem::path folder = userDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (stem.empty()) stem = "Untitled";
    std::string claimed = claimIn(folder, stem);
    if (claimed.empty()) {
        const std::string reason = std::strerror(errno);
        throw VtError(vtErrPathFileAccess, "ProgramEnd.recoveryCopyPath",
                      "No recovery copy can be made in \"" + folder.string() + "\": " + reason + ".");
    }
    return claimed;
}

std::string writeRecoveryCopy(const std::string& designFile, const std::function<void(const std::string&)>& write) {
    const std::string path = recoveryCopyPath(designFile);
    try {
        write(path);
    } catch (...) {
        ::unlink(path.c_str());   // the name claimed, and nothing in it
        throw;
    }
    rememberRecoveryCopy(path, designFile);   // the next start offers it
    return path;
}

EndHook setEndHook(EndHook hook) {
    return std::exchange(g_endHook, std::move(hook));
}

void endProgram() {
    saveRecoveryCopies();
    if (g_endHook) {
        g_endHook();
        throw ProgramEnded{};
    }
    std::fflush(nullptr);   // files still open are closed with what was written to them
    std::_Exit(EXIT_FAILURE);
}
