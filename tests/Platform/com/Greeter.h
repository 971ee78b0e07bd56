#pragma once
// The interface of the test class library's one class.

#include <string>

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string greet(const std::string& name) = 0;
};

inline constexpr const char* kGreeterClsid = "{6B1F0C2E-5A43-4D7E-9C21-0F3E8A7B5D10}";
inline constexpr const char* kGreeterProgId = "VantrelTest.Greeter.1";
inline constexpr const char* kGreeterIndependentProgId = "VantrelTest.Greeter";
