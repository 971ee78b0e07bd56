#include "mainwindow/Help.h"

#include "core/files/Paths.h"
#include "core/text/ProgramServices.h"
#include "ui/MessageBox.h"

#include <filesystem>

namespace Help {

const char* const kNoHelpMessage =
    "Help for Vantrel requires HTML Help support which doesn't seem to be installed.\r\n"
    "Please contact Quenvil Technologies' technical support for assistance installing HTML Help.";

namespace {

constexpr const char* kHelpFolder = "help";

void open(const std::string& page) {
    if (!Macros::openDocument(page)) ui::msgBox(kNoHelpMessage, ui::Buttons::OK, ui::Icon::None, "Vantrel");
}

}  // namespace

std::string helpPagePath(const std::string& topic) {
    if (!topic.empty()) {
        const std::string page = Paths::getFullPath(kHelpFolder, topic);
        std::error_code ec;
        if (std::filesystem::is_regular_file(page, ec)) return page;
    }
    return Paths::getFullPath(kHelpFolder, "index.htm");
}

void showHelp(const std::string& topic) { open(helpPagePath(topic)); }

void searchForHelp(const std::string&) { open(Paths::getFullPath(kHelpFolder, "search.htm")); }

}  // namespace Help
