#pragma once
// The in-memory tree of one registry root and its text file form.

#include "registry/Registry.h"

#include <map>

namespace registry {

struct KeyNode {
    std::string name;                         ///< as first written
    std::map<std::string, Value> values;      ///< by lower-case name
    std::map<std::string, KeyNode> subkeys;   ///< by lower-case name
};

/// Splits "A\\B\\C" into its names; empty names are dropped.
std::vector<std::string> splitKeyPath(std::string_view path);
std::string foldCase(std::string_view text);
/// The key below root named by the path's names, created with its parents as needed.
KeyNode& findOrCreate(KeyNode& root, const std::vector<std::string>& names);

/// Reads a store file; lines it cannot understand are skipped. A missing file is an empty tree.
KeyNode loadTree(const std::filesystem::path& file);
/// Writes the tree to a temporary file and renames it over the old one.
bool saveTree(const KeyNode& root, const std::filesystem::path& file);

std::string formatTree(const KeyNode& root);
KeyNode parseTree(std::string_view text);

}  // namespace registry
