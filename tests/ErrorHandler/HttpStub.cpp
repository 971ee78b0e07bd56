#include "HttpStub.h"

#include "FileContents.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

HttpStub::HttpStub(const std::filesystem::path& folder, int lifetimeSeconds) : m_log(folder / "requests.log") {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string lifetime = std::to_string(lifetimeSeconds);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl("/usr/bin/python3", "python3", HTTP_STUB_SCRIPT, m_log.c_str(), lifetime.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    m_port = line.empty() ? 0 : std::stoi(line);
}

HttpStub::~HttpStub() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

std::string HttpStub::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<StubRequest> HttpStub::requests() const {
    std::vector<StubRequest> found;
    if (!std::filesystem::exists(m_log)) return found;
    std::istringstream lines(testing_support::readFile(m_log));
    std::string line;
    while (std::getline(lines, line)) {
        const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        StubRequest request;
        request.requestLine = entry["requestline"].toString().toStdString();
        request.body = entry["body"].toString().toLatin1().toStdString();
        const QJsonObject headers = entry["headers"].toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            request.headers[it.key().toStdString()] = it.value().toString().toStdString();
        found.push_back(std::move(request));
    }
    return found;
}

int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);   // bound, never listening, now free: a connection is refused
    return ntohs(address.sin_port);
}
