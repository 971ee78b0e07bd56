#pragma once
// The user's input while a step of the program works on the user-interface thread, as the
// step's stop points look at it (progress::InputWatch): now and then the window system's
// events are let through, Escape is taken as the step's stop, and every other click and key
// waits for the step's end (HeldInput), or for a prompt or dialog it opens. Nothing else runs
// or paints halfway through the step meanwhile: timers and sockets (a termination signal's
// request among them) come again at the event loop's next turn, and the windows' repaints are
// asked again once the input is handed back.

#include "progress/Stopping.h"
#include "ui/HeldInput.h"

#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

namespace ui {

class StepInput final : public QObject, public progress::InputWatch {
public:
    /// Needs the application object.
    StepInput();
    ~StepInput() override;
    StepInput(const StepInput&) = delete;
    StepInput& operator=(const StepInput&) = delete;

    bool escapeTyped() override;
    void release() override;
    int loopDepth() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<HeldInput> m_held;              // from the step's first look to its end
    std::vector<QPointer<QObject>> m_repaints;    // windows whose repaint waits
};

/// The program's watch, for the life of the application object.
void installStepInput();

}  // namespace ui
