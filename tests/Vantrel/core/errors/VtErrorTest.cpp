#include "core/errors/VtError.h"

#include <gtest/gtest.h>

TEST(VtErrorTest, CarriesNumberSourceDescriptionAndThrowSite) {
    bool caught = false;
    const int line = __LINE__ + 2;
    try {
        throw VtError(vtErrSingularMatrix, "Solve3x3", "The matrix is singular.");
    } catch (const VtError& error) {
        EXPECT_EQ(error.number(), -2147221504 + 101);
        EXPECT_EQ(error.source(), "Solve3x3");
        EXPECT_EQ(error.description(), "The matrix is singular.");
        EXPECT_STREQ(error.what(), "The matrix is singular.");
        EXPECT_EQ(error.where().line(), static_cast<unsigned>(line));
        EXPECT_NE(std::string(error.where().file_name()).find("VtErrorTest.cpp"), std::string::npos);
        caught = true;
    }
    EXPECT_TRUE(caught);
}
