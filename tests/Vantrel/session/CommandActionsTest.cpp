// Once the program has started, every command word that names a procedure does something:
// none is left to the dispatcher's "not built yet".

#include "ProgramSession.h"

#include "commands/ParseCommands.h"

#include <gtest/gtest.h>

TEST(ProgramStart, EveryCommandWordHasItsAction) {
    try {
        session::ProgramSession s;
        for (const ParseCommands::CommandEntry& entry : ParseCommands::commandTable()) {
            if (*entry.procedure) {
                EXPECT_TRUE(ParseCommands::isBuilt(entry.words.front())) << entry.words.front();
            }
        }
    } catch (const session::SessionFailure& f) {
        ADD_FAILURE() << f.what();
    }
}
