#include "registry/Registry.h"
#include "registry/RegistryFile.h"

#include "FileContents.h"
#include "TempConfigHome.h"

using namespace registry;
using testing_support::WithTempConfigHome;
using testing_support::writeFile;

class RegistryTest : public WithTempConfigHome {};

TEST_F(RegistryTest, StoreLivesUnderXdgConfigHome) {
    EXPECT_EQ(storeFolder(), configHome.path() / "vantrel");
    ASSERT_TRUE(writeString(Root::CurrentUser, "Software\\A", "x", "1"));
    EXPECT_TRUE(std::filesystem::exists(storeFile(Root::CurrentUser)));
    EXPECT_FALSE(std::filesystem::exists(storeFile(Root::LocalMachine)));
}

TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
    struct Case { std::string name, text; };
    const Case cases[] = {
        {"", "the default value"},
        {"Plain", "text"},
        {"Quotes and backslashes", R"(C:\Program Files\"x"\)"},
        {"Line ends", "one\r\ntwo\nthree\rfour\tend"},
        {"Unicode", "Flügel – 1.5 m²"},
        {"Empty", ""},
        {"with=equals \"quoted\" name", "v"},
    };
    for (const Case& c : cases) ASSERT_TRUE(writeString(Root::LocalMachine, "Software\\Test", c.name, c.text)) << c.name;
    ASSERT_TRUE(writeDWord(Root::LocalMachine, "Software\\Test", "Count", 4294967295u));
    ASSERT_TRUE(writeDWord(Root::LocalMachine, "Software\\Test", "Zero", 0));

    for (const Case& c : cases) EXPECT_EQ(readString(Root::LocalMachine, "Software\\Test", c.name), c.text) << c.name;
    EXPECT_EQ(readDWord(Root::LocalMachine, "Software\\Test", "Count"), 4294967295u);
    EXPECT_EQ(readDWord(Root::LocalMachine, "Software\\Test", "Zero"), 0u);
    EXPECT_EQ(values(Root::LocalMachine, "Software\\Test").size(), std::size(cases) + 2);
}

TEST_F(RegistryTest, KindsAreNotConfused) {
    writeDWord(Root::CurrentUser, "K", "n", 7);
    writeString(Root::CurrentUser, "K", "s", "7");
    EXPECT_FALSE(readString(Root::CurrentUser, "K", "n"));
    EXPECT_FALSE(readDWord(Root::CurrentUser, "K", "s"));
    // Overwriting changes the kind.
    writeString(Root::CurrentUser, "K", "n", "seven");
    EXPECT_EQ(readString(Root::CurrentUser, "K", "n"), "seven");
    EXPECT_FALSE(readDWord(Root::CurrentUser, "K", "n"));
}

TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirCase) {
    writeString(Root::CurrentUser, "Software\\Vantrel\\Settings", "MainLeft", "10");
    EXPECT_EQ(readString(Root::CurrentUser, "SOFTWARE\\vantrel\\settings", "mainleft"), "10");
    writeString(Root::CurrentUser, "software\\VANTREL\\Settings", "MAINLEFT", "20");
    EXPECT_EQ(values(Root::CurrentUser, "Software\\Vantrel\\Settings").size(), 1u);
    EXPECT_EQ(readString(Root::CurrentUser, "Software\\Vantrel\\Settings", "MainLeft"), "20");
    EXPECT_EQ(subKeyNames(Root::CurrentUser, "Software"), std::vector<std::string>{"Vantrel"});
}

TEST_F(RegistryTest, KeysAreCreatedEnumeratedAndDeletedWithEverythingBelow) {
    ASSERT_TRUE(createKey(Root::ClassesRoot, "A\\B\\C"));
    ASSERT_TRUE(writeString(Root::ClassesRoot, "A\\B\\C\\D", "v", "x"));
    ASSERT_TRUE(writeString(Root::ClassesRoot, "A\\B", "v", "y"));
    ASSERT_TRUE(createKey(Root::ClassesRoot, "A\\E"));
    EXPECT_TRUE(keyExists(Root::ClassesRoot, "A\\B\\C"));
    EXPECT_EQ(subKeyNames(Root::ClassesRoot, "A"), (std::vector<std::string>{"B", "E"}));

    EXPECT_TRUE(deleteKey(Root::ClassesRoot, "A\\B"));
    EXPECT_FALSE(keyExists(Root::ClassesRoot, "A\\B"));
    EXPECT_FALSE(keyExists(Root::ClassesRoot, "A\\B\\C\\D"));
    EXPECT_FALSE(readString(Root::ClassesRoot, "A\\B\\C\\D", "v"));
    EXPECT_TRUE(keyExists(Root::ClassesRoot, "A\\E"));   // the sibling, empty, survives
    EXPECT_FALSE(deleteKey(Root::ClassesRoot, "A\\B"));
    EXPECT_FALSE(deleteKey(Root::ClassesRoot, ""));
}

