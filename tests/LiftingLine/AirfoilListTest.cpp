#include "LiftingLine/AirfoilList.h"

#include "LiftingLine/Airfoil.h"

#include "AirfoilFiles.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace murvane;
using namespace murvane_test;
using testing_support::writeFile;
using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_POINTER;
using com::HRESULT;
using com::S_FALSE;
using com::S_OK;

namespace {

class AirfoilListTest : public ::testing::Test {
protected:
    std::string folder() const { return m_folder.path().string(); }
    void write(const std::string& name, const std::string& text) { writeFile(m_folder.path() / name, text); }

    std::vector<std::string> namesOf(AirfoilList& list) {
        std::vector<std::string> names;
        std::int32_t count = 0;
        EXPECT_EQ(list.Count(&count), S_OK);
        for (std::int32_t i = 1; i <= count; ++i) {
            std::shared_ptr<IAirfoil> airfoil;
            EXPECT_EQ(list.Item(Variant::fromInteger(i), &airfoil), S_OK);
            std::string name;
            airfoil->getName(&name);
            names.push_back(name);
        }
        return names;
    }

    std::string blockOf(const std::shared_ptr<IAirfoil>& airfoil) {
        std::string block;
        EXPECT_EQ(airfoil->getBlockName(&block), S_OK);
        return block.substr(block.find_last_of('/') + 1);
    }

private:
    testing_support::TempFolder m_folder;
};

}  // namespace

TEST_F(AirfoilListTest, IndexLinesWithThreeWordsMakeEntries) {
    struct Case { std::string index; std::vector<std::string> names; };
    const std::string longLine = "n1 d1 b1" + std::string(260, ' ') + "n2 d2 b2\n";
    const Case cases[] = {
        {"0012 0012.dat 0012.dxf\n", {"0012"}},
        {"0012   0012.dat\t0012.dxf   extra words\n", {"0012"}},
        {"0012 0012.dat\n\n   \n\t\n2412 2412.dat 2412.dxf", {"2412"}},
        {"a a.dat a.dxf\r\nb b.dat b.dxf\rc c.dat c.dxf\n", {"a", "b", "c"}},
        {"x x.dat x.dxf\nx y.dat y.dxf\n", {"x", "x"}},           // no check for repeats
        {longLine, {"n1", "n2"}},                                  // read 255 characters at a time
        {"", {}},
    };
    for (const Case& c : cases) {
        write("Airfoils", c.index);
        AirfoilList list;
        ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
        EXPECT_EQ(namesOf(list), c.names) << testing::PrintToString(c.index);
    }
}

