/*
 * Checks what a signal does when its slots connect, disconnect, raise again or throw while a raise
 * is running. Slots under one-letter names append to a shared log, so the order of calls reads as
 * a string. Acts are set, the slots connected, then the signal raised twice: the first log shows
 * the raise that was disturbed, the second the list it left behind.
 */
#include "cad/model/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace cad;

namespace {

struct Slots;
using Act = std::function<void(Slots&)>;

/// Slots named by letters that log their name; some act once, on their first call.
struct Slots {
    Signal<> signal;
    std::string log;
    std::map<char, int> ids;
    std::map<char, Act> acts;

    void add(char name) {
        // The slot holds this, so a Slots must stay where it is once a name has been added.
        ids[name] = signal.connect([this, name, acted = false]() mutable {
            log += name;
            const auto act = acts.find(name);
            // The flag is set before the act runs; otherwise an act that raises again would
            // re-enter itself without end.
            if (act != acts.end() && !std::exchange(acted, true)) act->second(*this);
        });
    }
    void remove(char name) { signal.disconnect(ids.at(name)); }
    std::string raise() {
        // Acts that nest a raise call signal.raise() directly, so the log is cleared only here and
        // the nested calls stay in it: B raising again gives AB, then ABC, then C.
        log.clear();
        signal.raise();
        return log;
    }
};

}  // namespace

TEST(CadSignal, SlotsChangingTheListDuringARaise) {
    struct Case {
        const char* what;
        std::map<char, Act> acts;
        std::string first, second;   // the logs of the raise the slot acts in and of the next one
    };
    const Act raiseAgain = [](Slots& s) { s.signal.raise(); };
    const Case cases[] = {
        {"nothing changes", {}, "ABC", "ABC"},
        {"a slot disconnects itself", {{'B', [](Slots& s) { s.remove('B'); }}}, "ABC", "AC"},
        {"a slot disconnects one still to come", {{'A', [](Slots& s) { s.remove('C'); }}}, "AB", "AB"},
        {"a slot disconnects one already called", {{'C', [](Slots& s) { s.remove('A'); }}}, "ABC", "BC"},
        {"a slot disconnects every slot", {{'A', [](Slots& s) { for (char n : {'A', 'B', 'C'}) s.remove(n); }}}, "A", ""},
        {"a slot connects another", {{'A', [](Slots& s) { s.add('D'); }}}, "ABC", "ABCD"},
        {"a slot connects another and disconnects it", {{'B', [](Slots& s) { s.add('D'); s.remove('D'); }}}, "ABC", "ABC"},
        {"a slot raises again", {{'B', raiseAgain}}, "ABABCC", "ABC"},
        // a nested raise is a raise of its own: it calls what is connected when it begins
        {"a slot connects another, then raises again", {{'A', [](Slots& s) { s.add('D'); s.signal.raise(); }}}, "AABCDBC", "ABCD"},
        {"a slot disconnected in a nested raise", {{'A', raiseAgain}, {'B', [](Slots& s) { s.remove('C'); }}}, "AABB", "AB"},
        {"a slot disconnects itself in a nested raise", {{'A', raiseAgain}, {'C', [](Slots& s) { s.remove('C'); }}}, "AABCB", "AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slots s;
        s.acts = c.acts;
        for (char n : {'A', 'B', 'C'}) s.add(n);
        EXPECT_EQ(s.raise(), c.first);
        EXPECT_EQ(s.raise(), c.second);
    }
}

TEST(CadSignal, ASlotThatDisconnectsItselfLivesUntilItReturns) {
    Signal<int> signal;
    auto owned = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = owned;
    bool aliveAfterDisconnect = false;
    int self = 0;
    // The closure becomes the only owner of the int, so watch expires exactly when the slot is
    // destroyed. The id is captured by reference because connect returns it only after the closure
    // is made.
    self = signal.connect([&, owned = std::move(owned)](int) {
        signal.disconnect(self);
        aliveAfterDisconnect = !watch.expired() && *owned == 7;
    });
    signal.raise(1);
    EXPECT_TRUE(aliveAfterDisconnect);
    EXPECT_TRUE(watch.expired());   // released once the raise ended
}

TEST(CadSignal, AThrowingSlotEndsTheRaiseAndLeavesTheListWhole) {
    Slots s;
    s.acts['B'] = [](Slots& t) {
        t.remove('A');
        throw std::runtime_error("listener failed");
    };
    for (char n : {'A', 'B', 'C'}) s.add(n);
    EXPECT_THROW(s.raise(), std::runtime_error);
    EXPECT_EQ(s.log, "AB");
    // B has used up its one act, so it does not throw again, and A stays disconnected.
    EXPECT_EQ(s.raise(), "BC");
    s.remove('C');   // no raise runs any more: gone at once
    EXPECT_EQ(s.raise(), "B");
}
