#include "ReportTables.h"

#include "PythonScript.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace testing_support {

ReportTables readReportTables(const std::filesystem::path& file) {
    TempFolder log;
    const ScriptRun run = runPythonScript(REPORT_TABLES_SCRIPT, {file.string()}, log.path() / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    ReportTables out;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "heading") {
            out.headings.push_back(line.size() > 8 ? line.substr(8) : std::string());
        } else if (kind == "cell") {
            std::size_t t = 0, r = 0, c = 0;
            words >> t >> r >> c;
            std::string rest;
            std::getline(words, rest);
            if (out.tables.size() <= t) out.tables.resize(t + 1);
            auto& rows = out.tables[t];
            if (rows.size() <= r) rows.resize(r + 1);
            if (rows[r].size() <= c) rows[r].resize(c + 1);
            rows[r][c] = rest.empty() ? rest : rest.substr(1);
        }
    }
    return out;
}

}  // namespace testing_support
