#include "registry/Registry.h"
#include "registry/RegistryFile.h"
#include "registry/RegistryStore.h"

#include "ui/MessageBoxRecorder.h"

#include "ChildProcess.h"
#include "FileContents.h"
#include "TempConfigHome.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace keystore;
namespace fs = std::filesystem;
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
}

// A store that could not be read or understood is kept whole beside the new one,
// and the user is told once where it went.
TEST_F(RegistryTest, AStoreThatCannotBeUsedIsSetAsideNeverWrittenOver) {
    const struct {
        const char* name;
        std::string bytes;
        fs::perms mode;
        const char* problem;
        const char* keptValue;   // what the new store still holds of the old one
    } cases[] = {
        {"garbage line", "VantrelRegistry 1\n[K]\n\"a\"=s:\"1\"\nnot a line\n", fs::perms(0600), "line 4", "1"},
        {"binary", std::string("\x7f" "ELF\0\0\x01", 7), fs::perms(0600), "line 1", nullptr},
        {"unreadable", "VantrelRegistry 1\n[K]\n\"a\"=s:\"1\"\n", fs::perms::none, "Permission denied", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(storeFolder());
        const fs::path file = storeFile(Root::CurrentUser);
        writeFile(file, c.bytes);
        fs::permissions(file, c.mode);
        // Unprivileged, so that a mode-000 file is unreadable even to root.
        const std::string outcome = testing_support::runUnprivileged([&] {
            ui::MessageBoxRecorder boxes;
            const bool written = writeString(Root::CurrentUser, "K", "b", "2");
            std::string out = written ? "written" : "refused: " + lastWriteError();
            for (const auto& box : boxes.shown()) out += " | " + box.text;
            const auto kept = readString(Root::CurrentUser, "K", "a");
            out += " | a=" + kept.value_or("none") + " b=" + readString(Root::CurrentUser, "K", "b").value_or("none");
            return out;
        });
        EXPECT_EQ(outcome.substr(0, 7), "written") << outcome;
        EXPECT_NE(outcome.find(c.problem), std::string::npos) << outcome;
        EXPECT_NE(outcome.find("It was kept as \"" + file.string() + ".damaged\""), std::string::npos) << outcome;
        EXPECT_NE(outcome.find(std::string("a=") + (c.keptValue ? c.keptValue : "none") + " b=2"), std::string::npos)
            << outcome;
        fs::permissions(file.string() + ".damaged", fs::perms::owner_read);
        EXPECT_EQ(testing_support::readFile(file.string() + ".damaged"), c.bytes);
    }
}

TEST_F(RegistryTest, FolderModesAreOursOnlyWhenWeMadeTheFolder) {
    ASSERT_TRUE(writeString(Root::CurrentUser, "K", "v", "1"));
    EXPECT_EQ(fs::status(storeFolder()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(storeFile(Root::CurrentUser)).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    fs::remove_all(storeFolder());
    fs::create_directory(storeFolder());
    fs::permissions(storeFolder(), fs::perms(0755));
    ASSERT_TRUE(writeString(Root::CurrentUser, "K", "v", "1"));
    EXPECT_EQ(fs::status(storeFolder()).permissions(), fs::perms(0755));

    // A folder the user made read-only stays so, and the write says why it failed.
    const std::string outcome = testing_support::runUnprivileged([&] {
        fs::permissions(storeFolder(), fs::perms(0555));
        const bool written = writeString(Root::CurrentUser, "K", "v", "2");
        return (written ? std::string("written") : lastWriteError()) + " " +
               readString(Root::CurrentUser, "K", "v").value_or("none");
    });
    EXPECT_EQ(outcome, "Permission denied 1");
    EXPECT_EQ(fs::status(storeFolder()).permissions(), fs::perms(0555));
    fs::permissions(storeFolder(), fs::perms::owner_all);
}

TEST_F(RegistryTest, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kPerProgram = 100;
    pid_t children[2];
    for (int program = 0; program < 2; ++program) {
        children[program] = ::fork();
        ASSERT_GE(children[program], 0);
        if (children[program] == 0) {
            bool all = true;
            for (int i = 0; i < kPerProgram; ++i)
                all = writeDWord(Root::CurrentUser, "K", "p" + std::to_string(program) + "-" + std::to_string(i),
                                 static_cast<std::uint32_t>(i)) && all;
            ::_exit(all ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(values(Root::CurrentUser, "K").size(), 2u * kPerProgram);
}

TEST_F(RegistryTest, AChangeByAnotherProgramIsSeenAtTheNextRead) {
    ASSERT_TRUE(writeString(Root::CurrentUser, "K", "v", "mine"));
    EXPECT_EQ(readString(Root::CurrentUser, "K", "v"), "mine");
    writeFile(storeFile(Root::CurrentUser), "VantrelRegistry 1\n[K]\n\"v\"=s:\"theirs\"\n");
    EXPECT_EQ(readString(Root::CurrentUser, "K", "v"), "theirs");
}

TEST_F(RegistryTest, ABatchWritesEachFileOnceWhenItEndsAndKeepsWhatOthersWroteMeanwhile) {
    ASSERT_TRUE(writeString(Root::CurrentUser, "Old", "gone", "x"));
    ASSERT_TRUE(writeString(Root::CurrentUser, "Old", "kept", "y"));
    const auto before = fs::last_write_time(storeFile(Root::CurrentUser));
    {
        const WriteBatch outer;
        {
            const WriteBatch inner;
            for (int i = 0; i < 50; ++i)
                ASSERT_TRUE(writeString(Root::CurrentUser, "Defaults\\Section" + std::to_string(i % 5), "k" + std::to_string(i),
                                        std::to_string(i)));
            ASSERT_TRUE(writeDWord(Root::ClassesRoot, "CLSID\\{X}", "n", 7));
            ASSERT_TRUE(deleteValue(Root::CurrentUser, "Old", "gone"));
            EXPECT_FALSE(deleteValue(Root::CurrentUser, "Old", "never there"));
        }
        // The inner end wrote nothing; reads see the changes all the same.
        EXPECT_EQ(fs::last_write_time(storeFile(Root::CurrentUser)), before);
        EXPECT_FALSE(fs::exists(storeFile(Root::ClassesRoot)));
        EXPECT_EQ(readString(Root::CurrentUser, "Defaults\\Section3", "k13"), "13");
        EXPECT_FALSE(readString(Root::CurrentUser, "Old", "gone"));
        EXPECT_EQ(readDWord(Root::ClassesRoot, "CLSID\\{X}", "n"), 7u);
        // Another program writes the file meanwhile.
        writeFile(storeFile(Root::CurrentUser),
                  "VantrelRegistry 1\n[Old]\n\"gone\"=s:\"x\"\n\"kept\"=s:\"y\"\n[Theirs]\n\"v\"=s:\"z\"\n");
    }
    EXPECT_EQ(values(Root::CurrentUser, "Defaults\\Section4").size(), 10u);
    EXPECT_EQ(readString(Root::CurrentUser, "Defaults\\Section0", "k45"), "45");
    EXPECT_EQ(readString(Root::CurrentUser, "Theirs", "v"), "z");
    EXPECT_EQ(readString(Root::CurrentUser, "Old", "kept"), "y");
    EXPECT_FALSE(readString(Root::CurrentUser, "Old", "gone"));
    EXPECT_EQ(readDWord(Root::ClassesRoot, "CLSID\\{X}", "n"), 7u);
    // After the batch, writes go to the file at once again.
    ASSERT_TRUE(writeString(Root::LocalMachine, "K", "v", "1"));
    EXPECT_TRUE(fs::exists(storeFile(Root::LocalMachine)));
}

TEST_F(RegistryTest, AMillionLevelKeyPathNeitherOverflowsNorLoses) {
    std::string path;
    for (int i = 0; i < 1000000; ++i) path += "d\\";
    path.pop_back();
    writeFile(storeFile(Root::CurrentUser), "VantrelRegistry 1\n[" + path + "]\n\"deep\"=s:\"x\"\n");
    EXPECT_EQ(readString(Root::CurrentUser, path, "deep"), "x");
    ASSERT_TRUE(writeString(Root::CurrentUser, "K", "shallow", "y"));
    EXPECT_EQ(readString(Root::CurrentUser, path, "deep"), "x");
    EXPECT_TRUE(deleteKey(Root::CurrentUser, "d"));
    EXPECT_EQ(readString(Root::CurrentUser, "K", "shallow"), "y");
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
        const ParsedTree parsed = parseTree("[A\\B]" + eol + "\"x\"=s:\"1\"" + eol + "@=d:5" + eol);
        EXPECT_EQ(parsed.badLine, 0u);
        const KeyNode& b = parsed.tree.subkeys.at("a").subkeys.at("b");
        EXPECT_EQ(b.values.at("x").text, "1");
        EXPECT_EQ(b.values.at("").dword, 5u);
    }
}

TEST(RegistryFileTest, SplitKeyPathDropsEmptyNames) {
    EXPECT_EQ(splitKeyPath("\\A\\\\B\\"), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(splitKeyPath("").empty());
}
