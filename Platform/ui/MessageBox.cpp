#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdio>

namespace ui {

namespace {

class StandardErrorService final : public MessageBoxService {
public:
    Answer show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
        return defaultAnswer(request);
    }
};

StandardErrorService g_standardError;
MessageBoxService* g_service = nullptr;

}  // namespace

std::span<const Answer> buttonAnswers(Buttons buttons) {
    using A = Answer;
    static constexpr A ok[] = {A::OK};
    static constexpr A okCancel[] = {A::OK, A::Cancel};
    static constexpr A abortRetryIgnore[] = {A::Abort, A::Retry, A::Ignore};
    static constexpr A yesNoCancel[] = {A::Yes, A::No, A::Cancel};
    static constexpr A yesNo[] = {A::Yes, A::No};
    static constexpr A retryCancel[] = {A::Retry, A::Cancel};
    switch (buttons) {
    case Buttons::OK: return ok;
    case Buttons::OKCancel: return okCancel;
    case Buttons::AbortRetryIgnore: return abortRetryIgnore;
    case Buttons::YesNoCancel: return yesNoCancel;
    case Buttons::YesNo: return yesNo;
    case Buttons::RetryCancel: return retryCancel;
    }
    return ok;
}

Answer defaultAnswer(const MessageBoxRequest& request) {
    const auto answers = buttonAnswers(request.buttons);
    const auto index = static_cast<std::size_t>(request.defaultButton);
    // A default past the last button falls on the last; one outside 0..2 answers OK.
    if (index >= 3) return Answer::OK;
    return answers[std::min(index, answers.size() - 1)];
}

MessageBoxService& messageBoxService() {
    return g_service ? *g_service : g_standardError;
}

void setMessageBoxService(MessageBoxService* service) {
    g_service = service;
}

Answer msgBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title,
              int defaultButton) {
    MessageBoxRequest request;
    request.title = title.empty() ? std::string("Vantrel") : std::string(title);
    request.text = std::string(text);
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return messageBoxService().show(request);
}

}  // namespace ui
