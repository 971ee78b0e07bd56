#pragma once
// The one way in for every action: a command word, from a menu item, a
// toolbar button, a status-bar panel or the command line.

#include <string>

namespace ParseCommands {

/// Runs the word's action (an empty word runs the last word again; a word no
/// entry holds does nothing). arg reaches only the words that take one.
void runCommand(std::string str, const std::string& arg, bool show_command);

/// The last non-empty word given, known or not.
const std::string& lastCommand();

/// Whether an entry holds the word (exactly, case counts).
bool isCommandWord(const std::string& word);

}  // namespace ParseCommands
