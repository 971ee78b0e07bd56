#pragma once
// The four most recently used files, newest first, shown as the tools
// "mnuFileMRU1" to "mnuFileMRU4" and kept in the settings ("Settings",
// "MRU1" to "MRU4"). An empty entry is a free place and its tool is hidden.

#include <array>
#include <functional>
#include <string>

class QAction;

class MRUFileList {
public:
    static constexpr int size = 4;
    using ToolLookup = std::function<QAction*(const std::string& name)>;

    /// Binds the tools found by name (a missing one stays unbound) and loads the entries.
    void initialize(const ToolLookup& findTool);
    /// Makes name the newest entry; a name listed already moves to the front.
    void addFile(const std::string& name);
    void save() const;

    const std::array<std::string, size>& files() const { return m_files; }

private:
    void refreshTools();

    std::array<std::string, size> m_files;
    std::array<QAction*, size> m_tools{};
};