TEST_F(AirfoilListTest, PathsJoinTheFolderAndTheTrimmedName) {
    struct Case { const char* folder; const char* name; const char* path; };
    const Case cases[] = {
        {"/prog/Airfoils", "0012.dat", "/prog/Airfoils/0012.dat"},
        {"/prog/Airfoils/", "0012.dat", "/prog/Airfoils/0012.dat"},
        {"C:\\Prog\\Airfoils\\", "0012.dat", "C:\\Prog\\Airfoils\\0012.dat"},
        {"/prog", " 0012.dat \n", "/prog/0012.dat"},
        {"/prog", "/abs/0012.dat", "/prog//abs/0012.dat"},   // never taken as absolute
        {"", "0012.dat", "/0012.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(AirfoilList::joinPath(c.folder, c.name), c.path) << c.folder << c.name;
}

TEST_F(AirfoilListTest, ItemByNameByPositionAndByConversion) {
    write("Airfoils",
          "0012 a.dat a.dxf\n2412 b.dat b.dxf\n0012 c.dat c.dxf\n2 d.dat d.dxf\nClarkY e.dat e.dxf\n");
    AirfoilList list;
    ASSERT_EQ(list.initialize(" " + folder() + " \n", "Airfoils"), S_OK);
    struct Case { const char* what; Variant index; HRESULT hr; const char* block; };
    const Case cases[] = {
        {"name", Variant::fromText("2412"), S_OK, "b.dxf"},
        {"repeated name: earlier line", Variant::fromText("0012"), S_OK, "a.dxf"},
        {"repeated name: later position", Variant::fromInteger(3), S_OK, "c.dxf"},
        {"digits by value are a name", Variant::fromText("2"), S_OK, "d.dxf"},
        {"digits by reference are a position", Variant::fromText("2", true), S_OK, "b.dxf"},
        {"text by reference that is no number", Variant::fromText("ClarkY", true), S_OK, "e.dxf"},
        {"first position", Variant::fromInteger(1), S_OK, "a.dxf"},
        {"number rounds half to even", Variant::fromDouble(2.5), S_OK, "b.dxf"},
        {"number rounds", Variant::fromDouble(3.6), S_OK, "d.dxf"},
        {"case matters", Variant::fromText("clarky"), E_INVALIDARG, ""},
        {"nothing is trimmed", Variant::fromText("2412 "), E_INVALIDARG, ""},
        {"position 0", Variant::fromInteger(0), E_INVALIDARG, ""},
        {"position Count + 1", Variant::fromInteger(6), E_INVALIDARG, ""},
        {"beyond 32 bits", Variant::fromInteger(std::int64_t(1) << 32), E_INVALIDARG, ""},
        {"true is -1", Variant::fromBoolean(true), E_INVALIDARG, ""},
        {"empty is 0", Variant(), E_INVALIDARG, ""},
        {"null", Variant::null(), E_INVALIDARG, ""},
        {"object", Variant::object(), E_INVALIDARG, ""},
    };
    for (const Case& c : cases) {
        std::shared_ptr<IAirfoil> airfoil;
        EXPECT_EQ(list.Item(c.index, &airfoil), c.hr) << c.what;
        if (c.hr == S_OK && airfoil) {
            EXPECT_EQ(blockOf(airfoil), c.block) << c.what;
        } else {
            EXPECT_FALSE(airfoil) << c.what;
        }
    }
    EXPECT_EQ(list.Item(Variant::fromInteger(1), nullptr), E_POINTER);
    EXPECT_EQ(list.Count(nullptr), E_POINTER);
    EXPECT_EQ(list._NewEnum(nullptr), E_POINTER);
}

TEST_F(AirfoilListTest, AnEntryAlwaysGivesTheSameAirfoil) {
    write("Airfoils", "0012 0012.dat 0012.dxf\n");
    AirfoilList list;
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    std::shared_ptr<IAirfoil> byName, again, byPosition;
    ASSERT_EQ(list.Item(Variant::fromText("0012"), &byName), S_OK);
    ASSERT_EQ(list.Item(Variant::fromText("0012"), &again), S_OK);
    ASSERT_EQ(list.Item(Variant::fromInteger(1), &byPosition), S_OK);
    EXPECT_EQ(byName, again);
    EXPECT_EQ(byName, byPosition);
    std::string block;
    byName->getBlockName(&block);
    EXPECT_EQ(block, folder() + "/0012.dxf");
}

TEST_F(AirfoilListTest, DataAreReadAtTheFirstAccessAndOnlyThen) {
    write("Airfoils", "0012 0012.dat 0012.dxf\n");
    AirfoilList list;
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    const std::vector<SyntheticPolar> polar{{1e6, 0.0, {0.0, 5.0}}};
    write("0012.dat", dataFileText(polar, 0.12));   // after initialize: the list has not read it yet
    std::shared_ptr<IAirfoil> airfoil;
    ASSERT_EQ(list.Item(Variant::fromText("0012"), &airfoil), S_OK);
    double thickness = 0;
    EXPECT_EQ(airfoil->getThickness(&thickness), S_OK);
    EXPECT_DOUBLE_EQ(thickness, 0.12);

    write("0012.dat", dataFileText(polar, 0.15));   // read once: later changes are not seen
    ASSERT_EQ(list.Item(Variant::fromText("0012"), &airfoil), S_OK);
    airfoil->getThickness(&thickness);
    EXPECT_DOUBLE_EQ(thickness, 0.12);
}

// Zeros from a file that could not be read would pass for a section without lift.
TEST_F(AirfoilListTest, AnAirfoilWithoutUsableDataAnswersEFailButKeepsItsName) {
    std::vector<SyntheticPolar> supersonic{{1e6, 0.0, {0.0, 5.0}}}, negative = supersonic;
    supersonic[0].M = 1.5;
    negative[0].M = -2.0;
    write("empty.dat", "");
    write("garbage.dat", "\x7f" "ELF binary garbage\n");
    write("supersonic.dat", dataFileText(supersonic));
    write("negative.dat", dataFileText(negative));
    std::filesystem::create_directory(folder() + "/folder.dat");
    const char* files[] = {"missing.dat", "empty.dat", "garbage.dat", "folder.dat", "supersonic.dat", "negative.dat"};
    std::string index;
    for (const char* file : files) index += std::string("s-") + file + " " + file + " 0012.dxf\n";
    write("Airfoils", index);
    AirfoilList list;
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    for (const char* file : files) {
        SCOPED_TRACE(file);
        std::shared_ptr<IAirfoil> airfoil;
        ASSERT_EQ(list.Item(Variant::fromText(std::string("s-") + file), &airfoil), S_OK);
        double value = -1;
        EXPECT_EQ(airfoil->Cl(0.0, 0.0, 1e6, &value), E_FAIL);
        EXPECT_EQ(airfoil->Cd(0.0, 0.0, 1e6, &value), E_FAIL);
        EXPECT_EQ(airfoil->getThickness(&value), E_FAIL);
        std::string name;
        EXPECT_EQ(airfoil->getName(&name), S_OK);
        EXPECT_EQ(name, std::string("s-") + file);
        // The one-lookup path of the library's own models fails alike, and the
        // user is told which file to mend.
        const auto* own = dynamic_cast<const Airfoil*>(airfoil.get());
        ASSERT_TRUE(own);
        LookupMemo memo;
        LiftDragCoefficients c{-1, -1, -1, -1};
        EXPECT_EQ(own->liftAndDrag(0.0, 0.0, 1e6, memo, &c), E_FAIL);
        const std::string path = folder() + "/" + file;
        EXPECT_EQ(own->dataPath(), path);
        const std::string text = missingDataText(*airfoil);
        EXPECT_NE(text.find("\"s-" + std::string(file) + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
    }
}

// A value past its range (a thickness that is no fraction of the chord, a number that is not
// finite, an angle past half a turn) leaves the section without data, and the message names the
// data file and what is wrong in it.
TEST_F(AirfoilListTest, AValuePastItsRangeNamesTheFileAndTheValue) {
    const std::string good = dataFileText({{1e6, 0.0, {0.0, 5.0}}});
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* file;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"nan.dat", replaced("Thickness=0.120000", "Thickness=nan"), "its thickness is nan"},
        {"inf.dat", replaced("Thickness=0.120000", "Thickness=inf"), "its thickness is inf"},
        {"huge.dat", replaced("Thickness=0.120000", "Thickness=1e308"), "its thickness is 1e+308"},
        {"beyond.dat", replaced("Thickness=0.120000", "Thickness=1e999"), "its thickness is inf"},
        {"negative.dat", replaced("Thickness=0.120000", "Thickness=-0.1"), "its thickness is -0.1"},
        {"clmax.dat", replaced("Clmax=1.5", "Clmax=nan"), "its Clmax of [Set1-Polar1] is nan"},
        {"alpha.dat", replaced("AlphaClmax=15", "AlphaClmax=1e308"), "its AlphaClmax of [Set1-Polar1] is 1e+308"},
        {"reynolds.dat", replaced("ReynoldsNumber=1000000", "ReynoldsNumber=-inf"), "its Reynolds number of [Set1-Polar1] is -inf"},
        {"point.dat", replaced("Value02=5 ", "Value02=1e308 "), "its angle of Value02 of [Set1-Polar1] is 1e+308"},
    };
    std::string index;
    for (const Case& c : cases) {
        write(c.file, c.text);
        index += std::string("s-") + c.file + " " + c.file + " 0012.dxf\n";
    }
    write("Airfoils", index);
    AirfoilList list;
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::shared_ptr<IAirfoil> airfoil;
        ASSERT_EQ(list.Item(Variant::fromText(std::string("s-") + c.file), &airfoil), S_OK);
        double value = -1;
        EXPECT_EQ(airfoil->getThickness(&value), E_FAIL);
        EXPECT_EQ(airfoil->Cl(0.0, 0.0, 1e6, &value), E_FAIL);
        EXPECT_EQ(missingDataText(*airfoil), "The airfoil section \"s-" + std::string(c.file) + "\" has no usable data: its data file \"" +
                                                 folder() + "/" + c.file + "\" is damaged: " + c.said + ".");
    }
}

TEST_F(AirfoilListTest, MachNumbersOutsideZeroToOneAreRefused) {
    write("0012.dat", dataFileText({{1e6, 0.0, {0.0, 5.0}, [](double a) { return 0.1 * a; }}}));
    write("Airfoils", "0012 0012.dat 0012.dxf\n");
    AirfoilList list;
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    std::shared_ptr<IAirfoil> airfoil;
    ASSERT_EQ(list.Item(Variant::fromText("0012"), &airfoil), S_OK);
    for (double M : {-0.1, 1.01, std::numeric_limits<double>::quiet_NaN()}) {
        double value = -1;
        EXPECT_EQ(airfoil->Cl(0.0, M, 1e6, &value), E_INVALIDARG) << M;
        EXPECT_EQ(airfoil->getClmax(M, 1e6, &value), E_INVALIDARG) << M;
        EXPECT_EQ(value, -1) << M;
    }
    double value = -1;
    EXPECT_EQ(airfoil->Cl(0.0, 0.5, 1e6, &value), S_OK);
    EXPECT_TRUE(std::isfinite(value));
}

TEST_F(AirfoilListTest, InitializeAppendsAndKeepsEntriesOnFailure) {
    write("Airfoils", "a a.dat a.dxf\nb b.dat b.dxf\n");
    AirfoilList list;
    std::int32_t count = -1;
    EXPECT_EQ(list.Count(&count), S_OK);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    ASSERT_EQ(list.initialize(folder(), "Airfoils"), S_OK);
    list.Count(&count);
    EXPECT_EQ(count, 4);

    EXPECT_EQ(list.initialize(folder(), "Missing"), E_FAIL);
    EXPECT_EQ(list.initialize(folder(), ""), E_FAIL);   // the folder itself is no index file
    list.Count(&count);
    EXPECT_EQ(count, 4);

    // The failed call still replaced the folder, where the unloaded entries now look.
    EXPECT_EQ(list.initialize("/elsewhere", "Airfoils"), E_FAIL);
    std::shared_ptr<IAirfoil> airfoil;
    ASSERT_EQ(list.Item(Variant::fromText("b"), &airfoil), S_OK);
    std::string block;
    airfoil->getBlockName(&block);
    EXPECT_EQ(block, "/elsewhere/b.dxf");
}

TEST_F(AirfoilListTest, EnumeratorStepsThroughTheEntriesInOrder) {
    write("Airfoils", "a a.dat a.dxf\nb b.dat b.dxf\nc c.dat c.dxf\n");
    auto list = std::make_shared<AirfoilList>();
    ASSERT_EQ(list->initialize(folder(), "Airfoils"), S_OK);
    std::shared_ptr<IAirfoil> second;
    ASSERT_EQ(list->Item(Variant::fromInteger(2), &second), S_OK);

    std::shared_ptr<IEnumAirfoil> items;
    ASSERT_EQ(list->_NewEnum(&items), S_OK);
    list.reset();   // the enumerator keeps what it needs
    std::vector<std::shared_ptr<IAirfoil>> seen;
    std::shared_ptr<IAirfoil> airfoil;
    while (items->Next(&airfoil) == S_OK) seen.push_back(airfoil);
    EXPECT_FALSE(airfoil);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], second);
    EXPECT_EQ(items->Next(&airfoil), S_FALSE);
    EXPECT_EQ(items->Next(nullptr), E_POINTER);

    ASSERT_EQ(items->Reset(), S_OK);
    ASSERT_EQ(items->Next(&airfoil), S_OK);
    EXPECT_EQ(airfoil, seen[0]);
    std::string name;
    airfoil->getName(&name);
    EXPECT_EQ(name, "a");
}
