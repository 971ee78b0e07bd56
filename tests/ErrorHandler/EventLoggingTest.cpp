#include "EventLogging.h"
#include "OwnErrorBoxes.h"

#include <syslog.h>

using namespace faultwell;

namespace {

// Captures what would go to syslog.
class EventLoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setSystemLogSink([this](const SystemLogEntry& entry) {
            entries.push_back(entry);
            return true;
        });
    }
    void TearDown() override { setSystemLogSink(nullptr); }

    std::vector<SystemLogEntry> entries;
};

}  // namespace

TEST_F(EventLoggingTest, TheIdentifierJoinsSeverityAndId) {
    struct Case { std::int32_t type, id; std::uint32_t identifier; int priority; };
    const Case cases[] = {
        {evWarning, 1000, 0x800003E8u, LOG_WARNING},
        {evError, 0x40001, 0xC0040001u, LOG_ERR},
        {evInformation, 7, 0x40000007u, LOG_INFO},
        {8, 1000, 1000u, LOG_NOTICE},
    };
    for (const Case& c : cases) {
        EventLogging log;
        log.setEventSource("Vantrel");
        EXPECT_EQ(log.LogEventQuick(3, c.id, c.type), evSucess);
        ASSERT_FALSE(entries.empty());
        const SystemLogEntry& entry = entries.back();
        EXPECT_EQ(entry.identifier, c.identifier) << c.type;
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.priority, c.priority);
        EXPECT_EQ(entry.ident, "Vantrel");
        EXPECT_EQ(entry.category, 3);
    }
}

TEST_F(EventLoggingTest, OnlyTheFirstInsertionStringIsSent) {
    EventLogging log;
    log.setEventSource("Src");
    log.setData("AB");
    auto strings = std::make_shared<Collection>(Collection{"first", "second", "third"});
    log.setInsertionStrings(strings);
    strings->push_back("added later");   // the collection is held, not copied
    EXPECT_EQ(log.InsertionStrings()->size(), 4u);
    log.setEventType(evError);
    log.LogEvent();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].insertionString, "first");
    EXPECT_EQ(entries[0].data, "AB");
    EXPECT_EQ(entries[0].message, "event 0xC0000000, category 0: first [data: AB]");

    log.LogEventQuick(1, 2, evInformation);   // without strings: one empty string, source and data kept
    EXPECT_EQ(entries[1].insertionString, "");
    EXPECT_EQ(entries[1].ident, "Src");
    EXPECT_EQ(entries[1].data, "AB");
    EXPECT_TRUE(log.InsertionStrings()->empty());
}

TEST_F(EventLoggingTest, AFailedWriteIsAFailureNotAnError) {
    setSystemLogSink([](const SystemLogEntry&) { return false; });
    EventLogging log;
    EXPECT_EQ(log.LogEvent(), evFailure);
}

TEST_F(EventLoggingTest, AnOutOfRangeTypeOrCategoryLogsNothing) {
    ui::MessageBoxRecorder boxes;
    EventLogging log;
    expectOwnError([&] { log.LogEventQuick(40000, 1, evError); });
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(ownErrorPlaces(boxes), (std::vector<std::string>{"Module: EventLogging\r\nProcedure: LogEvent",
                                                               "Module: EventLogging\r\nProcedure: LogEventQuick"}));
    boxes.clear();
    log.setEventCategory(0);
    log.setEventType(-40000);
    expectOwnError([&] { log.LogEvent(); });
    EXPECT_TRUE(entries.empty());
}
