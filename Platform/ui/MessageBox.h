#pragma once
// The one message-box service of the program and its libraries. The program
// installs the Qt one; tests install a recorder that answers from a script.
// Button, icon and answer numbers are the classic message-box constants.

#include <span>
#include <string>
#include <string_view>

namespace ui {

enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string title;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    int defaultButton = 0;   ///< 0, 1 or 2: which of the buttons is the default
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer show(const MessageBoxRequest& request) = 0;
};

/// The answers of a box's buttons, in their order.
std::span<const Answer> buttonAnswers(Buttons buttons);
/// The answer of the request's default button.
Answer defaultAnswer(const MessageBoxRequest& request);

/// The service in force; without one installed, boxes go to standard error
/// and take their default answer.
MessageBoxService& messageBoxService();
/// Installs a service (not owned); nullptr restores the standard-error one.
void setMessageBoxService(MessageBoxService* service);

Answer msgBox(std::string_view text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              std::string_view title = {}, int defaultButton = 0);

}  // namespace ui
