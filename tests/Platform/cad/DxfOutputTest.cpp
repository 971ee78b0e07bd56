// The DXF writer's output: the file streams to the disk with the header, written first,
// naming the right handle seed, and a save that fails midway leaves the old file.
#include "cad/dxf/DxfReader.h"
#include "cad/dxf/DxfWriter.h"
#include "cad/dxf/RealText.h"
#include "cad/model/CadError.h"
#include "cad/model/Document.h"
#include "files/AtomicWrite.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>

using namespace cad;

namespace {

/// The $HANDSEED of a file's text, and one past the highest handle its records carry.
std::pair<std::uint64_t, std::uint64_t> seedAndHighest(const std::string& text) {
    std::istringstream in(text);
    std::string code, value, previous;
    std::uint64_t seed = 0, highest = 0;
    while (std::getline(in, code) && std::getline(in, value)) {
        const int c = std::stoi(code);
        if (c == 5 && previous == "$HANDSEED") seed = std::stoull(value, nullptr, 16);
        else if (c == 5 || c == 105) highest = std::max<std::uint64_t>(highest, std::stoull(value, nullptr, 16));
        previous = value;
    }
    return {seed, highest + 1};
}

/// count lines, then the newest deleted down to the one with handle `keepBelow`; a first
/// save before them gives the file's own records their handles low.
void drawThenDelete(Document& doc, int count, std::uint64_t keepBelow) {
    doc.add(LineData{{0, 0, 0}, {1, 1, 0}});
    (void)dxf::writeDxf(doc);
    std::vector<Entity*> lines;
    for (int i = 0; i < count; ++i) lines.push_back(&doc.add(LineData{{double(i), 0, 0}, {double(i), 1, 0}}));
    for (Entity* e : lines)
        if (e->handle().value() >= keepBelow) doc.deleteEntity(*e);
}

TEST(CadDxfOutput, TheHeaderWrittenFirstNamesOnePastTheHighestHandle) {
    struct Case {
        const char* name;
        std::function<void(Document&)> fill;
    };
    const Case cases[] = {
        {"nothing deleted", [](Document& doc) { drawThenDelete(doc, 500, ~0ull); }},
        {"the newest deleted", [](Document& doc) { drawThenDelete(doc, 500, 0x180); }},
        {"the newest deleted, and a digit of the seed with them", [](Document& doc) { drawThenDelete(doc, 5000, 0xF00); }},
    };
    testing_support::TempFolder folder;
    for (const Case& c : cases) {
        Document doc;
        c.fill(doc);
        const auto path = folder.path() / "seed.dxf";
        dxf::saveDxf(doc, path);
        const std::string text = testing_support::readFile(path);
        EXPECT_EQ(text, dxf::writeDxf(doc)) << c.name;
        const auto [seed, expected] = seedAndHighest(text);
        EXPECT_EQ(seed, expected) << c.name;
        Document back;
        dxf::readDxf(text, back);
        EXPECT_EQ(dxf::writeDxf(back), text) << c.name;   // a second save changes no byte
    }
}

TEST(CadDxfOutput, ASaveThatFailsMidwayKeepsTheOldFile) {
    Document doc;
    for (int i = 0; i < 20000; ++i) doc.add(CircleData{{double(i), 0, 0}, 0.5 + i});
    testing_support::TempFolder folder;
    const auto path = folder.path() / "plane.dxf";
    for (const std::size_t failAfter : {std::size_t{10}, std::size_t{1500000}}) {   // in the header; pieces later
        testing_support::writeFile(path, "old drawing");
        try {
            files::testing::InjectedWriteFailure full(ENOSPC, failAfter);
            dxf::saveDxf(doc, path);
            ADD_FAILURE() << "saved";
        } catch (const CadError& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
        }
        EXPECT_EQ(testing_support::readFile(path), "old drawing");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
    dxf::saveDxf(doc, path);
    EXPECT_GT(std::filesystem::file_size(path), 1500000u);   // the drawing is larger than where it failed
}

TEST(CadDxfOutput, TextsLongerThanTheWritersPieceAndThoseAcrossItsEndGoOutWhole) {
    // The writer passes its text on in pieces of a quarter megabyte: long texts among many
    // entities, one of them longer than a piece, end some pieces and outgrow one.
    Document doc;
    std::vector<std::string> texts;
    for (int i = 0; i < 6000; ++i) {
        doc.add(LineData{{i * 0.5, 1.0 / (i + 1), 0}, {i + 0.25, 2, 0}});
        if (i % 1000 == 999) {
            texts.push_back(std::string(static_cast<std::size_t>(1000 + i * 60), static_cast<char>('a' + texts.size())));
            doc.add(TextData{texts.back(), {double(i), 0, 0}, {}, 0.5});
        }
    }
    texts.push_back(std::string(700000, 'z'));
    doc.add(TextData{texts.back(), {0, 0, 0}, {}, 0.5});
    const std::string text = dxf::writeDxf(doc);
    Document back;
    dxf::readDxf(text, back);
    ASSERT_EQ(back.modelSpace().count(), doc.modelSpace().count());
    std::vector<std::string> read;
    for (int i = 0; i < back.modelSpace().count(); ++i)
        if (const auto* t = back.modelSpace().entityAt(i)->as<TextData>()) read.push_back(t->textString);
    EXPECT_EQ(read, texts);
    EXPECT_EQ(dxf::writeDxf(back), text);
}

}  // namespace

// Reals go out exactly as std::to_chars writes them; short decimals take a quicker way there.
TEST(DxfRealText, WritesWhatToCharsWrites) {
    const auto same = [](double v) {
        char ours[32], theirs[32];
        const std::string_view a(ours, static_cast<std::size_t>(dxf::realText(ours, v) - ours));
        const std::string_view b(theirs, static_cast<std::size_t>(std::to_chars(theirs, theirs + sizeof theirs, v).ptr - theirs));
        EXPECT_EQ(a, b) << "for " << b;
        return a == b;
    };
    // where the fixed and the scientific form change places, and the ends of the quick way
    for (double v : {0.0, -0.0, 1.0, -1.0, 0.5, 0.7, 0.1 + 0.2, 1.0 / 3.0, 0.0001, 0.0002, 0.0012, 0.00015, 0.001, 1e-5, 1234.5678,
                     9999.99995, 10000.0, 100000.0, 120000.0, 1e6, 1.5e6, 1e7, 1234567.0, 99999999999999.9, 999999999999999.0,
                     1e15, 1e15 + 2, 123456789012.345, 4503599627370497.0, 2.5e-320, 1e300, 0.30000000000000004, 5e-324})
        for (double sign : {1.0, -1.0}) same(sign * v);
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<std::int64_t> mantissa(-2000000000000000, 2000000000000000);
    std::uniform_int_distribution<int> decimals(0, 7), digits(1, 16);
    int mismatches = 0;
    for (int i = 0; i < 400000 && mismatches < 10; ++i) {
        // decimals of every length, and doubles of any bit pattern
        const std::int64_t m = mantissa(rng) % static_cast<std::int64_t>(std::pow(10.0, digits(rng)));
        const double decimal = static_cast<double>(m) / std::pow(10.0, decimals(rng));
        std::uint64_t bits = rng();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        for (double v : {decimal, std::isfinite(any) ? any : 1.0})
            if (!same(v)) ++mismatches;
    }
}
