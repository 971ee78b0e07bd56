#pragma once
// The message-box service of the running program: modal QMessageBox windows.

#include "ui/MessageBox.h"

namespace ui {

class QtMessageBoxService final : public MessageBoxService {
public:
    Answer show(const MessageBoxRequest& request) override;
};

/// Installs the Qt service for the rest of the program's life.
void installQtMessageBoxService();

}  // namespace ui
