#pragma once
// Sets an environment variable for one scope and puts the previous value back
// (or removes the variable when it had none).

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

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

}  // namespace testing_support
