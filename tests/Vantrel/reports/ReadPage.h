#pragma once
// A report page as html.parser reads it: its headings, tables and paragraphs in
// page order, and every element left open or closed out of turn.

#include <filesystem>
#include <string>
#include <vector>

namespace report_test {

struct Cell {
    std::string tag;   ///< "td" or "th"
    std::string text;
};
using Row = std::vector<Cell>;

struct Block {
    std::string kind;   ///< "h1", "h2", "h3", "p" or "table"
    std::string text;
    std::vector<Row> rows;
};

/// A table as the texts of its cells.
struct TextTable {
    std::vector<std::vector<std::string>> rows;
    /// The first row whose first cell is label; empty when none.
    std::vector<std::string> row(const std::string& label) const;
    /// The first cells of the rows, in order.
    std::vector<std::string> labels() const;
};

struct Page {
    std::string title;
    std::vector<std::string> problems;
    std::vector<Block> blocks;

    /// The level-3 headings in page order.
    std::vector<std::string> headings() const;
    /// The blocks after the n-th heading of that text, up to the next heading.
    std::vector<const Block*> section(const std::string& heading, int n = 0) const;
    /// The texts of the cells of the section's row whose first cell is label; empty when none.
    std::vector<std::string> row(const std::string& heading, const std::string& label, int n = 0) const;
    /// The section's paragraphs.
    std::vector<std::string> paragraphs(const std::string& heading, int n = 0) const;
    /// The section's tables; for an empty heading every table of the page.
    std::vector<TextTable> tables(const std::string& heading, int n = 0) const;
    /// Every table row of the page.
    std::vector<const Row*> rows() const;
};

/// The number a value cell begins with, its digit grouping taken out.
double cellNumber(const std::string& cell);

/// Reads the file with Python's html.parser; a failure of the reader fails the test.
Page readPage(const std::filesystem::path& file);

}  // namespace report_test
