#include "SinkFixture.h"

#include "cad/input/JobCodes.h"
#include "cad/model/EntityData.h"

#include <QLabel>

namespace {
using JobSink = SinkFixture;
}

TEST_F(JobSink, PromptsShowInTheHistoryAndTheStatusBar) {
    commandLine().showPrompt();
    Q_EMIT control().input().jobPrompt(cad::job::Line, "  First point  ");
    EXPECT_EQ(history().substr(history().size() - 16), "\r\nFirst point : ");
    EXPECT_EQ(window->statusPanel("Status")->text(), "First point : ");
    const std::string before = history();
    Q_EMIT control().input().jobPrompt(cad::job::Line, "   ");
    EXPECT_EQ(history(), before);
    EXPECT_EQ(window->statusPanel("Status")->text(), "First point : ");
}

TEST_F(JobSink, ErrorsWriteALineAndCancelledCancelsFirst) {
    Q_EMIT control().input().jobError(cad::job::Circle, cad::error::NoSelection, {});
    EXPECT_EQ(history().substr(history().size() - 21), "\r\nError: No selection");
    Q_EMIT control().input().jobError(cad::job::Circle, 107, {});
    EXPECT_EQ(history().substr(history().size() - 19), "\r\nError: Code = 107");
    // 104 with nothing left running cancels nothing and never comes back
    Q_EMIT control().input().jobError(cad::job::Circle, cad::error::Cancelled, {});
    EXPECT_EQ(history().substr(history().size() - 11), "\r\nCancelled");

    whenWaiting([this] { Q_EMIT control().input().jobError(cad::job::Line, cad::error::Cancelled, {}); });
    EXPECT_FALSE(control().input().getPoint());
}

TEST_F(JobSink, EraseAndCutEmptyTheSelectionOthersKeepIt) {
    cad::Entity& line = doc().add(cad::LineData{{0, 0, 0}, {1, 0, 0}});
    grips().add(line);
    Q_EMIT control().input().jobEnd(cad::job::Move);
    EXPECT_EQ(grips().count(), 1);
    Q_EMIT control().input().jobEnd(cad::job::Line);
    EXPECT_EQ(grips().count(), 1);
    Q_EMIT control().input().jobEnd(cad::job::Cut);
    EXPECT_EQ(grips().count(), 0);
    EXPECT_EQ(doc().modelSpace().count(), 1);   // the entities themselves stay
}

TEST_F(JobSink, TheDrawingWindowsPickShowsItsPrompt) {
    commandLine().showPrompt();
    cad::Point clicked;
    whenWaiting([&] {
        EXPECT_EQ(window->statusPanel("Status")->text(), "Please select reference point for boom: ");
        const QPoint at = pixel({2, 3, 0});
        clicked = view().toDrawing(QPointF(at));
        press(Qt::LeftButton, at);
    });
    const auto p = window->cadForm()->getPoint("Please select reference point for boom: ");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, clicked.x, 1e-9);
    EXPECT_NEAR(p->y, clicked.y, 1e-9);
    EXPECT_NE(history().find("\r\nPlease select reference point for boom: ("), std::string::npos);
}
