/*
 * Turns a report file into a Page that tests can query. A Python script parses the HTML and prints
 * JSON, which readPage copies into a flat list of blocks in page order. A section is just the run
 * of blocks between two h3 headings, so row, paragraphs and tables all start from section. The
 * pointers that section and rows return lead into the Page, which must outlive them and stay
 * unchanged.
 */
#include "ReadPage.h"

#include "PythonScript.h"
#include "core/text/NumberText.h"
#include "TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace report_test {

namespace {

// A key that is absent or holds no string gives an empty text, not an error.
std::string text(const QJsonValue& v) { return v.toString().toStdString(); }

}  // namespace

Page readPage(const std::filesystem::path& file) {
    testing_support::TempFolder log;
    const auto run = testing_support::runPythonScript(REPORTS_TEST_SCRIPTS "/read_page.py", {file.string()},
                                                      log.path() / "out.txt");
    // These checks record a failure but do not stop, since the function must return a Page. Output
    // that is not JSON then yields an empty one.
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

double cellNumber(const std::string& cell) {
    // "1,234.5 m" is cut at the blank to "1,234.5" and loses its comma, giving 1234.5. Without a
    // blank, find returns npos and the whole cell is kept.
    std::string n = cell.substr(0, cell.find(' '));
    std::erase(n, ',');
    return Functions::getNumber(n);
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
            // The countdown runs only when the text matches, so n = 1 skips one heading of that
            // name and takes the second.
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

std::vector<std::string> TextTable::row(const std::string& label) const {
    for (const auto& r : rows)
        if (!r.empty() && r[0] == label) return r;
    return {};
}

std::vector<std::string> TextTable::labels() const {
    std::vector<std::string> out;
    // A row without cells gives an empty label, so positions here still match those in rows.
    for (const auto& r : rows) out.push_back(r.empty() ? std::string() : r[0]);
    return out;
}

std::vector<TextTable> Page::tables(const std::string& heading, int n) const {
    std::vector<const Block*> blocks;
    // The local list hides the member of the same name, hence this->blocks. An empty heading also
    // reaches tables that stand before the first h3, which section cannot return.
    if (heading.empty())
        for (const Block& b : this->blocks) blocks.push_back(&b);
    else
        blocks = section(heading, n);
    std::vector<TextTable> out;
    for (const Block* b : blocks) {
        if (b->kind != "table") continue;
        TextTable t;
        for (const Row& r : b->rows) {
            std::vector<std::string> texts;
            for (const Cell& c : r) texts.push_back(c.text);
            t.rows.push_back(std::move(texts));
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<const Row*> Page::rows() const {
    std::vector<const Row*> out;
    for (const Block& b : blocks)
        for (const Row& r : b.rows) out.push_back(&r);
    return out;
}

}  // namespace report_test
