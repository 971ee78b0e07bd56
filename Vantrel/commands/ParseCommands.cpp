#include "commands/ParseCommands.h"

#include "commands/WindowCommands.h"
#include "mainwindow/Help.h"

#include <functional>
#include <initializer_list>
#include <unordered_map>

namespace ParseCommands {

namespace {

std::string g_last_command;

using Action = std::function<void(const std::string& arg)>;
using Table = std::unordered_map<std::string, Action>;

void add(Table& t, std::initializer_list<const char*> words, const Action& action) {
    for (const char* w : words) t.emplace(w, action);
}

const Table& table() {
    static const Table t = [] {
        Table t;
        add(t, {"HELP", "?"}, [](const std::string&) { Help::showHelp(""); });
        add(t, {"SEARCH"}, [](const std::string&) { Help::searchForHelp(""); });
        add(t, {"ABOUT"}, [](const std::string&) { Actions::showAbout(); });
        add(t, {"BROWSER", "ONWEB"}, [](const std::string&) { Actions::showBrowser(); });
        add(t, {"REPORTPROBLEM"}, [](const std::string&) { Actions::reportProblem(); });
        add(t, {"STATBAR"}, [](const std::string&) { Actions::toggleStatusBar(); });
        add(t, {"ACCOMPONENTS"}, [](const std::string&) { Actions::toggleACComponentsWindow(); });
        add(t, {"CMDBAR"}, [](const std::string&) { Actions::toggleCommandBar(); });
        add(t, {"ENTPROP", "CH", "ED", "MO", "DDEDIT", "MTPROP", "DDCHPROP", "DDMODIFY", "AI_PROPCHK", "CHANGE",
                "CHPROP"},
            [](const std::string&) { Actions::toggleEntityProps(); });
        const std::pair<const char*, const char*> toolbars[] = {
            {"TOOLBARFILE", "tbarFile"},     {"TOOLBARUNDO", "tbarUndo"},     {"TOOLBARHELP", "tbarHelp"},
            {"TOOLBARDRAW", "tbarDraw"},     {"TOOLBARBLOCKS", "tbarBlocks"}, {"TOOLBARZOOM", "tbarZoom"},
            {"TOOLBARMODIFY", "tbarModify"}, {"TOOLBAROSNAP", "tbarOSnap"},   {"TOOLBARDIM", "tbarDimensions"}};
        for (const auto& [word, bar] : toolbars) {
            const std::string name = bar;
            add(t, {word}, [name](const std::string&) { Actions::toggleToolbar(name); });
        }
        add(t, {"EXIT", "QUIT"}, [](const std::string&) { Actions::exitApp(); });
        return t;
    }();
    return t;
}

}  // namespace

void runCommand(std::string str, const std::string& arg, bool show_command) {
    if (!str.empty()) g_last_command = str;
    else str = g_last_command;
    // The echo and the fresh prompt belong to the command-line window, which
    // is not part of the program yet; show_command has nothing to write to.
    (void)show_command;
    auto it = table().find(str);
    if (it == table().end()) return;
    it->second(arg);
}

const std::string& lastCommand() { return g_last_command; }

bool isCommandWord(const std::string& word) { return table().count(word) != 0; }

}  // namespace ParseCommands
