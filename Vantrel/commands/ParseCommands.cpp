#include "commands/ParseCommands.h"

#include "cad/commands/CadControl.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "commands/frmCommand.h"
#include "core/errors/ErrorCapture.h"
#include "document/AppClass.h"
#include "progress/Stopping.h"
#include "progress/WorkProgress.h"

#include <unordered_map>

namespace ParseCommands {

namespace {

std::string g_last_command;
int g_running = 0;   // words running, nested in one another

struct Dispatcher {
    std::vector<CommandEntry> entries;
    std::vector<Action> actions;   // by entry; empty: not built yet
    std::unordered_map<std::string, std::size_t> byWord;

    Dispatcher()
        : entries{
#include "commands/CommandTable.inc"
          } {
        actions.resize(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (const char* w : entries[i].words) byWord.emplace(w, i);
    }

    std::size_t indexOf(const std::string& word) const {
        auto it = byWord.find(word);
        return it == byWord.end() ? entries.size() : it->second;
    }
};

Dispatcher& dispatcher() {
    static Dispatcher d;
    return d;
}

frmCommand* commandForm() { return theApp ? theApp->fCommandForm : nullptr; }

// A word the user waits for says so once it has kept them waiting (the time its prompts
// wait for answers aside), named by the entry's main word.
progress::Work waitedFor(std::size_t index) {
    return progress::Work(std::string(dispatcher().entries[index].words.front()) + ": working",
                          progress::Uncounted::ShownAfterDelay);
}

// After a word, typed or bound to a key: what it deleted, undid, hid or let go of is neither
// selected nor shows grips or properties, and the paint of what it changed is part of the wait
// for it, done before its words go.
void followTheWord() {
    Actions::selectionFollowsDrawing();
    if (!theApp) return;
    if (theApp->fPropertiesForm) theApp->fPropertiesForm->followSelection();
    if (theApp->CAD) theApp->CAD->paintPending();
}

void run(std::size_t index, const std::string& word, const std::string& arg) {
    Dispatcher& d = dispatcher();
    const CommandEntry& entry = d.entries[index];
    if (!*entry.procedure) return;
    if (!d.actions[index]) {
        // the gap stays visible until the entry's subsystem gives its action
        Actions::writeLine(word + ": not built yet.");
        return;
    }
    const std::string given = entry.argument ? std::string(entry.argument) : arg;
    // Escape, or a request to end the program, stops the word's long work; the undo groups it
    // unwinds take back what it did.
    const progress::StopScope stoppable;
    try {
        guarded(entry.procedure, [&] { d.actions[index](given); });
    } catch (const progress::Stopped&) {
        if (!stoppable.catches()) throw;   // the word around it stops too
        Actions::writeLine(std::string(entry.words.front()) + ": stopped");
    }
}

}  // namespace

void runCommand(std::string str, const std::string& arg, bool show_command) {
    if (!str.empty()) g_last_command = str;
    else str = g_last_command;
    if (show_command)
        if (frmCommand* form = commandForm()) form->showCommand(QString::fromStdString(str));
    const std::size_t index = dispatcher().indexOf(str);
    const bool known = index < dispatcher().entries.size();
    if (known) {
        ++g_running;
        struct Ran {
            ~Ran() { --g_running; }
        } ran;
        const progress::Work working = waitedFor(index);
        run(index, str, arg);
        followTheWord();
    }
    // An ended program has no command line left; a cancelled EXIT gets its prompt back,
    // or the next word would be typed after "EXIT".
    if (Actions::commandActive()) return;
    if (frmCommand* form = commandForm()) form->showPrompt();
}

bool runAction(const std::string& word) {
    if (!isBuilt(word)) return false;
    const std::size_t index = dispatcher().indexOf(word);
    const progress::Work working = waitedFor(index);
    run(index, word, "");
    followTheWord();
    return true;
}

bool isRunning() { return g_running > 0; }

const std::string& lastCommand() { return g_last_command; }

bool isCommandWord(const std::string& word) { return findEntry(word) != nullptr; }

const CommandEntry* findEntry(const std::string& word) {
    const std::size_t index = dispatcher().indexOf(word);
    return index < dispatcher().entries.size() ? &dispatcher().entries[index] : nullptr;
}

const std::vector<CommandEntry>& commandTable() { return dispatcher().entries; }

bool isBuilt(const std::string& word) {
    const std::size_t index = dispatcher().indexOf(word);
    return index < dispatcher().entries.size() && dispatcher().actions[index] != nullptr;
}

void setAction(const std::string& word, Action action) {
    Dispatcher& d = dispatcher();
    const std::size_t index = d.indexOf(word);
    if (index == d.entries.size()) throw std::invalid_argument("No command entry holds the word " + word + ".");
    d.actions[index] = std::move(action);
}

void endOfEntry() {
    frmCommand* form = commandForm();
    if (!form) return;
    const QString entry = form->getCurrentCommand();
    if (Actions::commandActive()) {
        if (cad::CadControl* control = theApp->CAD->control()) control->answer(entry);
        return;
    }
    runCommand(entry.toUpper().toStdString(), "", false);
}

}  // namespace ParseCommands
