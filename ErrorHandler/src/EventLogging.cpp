#include "EventLogging.h"

#include "OwnError.h"

#include <cstdio>
#include <syslog.h>

namespace faultwell {

namespace {

constexpr std::int32_t kOverflow = 6;

SystemLogSink& sink() {
    static SystemLogSink installed;
    return installed;
}

int priorityOf(std::int32_t type) {
    switch (type) {
    case evError: return LOG_ERR;
    case evWarning: return LOG_WARNING;
    case evInformation: return LOG_INFO;
    case evAuditFailure: return LOG_WARNING;
    default: return LOG_NOTICE;
    }
}

std::int16_t narrow16(std::int32_t value) {
    if (value < -32768 || value > 32767) throw VtError(kOverflow, "LogEvent", "Overflow");
    return static_cast<std::int16_t>(value);
}

bool writeToSyslog(const SystemLogEntry& entry) {
    // openlog keeps the pointer: the ident must live until closelog.
    openlog(entry.ident.c_str(), LOG_PID, LOG_USER);
    syslog(entry.priority, "%s", entry.message.c_str());
    closelog();
    return true;
}

}  // namespace

void setSystemLogSink(SystemLogSink newSink) {
    sink() = std::move(newSink);
}

std::uint32_t eventIdentifier(std::int32_t EventType, std::int32_t EventID) {
    std::uint32_t severity = 0;
    if (EventType == evError) severity = 0xC0000000u;
    else if (EventType == evWarning) severity = 0x80000000u;
    else if (EventType == evInformation) severity = 0x40000000u;
    return severity | static_cast<std::uint32_t>(EventID);
}

std::shared_ptr<Collection> EventLogging::InsertionStrings() {
    if (!m_strings) m_strings = std::make_shared<Collection>();
    return m_strings;
}

EventResultEnum EventLogging::LogEvent() {
    return ownErrorBlock("EventLogging", "LogEvent", [&] {
        SystemLogEntry entry;
        entry.ident = m_source;
        entry.type = narrow16(m_type);
        entry.category = narrow16(m_category);
        entry.priority = priorityOf(m_type);
        entry.identifier = eventIdentifier(m_type, m_id);
        const auto strings = InsertionStrings();
        entry.insertionString = strings->empty() ? std::string() : strings->front();
        entry.data = m_data;
        char head[64];
        std::snprintf(head, sizeof head, "event 0x%08X, category %d: ", entry.identifier, entry.category);
        entry.message = head + entry.insertionString;
        if (!entry.data.empty()) entry.message += " [data: " + entry.data + "]";
        const bool written = sink() ? sink()(entry) : writeToSyslog(entry);
        return written ? evSucess : evFailure;
    });
}

EventResultEnum EventLogging::LogEventQuick(std::int32_t EventCategory, std::int32_t EventID, std::int32_t EventType,
                                            std::shared_ptr<Collection> InsertionStrings) {
    return ownErrorBlock("EventLogging", "LogEventQuick", [&] {
        m_category = EventCategory;
        m_id = EventID;
        m_type = EventType;
        m_strings = std::move(InsertionStrings);
        return LogEvent();
    });
}

}  // namespace faultwell
