#include "HTTPTransfer.h"

#include "OwnError.h"

namespace faultwell {

namespace {
constexpr const char* kModule = "HTTPTransfer";
constexpr const char* kSuccess = "2*";
}  // namespace

void HTTPTransfer::setProxyPort(std::int32_t value) {
    m_proxyPort = value;
    t.ProxyPort = value;
}

void HTTPTransfer::setProxyServer(const std::string& value) {
    m_proxyServer = value;
    t.ProxyServer = value;
}

void HTTPTransfer::setUseProxy(bool value) {
    m_useProxy = value;
    t.UseProxy = value;
}

void HTTPTransfer::setCustomProxySettings(bool value) {
    m_customProxySettings = value;
    t.CustomProxySettings = value;
}

void HTTPTransfer::OpenSession() {
    ownErrorBlock(kModule, "OpenSession", [&] { t.InitialiseSession(); });
}

void HTTPTransfer::CloseSession() {
    ownErrorBlock(kModule, "CloseSession", [&] { t.TerminateSession(); });
}

void HTTPTransfer::chooseMethod() {
    t.RequestMethod = t.PostItems->empty() ? kGet : kPost;
}

void HTTPTransfer::takeFailure() {
    LastError = t.StatusCode == -1 ? t.StatusText : std::to_string(t.StatusCode) + " " + t.StatusText;
}

std::string HTTPTransfer::GetURLAsString(const std::string& URL) {
    return ownErrorBlock(kModule, "GetURLAsString", [&] {
        OpenSession();
        chooseMethod();
        std::string result;
        if (t.GetURL(URL, 0, kSuccess)) {
            LastError.clear();
            result = std::get<std::string>(t.Buffer);
        } else {
            takeFailure();
        }
        CloseSession();
        return result;
    });
}

Body HTTPTransfer::GetURLAsBytes(const std::string& URL) {
    return ownErrorBlock(kModule, "GetURLAsBytes", [&] {
        OpenSession();
        Body result;
        if (t.GetURL(URL, 1, kSuccess)) {
            LastError.clear();
            result = t.Buffer;
        } else {
            takeFailure();
        }
        CloseSession();
        return result;
    });
}

bool HTTPTransfer::GetURLAsFile(const std::string& URL, const std::string& LocalFileName) {
    return ownErrorBlock(kModule, "GetURLAsFile", [&] {
        OpenSession();
        chooseMethod();
        const bool written = t.GetURLToFile(URL, LocalFileName, kSuccess);
        if (written) LastError.clear();
        else takeFailure();
        CloseSession();
        return written;
    });
}

void HTTPTransfer::Reset() {
    ownErrorBlock(kModule, "Reset", [&] { t.Reset(); });
}

}  // namespace faultwell
