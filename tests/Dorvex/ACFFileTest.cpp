#include "Dorvex/ACFFile.h"

#include "com/ErrorInfo.h"
#include "files/AtomicWrite.h"

#include "AcfFiles.h"
#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

using namespace dorvex;
using acf_files::head;
using acf_files::layoutOf;
using acf_files::makeFile;
using acf_files::randomFile;
using acf_files::withIndexes;
using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_NOTIMPL;
using com::E_UNEXPECTED;
using com::S_OK;
using testing_support::readFile;
using testing_support::writeFile;

namespace {

class ACFFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    // Writes the object's record and answers the file's bytes.
    std::string bytesOf(IACFFile& file) {
        EXPECT_EQ(file.writeFile(path("probe.acf")), S_OK);
        return readFile(path("probe.acf"));
    }
    testing_support::TempFolder folder;
};

}  // namespace

TEST_F(ACFFileTest, NewObjectReadsZeroAndEmptyEverywhere) {
    for (int version : {5, 6, 7}) {
        auto file = makeFile(version);
        for (const FieldDescriptor& f : layoutOf(version).fields) {
            if (f.kind != FieldKind::Property) continue;
            // The last element of every field.
            std::vector<std::int32_t> last;
            for (int d = 0; d < f.rank; ++d) last.push_back(f.sizes[d] - 1);
            withIndexes(last, [&](IACFFile::Indexes idx) {
                std::int32_t l = -1;
                float x = -1;
                std::string t = "?";
                if (f.type == FieldType::Long) {
                    EXPECT_EQ(file->getLong(f.name, idx, &l), S_OK) << f.name;
                    EXPECT_EQ(l, 0) << "v" << version << " " << f.name;
                } else if (f.type == FieldType::Float) {
                    EXPECT_EQ(file->getFloat(f.name, idx, &x), S_OK) << f.name;
                    EXPECT_EQ(x, 0.0f) << "v" << version << " " << f.name;
                } else {
                    EXPECT_EQ(file->getText(f.name, idx, &t), S_OK) << f.name;
                    EXPECT_EQ(t, "") << "v" << version << " " << f.name;
                }
            });
        }
    }
}

TEST_F(ACFFileTest, ConstantsOfEachVersion) {
    const struct {
        int version;
        const char* name;
        std::int32_t value;
    } cases[] = {
        {5, "nameDIM", 40}, {5, "fuse_EN", 18}, {5, "gtNone", 1}, {5, "misc_r_DIM", 16}, {5, "misc_s_DIM", 7},
        {5, "prop1EN", 0},  {5, "fair5EN", 29}, {5, "entElectric", 7},
        {6, "insDIM", 200}, {6, "entElectric", 3}, {6, "entLowBRJet", 4}, {6, "nace3EN", 39}, {6, "pylb8EN", 35},
        {6, "fuse_s_DIM", 12}, {6, "gear5EN", 56}, {6, "gtSixWheelTruck", 6},
        {7, "partDIM", 73}, {7, "fuse_s_DIM", 20}, {7, "body8EN", 52}, {7, "gear6EN", 72}, {7, "entElectric", 3},
        {7, "misc_s_DIM", 12}, {7, "gtSingle", 2},
    };
    for (const auto& c : cases) {
        auto file = makeFile(c.version);
        std::int32_t value = -1;
        EXPECT_EQ(file->getConstant(c.name, &value), S_OK) << c.name;
        EXPECT_EQ(value, c.value) << "v" << c.version << " " << c.name;
        EXPECT_EQ(file->getConstant(c.name, nullptr), E_INVALIDARG);
    }
    std::int32_t value = 0;
    EXPECT_EQ(makeFile(5)->getConstant("gear1EN", &value), com::DISP_E_UNKNOWNNAME);   // version 6 on only
}

