#pragma once
// The view left to rest as a user leaves it between steps: the program's events handled until
// its grid of bounds holds the drawing, as the view builds it between events.

#include "ProgramSession.h"
#include "cad/model/Document.h"
#include "cad/view/CadView.h"

#include <QApplication>
#include <QElapsedTimer>

/// Events handled until the view's index holds the drawing (60 s at most).
inline void settleView(session::ProgramSession& s) {
    QElapsedTimer waited;
    waited.start();
    const cad::Block& model = s.document().modelSpace();
    while (!s.view().spatialIndex().holds(model) && waited.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
}
