#pragma once
// Test double of the message-box service: records every box and answers from
// a script (the default button once the script runs out). It installs itself
// for its lifetime.

#include "ui/MessageBox.h"

#include <deque>
#include <vector>

namespace ui {

class MessageBoxRecorder final : public MessageBoxService {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder() override;
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    const std::vector<MessageBoxRequest>& shown() const { return m_shown; }
    void clear() { m_shown.clear(); }
    /// Forgets the answers no box took.
    void dropUnusedAnswers() { m_answers.clear(); }

    Answer show(const MessageBoxRequest& request) override;

private:
    MessageBoxService* m_previous;
    std::deque<Answer> m_answers;
    std::vector<MessageBoxRequest> m_shown;
};

}  // namespace ui