TEST_F(ACFFileTest, EveryIndexIsCheckedAgainstItsOwnDimension) {
    const struct {
        int version;
        const char* name;
        std::vector<std::int32_t> good;
        std::vector<std::int32_t> bad[4];
    } cases[] = {
        {5, "body_X", {29, 17, 15}, {{30, 0, 0}, {0, 18, 0}, {0, 0, 16}, {-1, 0, 0}}},
        {6, "int_overflow", {25}, {{26}, {-1}, {}, {0, 0}}},
        {7, "in_downwash", {72, 72, 9}, {{73, 0, 0}, {0, 73, 0}, {0, 0, 10}, {0, -1, 0}}},
        {7, "gear_door_geo", {9, 3, 2}, {{10, 0, 0}, {0, 4, 0}, {0, 0, 3}, {9, 3}}},
        {7, "has_nav", {5}, {{6}, {-1}, {5, 0}, {}}},
    };
    for (const auto& c : cases) {
        auto file = makeFile(c.version);
        const bool isFloat = layoutOf(c.version).findField(c.name)->type == FieldType::Float;
        auto put = [&](const std::vector<std::int32_t>& i) {
            return withIndexes(i, [&](IACFFile::Indexes idx) {
                return isFloat ? file->putFloat(c.name, idx, 3.0f) : file->putLong(c.name, idx, 3);
            });
        };
        auto get = [&](const std::vector<std::int32_t>& i, bool null) {
            float x = 0;
            std::int32_t l = 0;
            return withIndexes(i, [&](IACFFile::Indexes idx) {
                return isFloat ? file->getFloat(c.name, idx, null ? nullptr : &x)
                               : file->getLong(c.name, idx, null ? nullptr : &l);
            });
        };
        const std::string zero = bytesOf(*file);
        for (const auto& bad : c.bad) {
            EXPECT_EQ(put(bad), E_INVALIDARG) << c.name;
            EXPECT_EQ(get(bad, false), E_INVALIDARG) << c.name;
        }
        EXPECT_TRUE(bytesOf(*file) == zero) << c.name << ": a refused put changed the record";
        EXPECT_EQ(get(c.good, true), E_INVALIDARG);
        EXPECT_EQ(put(c.good), S_OK);
        EXPECT_EQ(get(c.good, false), S_OK);
    }
}

TEST_F(ACFFileTest, ElementsLieWhereTheTablesPutThem) {
    // Record offsets of the last elements from the field tables; the file adds 5.
    const struct {
        int version;
        const char* name;
        std::vector<std::int32_t> idx;
        std::size_t offset;
    } cases[] = {
        {5, "body_X", {29, 17, 15}, 92476},     {5, "in_downwash", {3, 5, 7}, 11108 + 960 * 3 + 32 * 5 + 28},
        {6, "body_Z", {56, 19, 17}, 426200},    {6, "in_downwash", {56, 56, 9}, 179732},
        {6, "int_overflow", {25}, 433684},      {6, "ins_type", {199}, 2052},
        {7, "in_downwash", {72, 72, 9}, 301940}, {7, "body_X", {72, 19, 17}, 407352},
        {7, "gear_door_geo", {9, 3, 2}, 625048}, {7, "gear_door_loc", {9, 2}, 624568},
        {7, "has_nav", {5}, 638048},            {7, "ins_x", {199}, 4704},
        {7, "splr_vmax", {}, 639976},
    };
    for (const auto& c : cases) {
        auto file = makeFile(c.version);
        const bool isFloat = layoutOf(c.version).findField(c.name)->type == FieldType::Float;
        // 1.0f is 3F 80 00 00 most significant first.
        const com::HRESULT put = withIndexes(c.idx, [&](IACFFile::Indexes idx) {
            return isFloat ? file->putFloat(c.name, idx, 1.0f) : file->putLong(c.name, idx, 0x3F800000);
        });
        ASSERT_EQ(put, S_OK);
        const std::string bytes = bytesOf(*file);
        const std::string expected =
            c.version == 5 ? std::string("\x00\x00\x80\x3F", 4) : std::string("\x3F\x80\x00\x00", 4);
        EXPECT_EQ(bytes.substr(5 + c.offset, 4), expected) << "v" << c.version << " " << c.name;
        EXPECT_EQ(std::count(bytes.begin() + 5, bytes.end(), '\0'), static_cast<long>(bytes.size()) - 5 - 2)
            << "v" << c.version << " " << c.name << ": other bytes changed";
    }
}

