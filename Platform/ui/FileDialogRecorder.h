#pragma once
// Test double of the file-dialog service: records every request and answers
// from a script (a cancel once the script runs out). It installs itself for
// its lifetime.

#include "ui/FileDialog.h"

#include <deque>
#include <vector>

namespace ui {

class FileDialogRecorder final : public FileDialogService {
public:
    FileDialogRecorder();
    ~FileDialogRecorder() override;
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void queueAnswer(FileDialogAnswer answer) { m_answers.push_back(std::move(answer)); }
    /// One chosen file, with the filter shown first left selected.
    void queueFile(const std::string& path);
    void queueCancel() { m_answers.push_back(FileDialogAnswer{}); }
    /// Forgets the answers no dialog took.
    void dropUnusedAnswers() { m_answers.clear(); }
    const std::vector<FileDialogRequest>& shown() const { return m_shown; }

    FileDialogAnswer show(const FileDialogRequest& request) override;

private:
    FileDialogService* m_previous;
    std::deque<FileDialogAnswer> m_answers;
    std::vector<FileDialogRequest> m_shown;
};

}  // namespace ui
