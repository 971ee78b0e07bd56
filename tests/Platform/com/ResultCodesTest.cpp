#include "com/ResultCodes.h"

#include <gtest/gtest.h>

using namespace com;

TEST(ResultCodesTest, KeepTheirUsualNumbers) {
    struct Case { HRESULT code; std::uint32_t bits; };
    const Case cases[] = {
        {S_OK, 0}, {S_FALSE, 1}, {E_FAIL, 0x80004005}, {E_INVALIDARG, 0x80070057},
        {E_NOTIMPL, 0x80004001}, {E_NOINTERFACE, 0x80004002}, {E_POINTER, 0x80004003},
        {E_OUTOFMEMORY, 0x8007000E}, {E_UNEXPECTED, 0x8000FFFF}, {REGDB_E_CLASSNOTREG, 0x80040154},
        {CO_E_CLASSSTRING, 0x800401F3}, {DISP_E_UNKNOWNNAME, 0x80020006},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<std::uint32_t>(c.code), c.bits) << resultHex(c.code);
}

TEST(ResultCodesTest, SuccessAndFailureFollowTheSignBit) {
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_FALSE(FAILED(S_FALSE));
}

TEST(ResultCodesTest, MessagesNameTheNumber) {
    EXPECT_EQ(resultHex(E_INVALIDARG), "0x80070057");
    EXPECT_EQ(resultMessage(REGDB_E_CLASSNOTREG), "Class not registered. (0x80040154)");
    EXPECT_EQ(resultMessage(makeResult(0x80001234)), "Unknown error. (0x80001234)");
}
