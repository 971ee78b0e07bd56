#pragma once
// Runs f and checks that it raises the one error type with these three fields.

#include "core/errors/VtError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

template <class F>
::testing::AssertionResult raisesVtError(F&& f, std::int32_t number, const std::string& source,
                                         const std::string& description) {
    try {
        f();
    } catch (const VtError& e) {
        if (e.number() == number && e.source() == source && e.description() == description)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "raised " << e.number() << " from \"" << e.source() << "\": \""
                                             << e.description() << "\"";
    }
    return ::testing::AssertionFailure() << "raised nothing";
}