TEST_F(RegistryTest, RootsAreSeparate) {
    writeString(Root::CurrentUser, "K", "v", "user");
    writeString(Root::LocalMachine, "K", "v", "machine");
    EXPECT_EQ(readString(Root::CurrentUser, "K", "v"), "user");
    EXPECT_EQ(readString(Root::LocalMachine, "K", "v"), "machine");
    EXPECT_FALSE(keyExists(Root::ClassesRoot, "K"));
}

TEST_F(RegistryTest, DeleteValueLeavesTheKey) {
    writeString(Root::CurrentUser, "K", "a", "1");
    writeString(Root::CurrentUser, "K", "b", "2");
    EXPECT_TRUE(deleteValue(Root::CurrentUser, "K", "A"));
    EXPECT_FALSE(deleteValue(Root::CurrentUser, "K", "a"));
    EXPECT_FALSE(readString(Root::CurrentUser, "K", "a"));
    EXPECT_EQ(readString(Root::CurrentUser, "K", "b"), "2");
}

TEST_F(RegistryTest, WritesLeaveNoTemporaryFiles) {
    for (int i = 0; i < 5; ++i) writeDWord(Root::CurrentUser, "K", "n" + std::to_string(i), i);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(storeFolder())) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".reg") << entry.path();
    }
    EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, DamagedFileReadsAsWhatCanBeUnderstood) {
    writeFile(storeFile(Root::CurrentUser),
              "VantrelRegistry 1\r\n"
              "\"orphan\"=s:\"before any key\"\r\n"
              "[Good]\r\n"
              "\"a\"=s:\"kept\"\r\n"
              "\"b\"=s:\"unterminated\r\n"
              "\"c\"=d:notanumber\r\n"
              "garbage line\r\n"
              "\"d\"=d:12\r\n"
              "[Half\r\n"
              "\x01\xff\xfe binary\r\n");
    EXPECT_EQ(readString(Root::CurrentUser, "Good", "a"), "kept");
    EXPECT_EQ(readDWord(Root::CurrentUser, "Good", "d"), 12u);
    EXPECT_FALSE(readValue(Root::CurrentUser, "Good", "b"));
    EXPECT_FALSE(readValue(Root::CurrentUser, "Good", "c"));
    EXPECT_EQ(values(Root::CurrentUser, "Good").size(), 2u);
    // Writing over a damaged store keeps what was understood.
    ASSERT_TRUE(writeString(Root::CurrentUser, "Good", "e", "new"));
    EXPECT_EQ(readString(Root::CurrentUser, "Good", "a"), "kept");
}

TEST_F(RegistryTest, UnreadableStoreGivesEmptyAnswersAndFailedWrites) {
    // A folder where the store file should be: it can be neither read nor replaced.
    std::filesystem::create_directories(storeFile(Root::CurrentUser));
    EXPECT_FALSE(readString(Root::CurrentUser, "K", "v"));
    EXPECT_FALSE(keyExists(Root::CurrentUser, "K"));
    EXPECT_TRUE(subKeyNames(Root::CurrentUser, "").empty());
    EXPECT_FALSE(writeString(Root::CurrentUser, "K", "v", "x"));
}

TEST(RegistryFileTest, ParsesEveryLineEnding) {
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        const KeyNode tree = parseTree("[A\\B]" + eol + "\"x\"=s:\"1\"" + eol + "@=d:5" + eol);
        const KeyNode& b = tree.subkeys.at("a").subkeys.at("b");
        EXPECT_EQ(b.values.at("x").text, "1");
        EXPECT_EQ(b.values.at("").dword, 5u);
    }
}

TEST(RegistryFileTest, SplitKeyPathDropsEmptyNames) {
    EXPECT_EQ(splitKeyPath("\\A\\\\B\\"), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(splitKeyPath("").empty());
}
