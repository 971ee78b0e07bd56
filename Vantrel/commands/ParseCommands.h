#pragma once
// The one way in for every action: a command word, from a menu item, a
// toolbar button, a status-bar panel or the command line.
//
// The table is fixed; each subsystem gives the entries of its procedures their
// actions at start-up (setAction). Until then an entry writes that its word is
// not built yet.

#include <functional>
#include <string>
#include <vector>

namespace ParseCommands {

using Action = std::function<void(const std::string& arg)>;

struct CommandEntry {
    std::vector<const char*> words;   ///< the main word first
    const char* procedure;            ///< "Actions.insertLine"; empty: accepted, no action
    const char* argument;             ///< passed to the action; nullptr: the caller's
};

/// Runs the word's action (an empty word runs the last word again; a word no
/// entry holds does nothing), then a fresh prompt unless a CAD command waits.
/// arg reaches only the entries without an argument of their own.
void runCommand(std::string str, const std::string& arg, bool show_command);

/// Whether a word runs now: its end brings the prompt.
bool isRunning();

/// The last non-empty word given, known or not.
const std::string& lastCommand();

/// Whether an entry holds the word (exactly, case counts).
bool isCommandWord(const std::string& word);
/// The entry holding the word; nullptr for none.
const CommandEntry* findEntry(const std::string& word);
const std::vector<CommandEntry>& commandTable();
/// Whether the entry's action is built (given by setAction).
bool isBuilt(const std::string& word);

/// The entry holding word runs action from now on.
void setAction(const std::string& word, Action action);

/// Runs the procedure of the entry holding word, as a key bound to it does: the
/// last word and the prompt stay as they are. False when it has no action yet.
bool runAction(const std::string& word);

/// The user ended the entry in the command line: while a CAD command waits it
/// gets the entry, trimmed, as its answer; otherwise the entry runs, upper-cased,
/// as a command word (an empty one repeats the last).
void endOfEntry();

}  // namespace ParseCommands
