#pragma once
// Checks on the library's own-error boxes, as a message-box recorder saw them.

#include "core/errors/VtError.h"
#include "ui/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// The "Module: ... Procedure: ..." pairs of the boxes shown, in order.
inline std::vector<std::string> ownErrorPlaces(const ui::MessageBoxRecorder& boxes) {
    std::vector<std::string> places;
    for (const ui::MessageBoxRequest& box : boxes.shown()) {
        if (box.title != "Application Error") continue;
        const std::size_t module = box.text.find("Module: ");
        const std::size_t end = box.text.find("\r\nLine Number: ");
        places.push_back(box.text.substr(module, end - module));
    }
    return places;
}

/// Runs the call, which must end in the library's error 65535.
template <class Call>
void expectOwnError(Call&& call) {
    try {
        call();
        ADD_FAILURE() << "no error was raised";
    } catch (const VtError& error) {
        EXPECT_EQ(error.number(), 65535);
        EXPECT_EQ(error.description(), "");
    }
}
