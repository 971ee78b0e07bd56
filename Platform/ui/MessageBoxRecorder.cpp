#include "ui/MessageBoxRecorder.h"

namespace ui {

MessageBoxRecorder::MessageBoxRecorder() : m_previous(&messageBoxService()) {
    setMessageBoxService(this);
}

MessageBoxRecorder::~MessageBoxRecorder() {
    setMessageBoxService(m_previous);
}

Answer MessageBoxRecorder::show(const MessageBoxRequest& request) {
    m_shown.push_back(request);
    if (m_answers.empty()) return defaultAnswer(request);
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

}  // namespace ui
