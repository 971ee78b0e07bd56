#pragma once
// Faultwell's event log writer, offered to any caller: fill the properties and
// call LogEvent, or pass category, ID, type and strings to LogEventQuick. An
// entry goes to the system log under EventSource; its identifier is the
// type's severity bits joined with EventID.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace faultwell {

inline constexpr const char* kEventLoggingProgId = "Faultwell.EventLogging";
inline constexpr const char* kEventLoggingClsid = "{7CE9B3E4-5EEC-45B6-8BC5-0641F33E75E6}";

enum EventTypeEnum : std::int32_t { evError = 1, evWarning = 2, evInformation = 4 };
enum EventResultEnum : std::int32_t { evSucess = 0, evFailure = 1, evAuditSuccess = 8, evAuditFailure = 10 };

/// The insertion strings; the entry carries the first.
using Collection = std::vector<std::string>;

class IEventLogging {
public:
    virtual ~IEventLogging() = default;
    /// The collection held, itself (not a copy); a new empty one when none is held.
    virtual std::shared_ptr<Collection> InsertionStrings() = 0;
    virtual void setInsertionStrings(std::shared_ptr<Collection> strings) = 0;
    virtual std::int32_t EventType() const = 0;
    virtual void setEventType(std::int32_t value) = 0;
    virtual std::string EventSource() const = 0;
    virtual void setEventSource(const std::string& value) = 0;
    virtual std::int32_t EventCategory() const = 0;
    virtual void setEventCategory(std::int32_t value) = 0;
    virtual std::int32_t EventID() const = 0;
    virtual void setEventID(std::int32_t value) = 0;
    virtual std::string Data() const = 0;
    virtual void setData(const std::string& value) = 0;
    virtual EventResultEnum LogEvent() = 0;
    virtual void anewproperty() = 0;
    /// Sets category, ID, type and strings (none when omitted), then logs.
    virtual EventResultEnum LogEventQuick(std::int32_t EventCategory, std::int32_t EventID, std::int32_t EventType,
                                          std::shared_ptr<Collection> InsertionStrings = nullptr) = 0;
};

}  // namespace faultwell
