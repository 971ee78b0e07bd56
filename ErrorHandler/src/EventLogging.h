#pragma once
// The event log writer: syslog(3) with the event source as the ident and the
// event type mapped to a priority.

#include "com/Object.h"
#include "faultwell/Export.h"
#include "faultwell/IEventLogging.h"

#include <functional>

namespace faultwell {

/// What one LogEvent sends: the syslog ident and priority, the entry's fields
/// and the message text they make.
struct SystemLogEntry {
    std::string ident;
    int priority = 0;
    std::uint32_t identifier = 0;
    std::int16_t type = 0;
    std::int16_t category = 0;
    std::string insertionString;
    std::string data;
    std::string message;
};

/// Where entries go: syslog(3) unless a sink is installed (tests capture them
/// so); the sink answers whether the entry was written. nullptr restores syslog.
using SystemLogSink = std::function<bool(const SystemLogEntry&)>;
FAULTWELL_EXPORT void setSystemLogSink(SystemLogSink sink);

/// The severity bits of a type joined with an ID.
std::uint32_t eventIdentifier(std::int32_t EventType, std::int32_t EventID);

class EventLogging final : public com::Object, public IEventLogging {
public:
    std::shared_ptr<Collection> InsertionStrings() override;
    void setInsertionStrings(std::shared_ptr<Collection> strings) override { m_strings = std::move(strings); }
    std::int32_t EventType() const override { return m_type; }
    void setEventType(std::int32_t value) override { m_type = value; }
    std::string EventSource() const override { return m_source; }
    void setEventSource(const std::string& value) override { m_source = value; }
    std::int32_t EventCategory() const override { return m_category; }
    void setEventCategory(std::int32_t value) override { m_category = value; }
    std::int32_t EventID() const override { return m_id; }
    void setEventID(std::int32_t value) override { m_id = value; }
    std::string Data() const override { return m_data; }
    void setData(const std::string& value) override { m_data = value; }
    EventResultEnum LogEvent() override;
    void anewproperty() override {}
    EventResultEnum LogEventQuick(std::int32_t EventCategory, std::int32_t EventID, std::int32_t EventType,
                                  std::shared_ptr<Collection> InsertionStrings = nullptr) override;

private:
    std::shared_ptr<Collection> m_strings;
    std::int32_t m_type = 0;
    std::string m_source;
    std::int32_t m_category = 0;
    std::int32_t m_id = 0;
    std::string m_data;
};

}  // namespace faultwell
