#include "core/VtError.h"

VtError::VtError(std::int32_t number, std::string source, std::string description,
                 std::source_location where)
    : std::runtime_error(description), m_number(number), m_source(std::move(source)),
      m_description(std::move(description)), m_where(where) {}