TEST_F(ACFFileTest, TextFieldsKeepAtMostTheirLengthLessOne) {
    auto file = makeFile(7);
    const std::string long600(600, 'x');
    std::string text;
    ASSERT_EQ(file->putText("descrip", {}, long600), S_OK);
    ASSERT_EQ(file->getText("descrip", {}, &text), S_OK);
    EXPECT_EQ(text, std::string(499, 'x'));
    ASSERT_EQ(file->putText("Rafl0", {72}, std::string(45, 'r')), S_OK);
    ASSERT_EQ(file->getText("Rafl0", {72}, &text), S_OK);
    EXPECT_EQ(text, std::string(39, 'r'));
    std::string bytes = bytesOf(*file);
    EXPECT_EQ(bytes.substr(5 + 14124, 40), std::string(39, 'r') + '\0');
    EXPECT_EQ(file->putText("Rafl0", {73}, "x"), E_INVALIDARG);
    EXPECT_EQ(file->getText("Rafl0", {72}, nullptr), E_INVALIDARG);

    // An empty text clears the first byte only.
    ASSERT_EQ(file->putText("descrip", {}, ""), S_OK);
    ASSERT_EQ(file->getText("descrip", {}, &text), S_OK);
    EXPECT_EQ(text, "");
    bytes = bytesOf(*file);
    EXPECT_EQ(bytes.substr(5 + 1544, 500), '\0' + std::string(498, 'x') + '\0');

    // A shorter text zero-fills the rest of the field.
    ASSERT_EQ(file->putText("descrip", {}, "ABCD"), S_OK);
    bytes = bytesOf(*file);
    EXPECT_EQ(bytes.substr(5 + 1544, 500), "ABCD" + std::string(496, '\0'));
}

TEST_F(ACFFileTest, FullTextFromAFileIsReadWithoutChangingTheRecord) {
    std::string input = head('a', 700) + std::string(647096, '\0');
    std::memset(&input[5 + 1004], 'T', 40);   // tailnum without its zero byte
    writeFile(path("full.acf"), input);
    auto file = makeFile(7);
    ASSERT_EQ(file->readFile(path("full.acf")), S_OK);
    std::string text;
    ASSERT_EQ(file->getText("tailnum", {}, &text), S_OK);
    EXPECT_EQ(text, std::string(39, 'T'));
    EXPECT_TRUE(bytesOf(*file) == input) << "a get changed the record";
}

TEST_F(ACFFileTest, TextsAreWindows1252InTheRecord) {
    auto file = makeFile(6);
    ASSERT_EQ(file->putText("author", {}, "Zoë €5 日本"), S_OK);
    EXPECT_EQ(bytesOf(*file).substr(5 + 40, 10), std::string("Zo\xEB \x80" "5 ??") + '\0');
    std::string text;
    ASSERT_EQ(file->getText("author", {}, &text), S_OK);
    EXPECT_EQ(text, "Zoë €5 ??");
}

TEST_F(ACFFileTest, EveryByteOfATextSurvivesAGetAndPutUnchanged) {
    // Every non-zero byte, the code page's five unused ones (0x81, 0x8D, 0x8F, 0x90, 0x9D) among them.
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
    const struct {
        int version;
        char flag;   // the byte order each version is written in
        const char* field;
    } cases[] = {{5, 'i', "C_name"}, {6, 'a', "descrip"}, {7, 'a', "descrip"}};
    for (const auto& c : cases) {
        const RecordLayout& layout = layoutOf(c.version);
        std::string input = head(c.flag, layout.fileVersion) + std::string(static_cast<std::size_t>(layout.recordSize), '\0');
        input.replace(5 + static_cast<std::size_t>(layout.findField(c.field)->offset), everyByte.size(), everyByte);
        writeFile(path("bytes.acf"), input);
        auto file = makeFile(c.version);
        ASSERT_EQ(file->readFile(path("bytes.acf")), S_OK) << c.version;
        std::string text;
        ASSERT_EQ(file->getText(c.field, {}, &text), S_OK);
        ASSERT_EQ(file->putText(c.field, {}, text), S_OK);
        EXPECT_TRUE(bytesOf(*file) == input) << "version " << c.version << ": a text read and written back changed";
    }
}

