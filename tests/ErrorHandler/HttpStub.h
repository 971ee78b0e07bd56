#pragma once
// A small HTTP server on 127.0.0.1 that a test starts (http_stub.py run by the
// system's Python). It stops when the object goes, or by itself after its
// lifetime; what it received is read back from its log.

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

struct StubRequest {
    std::string requestLine;
    std::map<std::string, std::string> headers;
    std::string body;
};

class HttpStub {
public:
    explicit HttpStub(const std::filesystem::path& folder, int lifetimeSeconds = 30);
    ~HttpStub();
    HttpStub(const HttpStub&) = delete;
    HttpStub& operator=(const HttpStub&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    std::vector<StubRequest> requests() const;

private:
    std::filesystem::path m_log;
    pid_t m_pid = -1;
    int m_port = 0;
};

/// A port on 127.0.0.1 that nothing listens on.
int closedPort();
