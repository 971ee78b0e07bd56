#pragma once
// Where a procedure writes its progress lines (a log file, the command line).

#include <string>

class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void writeLine(const std::string& line) = 0;
};
