#include "LibraryState.h"

#include "MessageBoxWindows.h"
#include "core/errors/VtError.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>

namespace faultwell {

namespace {

// The desktop's clipboard, while the program runs.
class QtClipboard final : public Clipboard {
public:
    void setText(const std::string& text) override {
        auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (!application) throw VtError(521, "Clipboard", "Can't open Clipboard");
        QClipboard* board = QGuiApplication::clipboard();
        board->clear();
        board->setText(QString::fromStdString(text));
    }
};

std::shared_ptr<ErrorWindows>& installedWindows() {
    static std::shared_ptr<ErrorWindows> windows;
    return windows;
}

std::shared_ptr<Clipboard>& installedClipboard() {
    static std::shared_ptr<Clipboard> board;
    return board;
}

}  // namespace

void setErrorWindows(std::shared_ptr<ErrorWindows> windows) {
    installedWindows() = std::move(windows);
}

void setClipboard(std::shared_ptr<Clipboard> board) {
    installedClipboard() = std::move(board);
}

LibraryState& libraryState() {
    static LibraryState state;
    return state;
}

ErrorWindows& errorWindows() {
    if (!installedWindows()) installedWindows() = std::make_shared<MessageBoxWindows>();
    return *installedWindows();
}

Clipboard& clipboard() {
    if (!installedClipboard()) installedClipboard() = std::make_shared<QtClipboard>();
    return *installedClipboard();
}

std::filesystem::path diagnosisFile(const std::string& id) {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path folder;
    if (cache && *cache == '/') {
        folder = cache;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::filesystem::path(home ? home : "") / ".cache";
    }
    std::string name = id + ".html";
    std::replace(name.begin(), name.end(), '/', '_');   // the name stays inside the folder
    return folder / "vantrel" / "diagnoses" / name;
}

}  // namespace faultwell
