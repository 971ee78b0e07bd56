#pragma once
// Small helpers shared by the core's tests.

#include "core/ListHelpers.h"

#include <QLocale>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace core_test {

/// Pins the user's locale for one scope and puts the previous one back.
class WithLocale {
public:
    explicit WithLocale(const char* name) : m_previous(QLocale()) { QLocale::setDefault(QLocale(QString(name))); }
    ~WithLocale() { QLocale::setDefault(m_previous); }
    WithLocale(const WithLocale&) = delete;
    WithLocale& operator=(const WithLocale&) = delete;

private:
    QLocale m_previous;
};

/// Sets an environment variable for one scope and puts the previous value back
/// (or removes the variable when it had none).
class WithEnvironmentVariable {
public:
    WithEnvironmentVariable(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_previous = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~WithEnvironmentVariable() {
        if (m_previous) ::setenv(m_name, m_previous->c_str(), 1);
        else ::unsetenv(m_name);
    }
    WithEnvironmentVariable(const WithEnvironmentVariable&) = delete;
    WithEnvironmentVariable& operator=(const WithEnvironmentVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

/// The texts of a list of names; none for an unset list.
inline std::vector<std::string> texts(const VariantArray& list) {
    std::vector<std::string> out;
    if (list)
        for (const Variant& v : *list) out.push_back(std::get<std::string>(v));
    return out;
}

}  // namespace core_test
