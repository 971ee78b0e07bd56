#include "MessageBoxWindows.h"

#include "Error.h"
#include "LibraryState.h"
#include "Registry.h"
#include "StringTable.h"
#include "ui/MessageBox.h"

namespace faultwell {

namespace {

constexpr std::int32_t kDiagnosisTimeOut = 60;

std::string factsText(const Error& error) {
    return LS(127) + "\r\n\r\n" + LS(128) + " " + error.Component() + "\r\n" + LS(129) + " " +
           std::to_string(error.ErrorNumber()) + "\r\n" + LS(130) + " " + error.Location() + "\r\n" + LS(131) +
           " " + error.Description();
}

}  // namespace

void MessageBoxWindows::Diagnose() {
    LibraryState& library = libraryState();
    if (!m_error || !m_error->Unattended() || !m_error->NewDiagnosis() || !library.DiagnosisTransfer) return;
    HTTPTransfer& request = *library.DiagnosisTransfer;
    const ProxySettingsValues& proxy = library.ProxySettings;
    request.setProxyServer(proxy.ProxyServer);
    request.setProxyPort(proxy.ProxyPort);
    request.setUseProxy(proxy.UseProxy);
    request.setCustomProxySettings(proxy.CustomSettings);
    request.setTimeOut(kDiagnosisTimeOut);
    request.GetURLAsString(m_error->WebHelpURL());   // unattended: the answer is not shown
}

bool MessageBoxWindows::closeHandling() {
    const std::string action = m_error->Action();
    const bool due = sharedRegistry().GetKeyValue(HKEY_LOCAL_MACHINE, m_error->RootKey(), "OfferRetry") == "True" &&
                     (action == "Retry" || action == "RetryNext") && !m_error->Unattended();
    const ui::Answer answer = due ? ui::msgBox(LS(147), ui::Buttons::YesNoCancel, ui::Icon::Question, LS(148))
                                  : ui::Answer::No;
    if (answer == ui::Answer::Cancel) return false;
    if (answer == ui::Answer::No) m_error->setAction({});
    return true;
}

void MessageBoxWindows::showModal() {
    if (!m_error) return;
    m_visible = true;
    try {
        do {
            ui::msgBox(factsText(*m_error), ui::Buttons::OK, ui::Icon::Critical, LS(126));
        } while (!closeHandling());
    } catch (...) {
        m_visible = false;
        throw;
    }
    m_visible = false;
}

}  // namespace faultwell
