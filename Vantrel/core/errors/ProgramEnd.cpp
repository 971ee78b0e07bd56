#include "core/errors/ProgramEnd.h"

#include "core/errors/VtError.h"
#include "ui/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

}  // namespace

std::string recoveryCopyPath(const std::string& designFile) {
    namespace fs = std::filesystem;
    const fs::path design(designFile);
    fs::path folder = design.parent_path();
    std::string stem = design.stem().string();
    if (designFile.empty() || folder.empty() || ::access(folder.c_str(), W_OK) != 0) {
        folder = userDataFolder();
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (stem.empty()) stem = "Untitled";
    }
    fs::path candidate = folder / (stem + " (recovered).dxf");
    std::error_code ec;
    for (int number = 2; fs::exists(candidate, ec); ++number)
        candidate = folder / (stem + " (recovered " + std::to_string(number) + ").dxf");
    return candidate.string();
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
