#include "ReadPage.h"

#include "PythonScript.h"
#include "TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace report_test {

namespace {

std::string text(const QJsonValue& v) { return v.toString().toStdString(); }

}  // namespace

Page readPage(const std::filesystem::path& file) {
    testing_support::TempFolder log;
    const auto run = testing_support::runPythonScript(REPORTS_TEST_SCRIPTS "/read_page.py", {file.string()},
                                                      log.path() / "out.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.output), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << run.output;
    const QJsonObject root = json.object();
    Page page;
    page.title = text(root["title"]);
    for (const QJsonValue& p : root["problems"].toArray()) page.problems.push_back(text(p));
    for (const QJsonValue& b : root["blocks"].toArray()) {
        const QJsonObject o = b.toObject();
        Block block{text(o["kind"]), text(o["text"]), {}};
        for (const QJsonValue& r : o["rows"].toArray()) {
            Row row;
            for (const QJsonValue& c : r.toArray()) row.push_back({text(c["tag"]), text(c["text"])});
            block.rows.push_back(std::move(row));
        }
        page.blocks.push_back(std::move(block));
    }
    return page;
}

std::vector<std::string> Page::headings() const {
    std::vector<std::string> out;
    for (const Block& b : blocks)
        if (b.kind == "h3") out.push_back(b.text);
    return out;
}

std::vector<const Block*> Page::section(const std::string& heading, int n) const {
    std::vector<const Block*> out;
    bool inside = false;
    for (const Block& b : blocks) {
        if (b.kind == "h3") {
            if (inside) break;
            inside = b.text == heading && n-- == 0;
        } else if (inside) {
            out.push_back(&b);
        }
    }
    return out;
}

std::vector<std::string> Page::row(const std::string& heading, const std::string& label, int n) const {
    for (const Block* b : section(heading, n))
        for (const Row& r : b->rows)
            if (!r.empty() && r[0].text == label) {
                std::vector<std::string> out;
                for (const Cell& c : r) out.push_back(c.text);
                return out;
            }
    return {};
}

std::vector<std::string> Page::paragraphs(const std::string& heading, int n) const {
    std::vector<std::string> out;
    for (const Block* b : section(heading, n))
        if (b->kind == "p") out.push_back(b->text);
    return out;
}

std::vector<const Row*> Page::rows() const {
    std::vector<const Row*> out;
    for (const Block& b : blocks)
        for (const Row& r : b.rows) out.push_back(&r);
    return out;
}

}  // namespace report_test
