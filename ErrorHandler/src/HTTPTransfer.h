#pragma once
// The request object: the items to post, the proxy choice, and one fetch per
// call through its own client session. A fetch succeeds only on a 2xx status;
// otherwise LastError says why in one line.

#include "Transfer.h"

namespace faultwell {

class HTTPTransfer {
public:
    std::string LastError;

    void setProxyPort(std::int32_t value);
    std::int32_t ProxyPort() const { return m_proxyPort; }
    void setProxyServer(const std::string& value);
    const std::string& ProxyServer() const { return m_proxyServer; }
    void setUseProxy(bool value);
    bool UseProxy() const { return m_useProxy; }
    void setCustomProxySettings(bool value);
    bool CustomProxySettings() const { return m_customProxySettings; }
    /// Kept for the caller; the fetch runs under the platform's own time limits.
    void setTimeOut(std::int32_t value) { m_timeOut = value; }
    std::int32_t TimeOut() const { return m_timeOut; }

    /// POST when items are waiting, else GET; the body as text, or empty on failure.
    std::string GetURLAsString(const std::string& URL);
    /// Always a GET; the body's bytes, or nothing on failure.
    Body GetURLAsBytes(const std::string& URL);
    bool GetURLAsFile(const std::string& URL, const std::string& LocalFileName);
    /// The live collection the next POST sends.
    std::shared_ptr<Collection> PostItems() const { return t.PostItems; }
    void Reset();

    /// The client, for a look at what the last exchange used.
    const Transfer& client() const { return t; }

private:
    void OpenSession();
    void CloseSession();
    void chooseMethod();
    void takeFailure();

    Transfer t;
    std::int32_t m_timeOut = 0;
    bool m_customProxySettings = false;
    bool m_useProxy = false;
    std::string m_proxyServer;
    std::int32_t m_proxyPort = 0;
};

}  // namespace faultwell
