#pragma once
// An HTML report as Python's html.parser reads it: its headings in order and
// the text of every cell of every table, as a browser would find them.

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ReportTables {
    std::vector<std::string> headings;                           ///< h1, h2 and h3, in order
    std::vector<std::vector<std::vector<std::string>>> tables;   ///< table, row, cell
};

/// Fails the running test when the page cannot be read.
ReportTables readReportTables(const std::filesystem::path& file);

}  // namespace testing_support
