#include "ui/MessageBox.h"

#include <array>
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

Answer defaultAnswer(const MessageBoxRequest& request) {
    using A = Answer;
    static constexpr std::array<std::array<Answer, 3>, 6> kAnswers{{
        {A::OK, A::OK, A::OK},
        {A::OK, A::Cancel, A::Cancel},
        {A::Abort, A::Retry, A::Ignore},
        {A::Yes, A::No, A::Cancel},
        {A::Yes, A::No, A::No},
        {A::Retry, A::Cancel, A::Cancel},
    }};
    const auto row = static_cast<std::size_t>(request.buttons);
    const auto column = static_cast<std::size_t>(request.defaultButton);
    if (row >= kAnswers.size() || column >= 3) return A::OK;
    return kAnswers[row][column];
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
