#include "files/RegularFile.h"

#include "FileContents.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

TEST(RegularFileTest, ReadsEveryByte) {
    testing_support::TempFolder temp;
    const std::string bytes("0\r\nSECTION\0\xff\n", 14);
    testing_support::writeFile(temp.path() / "a.dxf", bytes);
    testing_support::writeFile(temp.path() / "empty.dxf", "");
    std::string read = "stale";
    EXPECT_FALSE(files::readRegularFile(temp.path() / "a.dxf", read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(files::readRegularFile(temp.path() / "empty.dxf", read));
    EXPECT_EQ(read, "");
}

TEST(RegularFileTest, RefusesWhatIsNotARegularFileWithoutBlocking) {
    testing_support::TempFolder temp;
    ASSERT_EQ(::mkfifo((temp.path() / "pipe.dxf").c_str(), 0600), 0);
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {temp.path() / "missing.dxf", "No such file or directory"},
        {temp.path(), "Is a directory"},
        {temp.path() / "pipe.dxf", "Not a regular file"},  // would block forever if opened plainly
        {"/dev/zero", "Not a regular file"},               // would never end if read to its end
    };
    for (const auto& c : cases) {
        std::string read = "stale";
        const std::error_code ec = files::readRegularFile(c.path, read);
        EXPECT_EQ(ec.message(), c.reason) << c.path;
        EXPECT_EQ(read, "") << c.path;
    }
}

}  // namespace
