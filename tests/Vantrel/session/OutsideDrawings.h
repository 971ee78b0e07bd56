#pragma once
// Drawings another program wrote, made by a script of ezdxf as the test runs, and what the
// session tests ask of each: where a value stands, what a save keeps, and a look and a click.

#include "ProgramSession.h"

#include "cad/model/Document.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace session {

/// The line of the file, counted from 1, that holds value alone; 0 when none does.
int lineHolding(const std::filesystem::path& file, const std::string& value);
/// The model space's entities by kind, and the texts and layer names: what a save keeps.
std::multiset<std::string> contentOf(const cad::Document& doc);
/// The view painted as the screen paints it, its grid built between events, and a click in its middle.
void showAndClick(ProgramSession& s, const std::string& name);
/// Saves the drawing open as "saved-<name>" in the session's folder, opens the save again
/// without a word to the same content, shows and clicks it, and has ezdxf audit it with
/// auditScript: what the audit says.
std::string savedAndAudited(ProgramSession& s, const std::string& name, const std::string& auditScript);

}  // namespace session