TEST_F(ACFFileTest, NamesAndTypesAreChecked) {
    auto file = makeFile(7);
    float x = 0;
    std::int32_t l = 0;
    std::string t;
    EXPECT_EQ(file->getFloat("Vso", {}, &x), com::DISP_E_UNKNOWNNAME);   // version 5 and 6 only
    EXPECT_EQ(file->getLong("Vso_kts", {}, &l), com::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(file->putText("is_APL", {}, "1"), com::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(file->getFloat("xchr_overflow", {}, &x), com::DISP_E_UNKNOWNNAME);   // no property reaches it
    EXPECT_EQ(file->getText("wpn_name", {0}, &t), com::DISP_E_UNKNOWNNAME);
}

TEST_F(ACFFileTest, Version6DeclaresThreePropertiesWithoutStorage) {
    auto file = makeFile(6);
    const std::string zero = bytesOf(*file);
    float x = 9;
    EXPECT_EQ(file->getFloat("miprop_pitch", {7}, &x), E_NOTIMPL);
    EXPECT_EQ(x, 9.0f);
    EXPECT_EQ(file->getFloat("miprop_pitch", {8}, &x), E_INVALIDARG);
    EXPECT_EQ(file->getFloat("miprop_pitch", {0}, nullptr), E_INVALIDARG);
    EXPECT_EQ(file->putFloat("miprop_pitch", {7}, 1.0f), E_NOTIMPL);
    EXPECT_EQ(file->putFloat("miprop_pitch", {-1}, 1.0f), E_INVALIDARG);
    EXPECT_EQ(file->getFloat("rotor_trim_max", {}, nullptr), E_INVALIDARG);
    EXPECT_EQ(file->getFloat("rotor_trim_max", {}, &x), E_NOTIMPL);
    EXPECT_EQ(file->putFloat("rotor_trim_max", {}, 1.0f), E_NOTIMPL);
    EXPECT_EQ(file->putFloat("rotor_trim_ptch_cyc_rat", {}, 1.0f), E_NOTIMPL);
    EXPECT_TRUE(bytesOf(*file) == zero);
}

TEST_F(ACFFileTest, ReadAndWriteResults) {
    auto file7 = makeFile(7);
    auto file6 = makeFile(6);
    auto file5 = makeFile(5);
    writeFile(path("v7.acf"), randomFile(7, 'a', 1));
    writeFile(path("v6.acf"), randomFile(6, 'a', 2));
    writeFile(path("cut.acf"), randomFile(6, 'a', 2).substr(0, 4000));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(file7->readFile(path("missing.acf")), E_INVALIDARG);
    EXPECT_EQ(file7->readFile(""), E_INVALIDARG);
    EXPECT_EQ(file5->readFile(path("v6.acf")), E_FAIL);
    EXPECT_EQ(file6->readFile(path("v7.acf")), E_FAIL);
    EXPECT_EQ(file6->readFile(path("cut.acf")), E_UNEXPECTED);
    EXPECT_EQ(file7->readFile(path("v7.acf")), S_OK);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(file7->writeFile(path("none/x.acf")), E_INVALIDARG);
    {
        files::testing::InjectedWriteFailure diskFull(ENOSPC, 1000);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(file7->writeFile(path("full.acf")), E_FAIL);
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(file7->initialize(), S_OK);
    EXPECT_TRUE(bytesOf(*file7) == head('a', 700) + std::string(647096, '\0'));
}

// A failed read, write or version probe leaves the system's reason as the thread's error
// info; a call that succeeds leaves none.
TEST_F(ACFFileTest, AFailureLeavesItsReasonForTheClient) {
    auto file7 = makeFile(7);
    ACFReader reader;
    writeFile(path("v7.acf"), randomFile(7, 'a', 1));
    ASSERT_EQ(::mkfifo(path("pipe.acf").c_str(), 0600), 0);
    std::int32_t version = 0;
    const struct {
        const char* what;
        std::function<com::HRESULT()> call;
        com::HRESULT result;
        const char* reason;
    } cases[] = {
        {"read of a missing file", [&] { return file7->readFile(path("missing.acf")); }, E_INVALIDARG,
         "No such file or directory"},
        {"read of a FIFO", [&] { return file7->readFile(path("pipe.acf")); }, E_INVALIDARG, "Not a regular file"},
        {"version of a folder", [&] { return reader.readFileVersion(folder.path().string(), &version); }, E_FAIL,
         "Is a directory"},
        {"version of a FIFO", [&] { return reader.readFileVersion(path("pipe.acf"), &version); }, E_FAIL,
         "Not a regular file"},
        {"write to a FIFO", [&] { return file7->writeFile(path("pipe.acf")); }, E_FAIL, "Not a regular file"},
        {"write to a device", [&] { return file7->writeFile("/dev/null"); }, E_FAIL, "Not a regular file"},
        {"write into no folder", [&] { return file7->writeFile(path("none/x.acf")); }, E_INVALIDARG,
         "No such file or directory"},
        {"write on a full disk", [&] {
             files::testing::InjectedWriteFailure diskFull(ENOSPC, 1000);
             return file7->writeFile(path("full.acf"));
         }, E_FAIL, "No space left on device"},
        {"text dump on a full disk", [&] {
             files::testing::InjectedWriteFailure diskFull(ENOSPC, 1000);
             return file7->dumpText(path("full.txt"));
         }, E_FAIL, "No space left on device"},
        {"read", [&] { return file7->readFile(path("v7.acf")); }, com::S_OK, ""},
        {"version", [&] { return reader.readFileVersion(path("v7.acf"), &version); }, com::S_OK, ""},
        {"write", [&] { return file7->writeFile(path("out.acf")); }, com::S_OK, ""},
    };
    for (const auto& c : cases) {
        com::setErrorInfo("left from before");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(), c.result) << c.what;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(com::takeErrorInfo(), c.reason) << c.what;
        EXPECT_EQ(com::takeErrorInfo(), "") << c.what << ": taken once";
    }
}

TEST_F(ACFFileTest, CopyPanelTakesExactlyThePanelBytes) {
    // Record byte ranges [first, last] of the panel fields, from the record designs.
    const struct {
        int version;
        char flag;
        std::vector<std::pair<std::size_t, std::size_t>> panel;
    } cases[] = {
        {5, 'i', {{2008, 2011}, {2056, 4455}, {164192, 164215}}},
        {6, 'a', {{1056, 1059}, {1128, 1151}, {1256, 6055}}},
        {7, 'a', {{2216, 2239}, {2276, 2283}, {2308, 9507}}},
    };
    for (const auto& c : cases) {
        const std::string own = randomFile(c.version, c.flag, 100);
        const std::string templ = randomFile(c.version, c.flag, 200);
        writeFile(path("own.acf"), own);
        writeFile(path("template.acf"), templ);
        auto file = makeFile(c.version);
        ASSERT_EQ(file->readFile(path("own.acf")), S_OK);
        ASSERT_EQ(file->copyPanel(path("template.acf")), S_OK);
        const std::string result = bytesOf(*file);
        ASSERT_EQ(result.size(), own.size());
        std::size_t taken = 0;
        for (std::size_t i = 5; i < result.size(); ++i) {
            bool inPanel = false;
            for (const auto& [first, last] : c.panel) inPanel = inPanel || (i - 5 >= first && i - 5 <= last);
            if (inPanel) ++taken;
            if (result[i] != (inPanel ? templ[i] : own[i])) {
                ADD_FAILURE() << "v" << c.version << ": record byte " << i - 5 << (inPanel ? " not copied" : " copied");
                break;
            }
        }
        EXPECT_GT(taken, 2000u);
    }
}

TEST_F(ACFFileTest, RefusedPanelTemplateChangesNothing) {
    writeFile(path("own.acf"), randomFile(7, 'a', 5));
    writeFile(path("v6.acf"), randomFile(6, 'a', 6));
    writeFile(path("cut.acf"), randomFile(7, 'a', 7).substr(0, 9000));
    auto file = makeFile(7);
    ASSERT_EQ(file->readFile(path("own.acf")), S_OK);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(file->copyPanel(path("missing.acf")), E_INVALIDARG);
    EXPECT_EQ(file->copyPanel(path("v6.acf")), E_FAIL);
    EXPECT_EQ(file->copyPanel(path("cut.acf")), E_UNEXPECTED);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(bytesOf(*file) == readFile(path("own.acf")));
}

TEST_F(ACFFileTest, ReaderTellsTheVersionWord) {
    const struct {
        std::string file;
        com::HRESULT result;
        std::int32_t version;
    } cases[] = {
        {head('a', 600) + "rest", S_OK, 600},
        {head('i', 532), S_OK, 532},
        {head('a', 700), S_OK, 700},
        {head('a', 123456), S_OK, 123456},   // not checked: the caller decides
        {"x" + head('a', 600).substr(1), E_FAIL, 0},
        {"a\x00\x02", E_FAIL, 0},
        {"", E_FAIL, 0},
    };
    ACFReader reader;
    for (const auto& c : cases) {
        writeFile(path("probe.acf"), c.file);
        std::int32_t version = 0;
        EXPECT_EQ(reader.readFileVersion(path("probe.acf"), &version), c.result) << c.file.size() << " bytes";
        if (c.result == S_OK) {
            EXPECT_EQ(version, c.version);
        }
    }
    std::int32_t version = 0;
    EXPECT_EQ(reader.readFileVersion(path("probe.acf"), nullptr), E_INVALIDARG);
    EXPECT_EQ(reader.readFileVersion(path("missing.acf"), &version), E_FAIL);
    EXPECT_EQ(reader.readFileVersion(folder.path().string(), &version), E_FAIL);
}
