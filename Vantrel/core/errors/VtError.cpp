#include "core/errors/VtError.h"

#include <exception>
#include <new>

VtError::VtError(std::int32_t number, std::string source, std::string description,
                 std::source_location where)
    : std::runtime_error(description), m_number(number), m_source(std::move(source)),
      m_description(std::move(description)), m_where(where) {}

CurrentError currentError() {
    try {
        throw;
    } catch (const VtError& error) {
        return {error.number(), error.source(), error.description(),
                static_cast<std::int32_t>(error.where().line())};
    } catch (const std::bad_alloc&) {
        return {vtErrOutOfMemory, {}, "Out of memory", 0};
    } catch (const std::out_of_range& error) {
        return {vtErrSubscriptOutOfRange, {}, error.what(), 0};
    } catch (const std::overflow_error& error) {
        return {vtErrOverflow, {}, error.what(), 0};
    } catch (const std::exception& error) {
        return {vtErrInternal, {}, error.what(), 0};
    } catch (...) {
        return {vtErrInternal, {}, "Unknown exception", 0};
    }
}
