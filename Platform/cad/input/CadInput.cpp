/*
 * Lets commands wait for the user in nested event loops, and turns clicks, keys and typed text in
 * a drawing view into their answers. A command, a question of its own or a file dialog puts a
 * Frame on m_frames, and only the top frame can take an answer. ask runs a QEventLoop until
 * deliver or cancel ends it; mouseDown and answer both lead to deliver. Clicks and keys that come
 * while a command works are cloned into m_held and replayed once a question waits or nothing runs.
 * A nested loop may destroy the CadInput, so a QPointer is checked before members are touched
 * again.
 */
#include "cad/input/CadInput.h"

#include "cad/geom/Pieces.h"
#include "cad/geom/Snap.h"
#include "cad/input/JobCodes.h"
#include "cad/input/TypedAnswer.h"
#include "cad/model/Shown.h"
#include "cad/view/Render.h"
#include "progress/Stopping.h"
#include "ui/FileDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace cad {

// One level of waiting. A CadJob owns its frame on the heap for as long as the command runs; ask
// and getFileToOpen use one on their own call stack, so it must leave m_frames before they return.
struct CadInput::Frame {
    int job = job::None;
    bool command = false;
    bool waiting = false;
    bool cancelled = false;
    // Borrowed from the caller of ask and set only while its loop runs; a frame that waits with no
    // request is a file dialog's.
    const InputRequest* request = nullptr;
    InputAnswer answer;
    bool answered = false;
    // Points at a local of ask, which sets it back to null once the loop has ended, so cancel
    // never exits a loop that is gone.
    QEventLoop* loop = nullptr;
    std::optional<Point> windowStart;   // the first corner of a window being dragged
};

namespace {

std::string upper(std::string s) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char holds for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The keyword the text stands for: the whole word or a leading part only it has.
std::optional<std::string> matchKeyword(const std::vector<std::string>& keywords, const std::string& typed) {
    const std::string t = upper(typed);
    // An empty text is a leading part of every keyword, so without this a list of one keyword
    // would match it.
    if (t.empty()) return std::nullopt;
    std::optional<std::string> found;
    // With keywords Undo and Units, "un" fits both and gives nothing, while "und" gives Undo. The
    // keyword is returned as the list spells it, not as typed.
    for (const std::string& k : keywords) {
        const std::string u = upper(k);
        if (u == t) return k;
        if (u.rfind(t, 0) == 0) {
            if (found) return std::nullopt;   // ambiguous
            found = k;
        }
    }
    return found;
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Maps a Qt key to the Windows virtual key code: F5 gives 112 + 4 = 116, a 5 on the keypad 96 + 5
// = 101, a 5 on the main row '5', which is 53. A key not listed gives 0, which keyEvent swallows
// after its signal.
int virtualKey(const QKeyEvent& e) {
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Cancel: return 3;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return (e.modifiers() & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (e.modifiers() & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Comma: return (e.modifiers() & Qt::KeypadModifier) ? 108 : 188;
    case Qt::Key_Period: return (e.modifiers() & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (e.modifiers() & Qt::KeypadModifier) ? 111 : 191;
    default: return 0;
    }
}

// Moves and wheel turns are left out, so they are not held back while a command works.
bool isClick(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
}

bool isKey(QEvent::Type t) { return t == QEvent::KeyPress || t == QEvent::KeyRelease; }

// One bit for each modifier, added up: Shift with Alt gives 1 + 4 = 5.
int modifierMask(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

}  // namespace

CadInput::CadInput(CadView& view) : m_view(view) {
    connect(&view, &CadView::mouseDown, this, &CadInput::mouseDown);
    connect(&view, &CadView::coordMouseMove, this, &CadInput::mouseMove);
    connect(&view, &CadView::drawn, this, &CadInput::paintMarks);
    connect(&view, &CadView::pictureDiscarded, this, [this] { m_screenLines.clear(); });
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);   // clicks reach the viewport, keys the view
}

// The filters go first so no event reaches a half-destroyed object. cancel then ends the loops
// still running; each ask finds its QPointer null and returns without touching members.
CadInput::~CadInput() {
    m_view.viewport()->removeEventFilter(this);
    m_view.removeEventFilter(this);
    cancel();
}

// ---- running commands

int CadInput::runningCount() const {
    // Cancelled frames stay in the list until the code that owns them unwinds, so they are left
    // out of the count.
    return static_cast<int>(std::count_if(m_frames.begin(), m_frames.end(), [](const Frame* f) { return !f->cancelled; }));
}

// Stops the whole stack, not just the top: each frame is marked and each running loop told to
// exit. The frames are not removed here, since their owners still hold them and take them out
// while unwinding. A second call before that finds none running and does nothing.
void CadInput::cancel() {
    if (runningCount() == 0) return;
    for (Frame* f : m_frames) {
        f->cancelled = true;
        if (f->loop) f->loop->exit();
    }
    releaseHeldInput();
    m_view.viewport()->update();
}

CadInput::Frame* CadInput::waitingFrame() const {
    if (m_frames.empty()) return nullptr;
    Frame* top = m_frames.back();
    // An answered frame no longer waits even though its loop has yet to return, so a second click
    // in between cannot overwrite the answer.
    return top->waiting && !top->cancelled && !top->answered ? top : nullptr;
}

bool CadInput::asksForText() const {
    const Frame* f = askingFrame();
    return f && f->request->kind == InputKind::Text;
}

// Narrower than waitingFrame: it leaves out a file dialog, whose frame waits without a request to
// read.
CadInput::Frame* CadInput::askingFrame() const {
    Frame* f = waitingFrame();
    return f && f->request ? f : nullptr;
}

// Needs a frame whose request and loop are set. exit only makes exec return later, so the caller
// still runs on after this and may change the frame before ask reads it; answerTyped relies on
// that.
void CadInput::deliver(Frame& frame, InputAnswer answer) {
    Frame* f = &frame;
    f->answer = std::move(answer);
    f->answered = true;
    if (f->answer.status == InputStatus::Given && (f->request->kind == InputKind::Point || f->request->kind == InputKind::Corner))
        m_lastPoint = f->answer.point;
    f->loop->exit();
}

// False means nothing was waiting and the text is still the caller's to use. Text that cannot be
// read is reported by jobError but counts as taken, and the question stays open.
bool CadInput::answer(const QString& text) {
    Frame* f = waitingFrame();
    if (!f) return false;
    if (!f->request) return true;   // a file dialog of its own is up: the text is no answer
    if (!answerTyped(*f, text.toStdString())) Q_EMIT jobError(f->job, error::InvalidParameters, {});
    return true;
}

// No value means the text could not be read, which differs from an answer whose status is
// Cancelled. Changes nothing, so it also serves text typed ahead, before any frame waits.
std::optional<InputAnswer> CadInput::parseTyped(const InputRequest& r, const std::string& typed) const {
    InputAnswer a;
    const std::string text = trimmed(typed);
    // Blank text ends a repeating request and cancels any other. A Text request is the exception:
    // only a truly empty string does so there, and typed spaces are an answer.
    if (text.empty() && (r.kind != InputKind::Text || typed.empty())) {
        a.status = r.repeating ? InputStatus::Ended : InputStatus::Cancelled;
        return a;
    }
    // Keywords come before values, so a text that fits one is never read as a point, a number or
    // free text.
    if (auto k = matchKeyword(r.keywords, text)) {
        a.status = InputStatus::Keyword;
        a.text = *k;
        return a;
    }
    a.status = InputStatus::Given;
    // The reference point for parsePoint: the request's base, or else the last point given.
    const std::optional<Point> from = r.base ? r.base : m_lastPoint;
    switch (r.kind) {
    case InputKind::Point:
    case InputKind::Corner:
    case InputKind::Window: {
        const auto p = parsePoint(text, from);
        if (!p || !withinReach(*p)) return std::nullopt;   // no drawing holds a point beyond it
        a.point = *p;
        return a;
    }
    case InputKind::Distance:
    case InputKind::Angle:
        // A plain number is tried first, then a point, whose distance or angle is taken from the
        // base. With base 0,0 the point 3,4 gives a distance of 5; without a base a point is
        // refused.
        if (const auto v = parseNumber(text)) {
            if (r.kind == InputKind::Distance && *v < 0.0) return std::nullopt;
            a.value = r.kind == InputKind::Angle ? radiansOf(*v) : *v;
        } else if (const auto p = parsePoint(text, from); p && r.base && withinReach(*p)) {
            a.point = *p;
            a.value = r.kind == InputKind::Angle ? geom::angleOf(*r.base, *p) : std::hypot(p->x - r.base->x, p->y - r.base->y);
        } else {
            return std::nullopt;
        }
        return a;
    // Handed on as typed, with the blanks around it, not the trimmed text.
    case InputKind::Text: a.text = typed; return a;
    // An entity can only be clicked; typing can pick a keyword or end the request, nothing more.
    case InputKind::Entity: return std::nullopt;
    }
    return std::nullopt;
}

// False leaves the request open and the frame unchanged. A window takes two typed points: the
// first is kept in windowStart, the second delivered as point with the first as corner.
bool CadInput::answerTyped(Frame& frame, const std::string& typed) {
    std::optional<InputAnswer> a = parseTyped(*frame.request, typed);
    if (!a) return false;
    if (frame.request->kind == InputKind::Window && a->status == InputStatus::Given) {
        if (!frame.windowStart) {   // the first corner typed; the second is still to come
            frame.windowStart = a->point;
            return true;
        }
        a->corner = *frame.windowStart;
    }
    deliver(frame, *a);
    // Also marks the frame, so that a command's later calls of ask return at once. Ended does not,
    // as it only closes a repeating request and the command goes on.
    if (a->status == InputStatus::Cancelled) frame.cancelled = true;
    return true;
}

// Tries text given in advance before asking. An empty string or "USER" goes straight to the
// question, as does any window, which needs two corners. Text that cannot be read, or that would
// cancel, is reported and then the user is asked after all.
InputAnswer CadInput::ask(const InputRequest& request, const std::string& typedAhead) {
    if (!typedAhead.empty() && typedAhead != "USER" && request.kind != InputKind::Window) {
        if (std::optional<InputAnswer> a = parseTyped(request, typedAhead); a && a->status != InputStatus::Cancelled) {
            // deliver is bypassed here, so the last point has to be kept by hand for later
            // relative input.
            if (a->given() && (request.kind == InputKind::Point || request.kind == InputKind::Corner)) m_lastPoint = a->point;
            return *a;
        }
        const Frame* top = m_frames.empty() ? nullptr : m_frames.back();
        Q_EMIT jobError(top && top->command ? top->job : job::None, error::InvalidParameters, {});
    }
    return ask(request);
}

// Blocks in a nested event loop until the question is answered or cancelled, while the view goes
// on painting and taking input. request must outlive the call, which it does as the caller's
// argument.
InputAnswer CadInput::ask(const InputRequest& request) {
    Frame plain;
    Frame* frame = &plain;
    Frame* top = m_frames.empty() ? nullptr : m_frames.back();
    // a command asks for its own input; anything else waits on top of it
    if (top && top->command && !top->waiting) frame = top;
    else m_frames.push_back(&plain);
    InputAnswer result;
    // Once a command is cancelled its further questions are not asked: each returns a default
    // answer at once, so the command can run out.
    if (!frame->cancelled) {
        QEventLoop loop;
        frame->request = &request;
        frame->answer = InputAnswer{};
        frame->answered = false;
        // A window whose request has a base already has its first corner, so a single click
        // finishes it.
        frame->windowStart = request.kind == InputKind::Window ? request.base : std::nullopt;
        frame->loop = &loop;
        frame->waiting = true;
        if (frame->command && !request.prompt.empty()) Q_EMIT jobPrompt(frame->job, QString::fromStdString(request.prompt));
        m_view.viewport()->update();
        QPointer<CadInput> alive(this);
        Q_EMIT inputRequested();
        // Only queues the replay, which then runs inside the loop started next; replayed directly,
        // an answer would call exit on a loop not yet running and be lost to it.
        releaseHeldInput();   // what the user did while the command worked answers first
        loop.exec();
        // The object was destroyed during the loop, and m_frames with it, so there is nothing to
        // take the frame out of.
        if (!alive) return result;
        frame->loop = nullptr;
        frame->waiting = false;
        frame->request = nullptr;
        // a loop that ended without an answer (the program quits) is a cancel
        if (frame->answered && !frame->cancelled) result = frame->answer;
        else frame->cancelled = true;
        m_view.viewport()->update();
    }
    if (frame == &plain) m_frames.erase(std::find(m_frames.begin(), m_frames.end(), &plain));
    releaseHeldInput();   // for the command below, or for the view when none runs
    return result;
}

// Like the getters below, turns any status but Given into no value. A caller that offers keywords,
// or must tell an ended request from a cancelled one, has to use ask.
std::optional<Point> CadInput::getPoint(const std::string& prompt, const std::optional<Point>& base) {
    const InputAnswer a = ask({InputKind::Point, prompt, base});
    return a.given() ? std::optional<Point>(a.point) : std::nullopt;
}

std::optional<Point> CadInput::getCorner(Point base, const std::string& prompt) {
    const InputAnswer a = ask({InputKind::Corner, prompt, base});
    return a.given() ? std::optional<Point>(a.point) : std::nullopt;
}

std::optional<double> CadInput::getDistance(Point base, const std::string& prompt) {
    const InputAnswer a = ask({InputKind::Distance, prompt, base});
    return a.given() ? std::optional<double>(a.value) : std::nullopt;
}

std::optional<double> CadInput::getAngle(Point base, const std::string& prompt) {
    const InputAnswer a = ask({InputKind::Angle, prompt, base});
    return a.given() ? std::optional<double>(a.value) : std::nullopt;
}

std::optional<std::string> CadInput::getString(const std::string& prompt) {
    const InputAnswer a = ask({InputKind::Text, prompt});
    return a.given() ? std::optional<std::string>(a.text) : std::nullopt;
}

InputAnswer CadInput::pickEntity(const std::string& prompt) { return ask({InputKind::Entity, prompt}); }

// Adds to set without clearing it, and returns true even when the window held nothing. With start
// given, one click finishes the window.
bool CadInput::selectWindow(SelectionSet& set, const std::optional<Point>& start) {
    const InputAnswer a = ask({InputKind::Window, {}, start});
    // Fetched after the wait, because the document may have changed while the loop ran.
    Document* doc = document();
    if (!a.given() || !doc) return false;
    // a.corner is the first corner and a.point the second: from x = 10 to x = 4 is crossing, from
    // 4 to 10 is not, and neither is an equal x.
    const bool crossing = a.point.x < a.corner.x;   // dragged leftwards
    for (Entity* e : geom::entitiesInWindow(m_view.spatialIndex(), doc->modelSpace(), a.corner, a.point, crossing))
        if (shows(*doc, *e)) set.add(*e);
    return true;
}

// Its frame has no request, so meanwhile answer swallows typed text and clicks answer nothing.
std::optional<std::string> CadInput::getFileToOpen(const QString& caption, const QString& filter, const std::string& folder) {
    Frame plain;
    plain.waiting = true;   // counts as waiting; the dialog runs its own loop
    m_frames.push_back(&plain);
    QPointer<CadInput> alive(this);
    ui::FileDialogRequest request;
    request.title = caption.toStdString();
    request.directory = folder;
    request.nameFilters = {filter.toStdString()};
    request.fileMustExist = true;
    const ui::FileDialogAnswer answer = ui::fileDialogService().show(request);
    if (!alive) return std::nullopt;
    m_frames.erase(std::find(m_frames.begin(), m_frames.end(), &plain));
    // A cancel while the dialog was up does not close it, as the frame has no loop to exit, but
    // the file chosen is then dropped.
    if (!answer.accepted || answer.files.empty() || plain.cancelled) return std::nullopt;
    return answer.files.front();
}

// ---- picking and snapping

double CadInput::pixels(int count) const { return count * m_view.pixelSize(); }

std::vector<const Entity*> CadInput::near(Point p, double tolerance) const {
    const Document* doc = document();
    if (!doc) return {};
    std::vector<const Entity*> found = m_view.spatialIndex().near(doc->modelSpace(), p, tolerance);
    // Entities the document does not show are taken out here, so picks, grips and snaps built on
    // this cannot land on them.
    std::erase_if(found, [doc](const Entity* e) { return !shows(*doc, *e); });
    return found;
}

// A negative m_pickSize means the view's own setting applies. setPickSize clamps to 0, so a size
// once set through it stays in force and 0 is a real size.
int CadInput::pickSize() const { return m_pickSize >= 0 ? m_pickSize : m_view.displaySettings().pickSize; }

void CadInput::setPickSize(int pixelsHalfSide) { m_pickSize = std::max(0, pixelsHalfSide); }

std::optional<Point> CadInput::snapPoint(Point p, const std::optional<Point>& ref, int modes) const {
    const Document* doc = document();
    if (!doc || modes == 0) return std::nullopt;
    // The snap size is in pixels and the search in drawing units: 10 pixels at a pixelSize of 0.5
    // search 5 units around p, so the reach on screen is the same at any zoom.
    const double tol = pixels(m_view.displaySettings().entitySnapSize);
    const auto hit = geom::findSnap(near(p, tol), p, ref, modes, tol);
    if (!hit) return std::nullopt;
    return hit->point;
}

Point CadInput::pickedPoint(Point p, const std::optional<Point>& base) const {
    const Document* doc = document();
    if (!doc) return p;
    const DrawingSettings& s = doc->settings();
    // The order matters: grid first, then ortho against the base, then entity snap, searched
    // around the point so adjusted. A snap found wins over both, even when it lies off the grid or
    // the ortho direction.
    if (s.snapMode) p = geom::snapToGrid(p, s.snapX, s.snapY);
    if (s.orthoMode && base) p = geom::applyOrtho(p, *base);
    if (const auto snapped = snapPoint(p, base, s.entitySnap)) p = *snapped;
    return p;
}

Entity* CadInput::entityAt(Point p) const {
    // With a pick size of 0 a tiny tolerance remains, so a point on the entity still hits despite
    // rounding.
    const double tol = pickSize() > 0 ? pixels(pickSize()) : 1e-9;
    return geom::entityAt(near(p, tol), p, tol);
}

std::optional<geom::GripHit> CadInput::gripAt(Point p) const {
    const double tol = pixels(std::max(m_view.displaySettings().gripSize, pickSize()));
    return geom::gripAt(near(p, tol), p, tol);
}

// ---- the mouse

void CadInput::mouseMove(Point at) {
    m_cursor = at;
    // The rubber lines and snap mark follow the cursor only during a question, so other moves cost
    // no repaint.
    if (waitingFrame()) m_view.viewport()->update();
}

// Only a button press while a request is open has an effect here. A click that hits no entity, or
// has no base to measure from, leaves the question open.
void CadInput::mouseDown(int button, Point at) {
    Frame* f = askingFrame();
    if (!f) return;
    m_cursor = at;
    const InputRequest& r = *f->request;
    if (button == 2) {   // the right button ends the input as Enter does
        answerTyped(*f, "");
        return;
    }
    if (button != 1) return;
    InputAnswer a;
    a.status = InputStatus::Given;
    switch (r.kind) {
    case InputKind::Point:
    case InputKind::Corner: a.point = pickedPoint(at, r.base); break;
    case InputKind::Distance:
    case InputKind::Angle: {
        if (!r.base) return;   // a click says nothing without a point to measure from
        const Point p = pickedPoint(at, r.base);
        const Point base = *r.base;
        a.point = p;
        a.value = r.kind == InputKind::Angle ? geom::angleOf(base, p) : std::hypot(p.x - base.x, p.y - base.y);
        break;
    }
    case InputKind::Text: return;
    case InputKind::Entity: {
        Entity* e = entityAt(at);
        if (!e) return;
        a.entity = EntityRef(*e);
        a.point = at;
        break;
    }
    case InputKind::Window: {
        // No base is passed, so ortho cannot flatten the window to a line.
        const Point p = pickedPoint(at, std::nullopt);
        if (!f->windowStart) {
            f->windowStart = p;
            return;
        }
        a.corner = *f->windowStart;
        a.point = p;
        break;
    }
    }
    deliver(*f, a);
}

// ---- marks on the screen

void CadInput::screenLine(Point a, Point b) {
    // Works as a toggle: the same line drawn again, in either direction, removes the first instead
    // of adding a second.
    const auto same = std::find_if(m_screenLines.begin(), m_screenLines.end(), [&](const auto& l) {
        return (l.first == a && l.second == b) || (l.first == b && l.second == a);
    });
    if (same != m_screenLines.end()) m_screenLines.erase(same);
    else m_screenLines.emplace_back(a, b);
    m_view.viewport()->update();
}

void CadInput::paintMarks(Render& render) {
    const DisplaySettings& ds = m_view.displaySettings();
    render.setPen(7);
    for (const auto& [a, b] : m_screenLines) render.line(a, b);
    Frame* f = askingFrame();
    if (!f || !m_cursor) return;
    const InputRequest& r = *f->request;
    // A window's rubber box starts at the corner picked so far, which the request's base only
    // seeds; before the first corner there is no box.
    const std::optional<Point> base = r.kind == InputKind::Window ? f->windowStart : r.base;
    const Point at = r.kind == InputKind::Window ? *m_cursor : pickedPoint(*m_cursor, base);
    if (base && r.kind != InputKind::Text && r.kind != InputKind::Entity) {
        if (r.kind == InputKind::Corner || r.kind == InputKind::Window) {
            // The other two corners of the box: from base 0,0 to cursor 4,3 they are 4,0 and 0,3.
            const Point c1{at.x, base->y, 0.0}, c2{base->x, at.y, 0.0};
            render.line(*base, c1);
            render.line(c1, at);
            render.line(at, c2);
            render.line(c2, *base);
        } else {
            render.line(*base, at);
        }
    }
    const Document* doc = document();
    if (doc && doc->settings().entitySnap && r.kind != InputKind::Text && r.kind != InputKind::Entity) {
        if (const auto snapped = snapPoint(*m_cursor, base, doc->settings().entitySnap)) {
            render.setPen(ds.entitySnapColor);
            // Drawn in pixels through the painter, so the square is twice entitySnapSize wide at
            // any zoom.
            const QPointF c = render.drawingToPixel(*snapped);
            const double s = ds.entitySnapSize;
            render.painter().setBrush(Qt::NoBrush);
            render.painter().drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        }
    }
}

// ---- keys and window events

bool CadInput::keyEvent(QKeyEvent* event, bool down) {
    CadKey key{virtualKey(*event), modifierMask(event->modifiers()), event->text(), false, event->isAutoRepeat()};
    if (down) Q_EMIT keyDown(key);
    else Q_EMIT keyUp(key);
    // Read after the signal, so a listener can claim the key, Escape included, before it cancels
    // anything. True keeps the event from the view.
    if (key.handled || key.keyCode == 0) return true;
    if (down && key.keyCode == 27 && runningCount() > 0) {
        cancel();
        return true;
    }
    return false;
}

// Something runs but is not waiting for the user. While the view pans nothing counts as busy, so
// the clicks of the pan get through.
bool CadInput::busy() const { return runningCount() > 0 && !waitingFrame() && !m_view.isPanning(); }

// True when the event was put aside and must not be delivered now.
bool CadInput::holds(QObject* receiver, QEvent* event) {
    if (event == m_replayed) {   // handed back: its turn has come
        m_replayed = nullptr;
        return false;
    }
    // While older events are still held, newer ones queue behind them even if nothing is busy any
    // more; otherwise a fresh click would overtake an earlier key.
    if (!busy() && m_held.empty()) return false;
    // Cloned because Qt's event lives only until its delivery ends.
    m_held.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    if (!busy()) releaseHeldInput();
    return true;
}

void CadInput::releaseHeldInput() {
    // Queued rather than called, so the replay runs from an event loop after the caller has
    // finished its own changes to the frames.
    if (!m_held.empty()) QMetaObject::invokeMethod(this, [this] { replayHeldInput(); }, Qt::QueuedConnection);
}

void CadInput::replayHeldInput() {
    // One at a time: a click that answers makes the command busy again, and the rest wait for
    // its next request. A word a key runs may ask and hand back the rest from its own loop.
    const QPointer<CadInput> alive(this);
    while (alive && !m_held.empty() && !busy()) {
        // Taken out of the queue before it is sent, since delivery can start a nested replay that
        // would otherwise send it again. The local keeps the event alive until sendEvent returns.
        const HeldInput next = std::move(m_held.front());
        m_held.pop_front();
        if (!next.receiver) continue;
        // Lets holds recognise this one event and pass it on instead of holding it again.
        m_replayed = next.event.get();
        QCoreApplication::sendEvent(next.receiver, next.event.get());
        if (alive) m_replayed = nullptr;
    }
}

bool CadInput::eventFilter(QObject* watched, QEvent* event) {
    // Clicks are taken at the viewport and keys at the view, so an event that passes both objects
    // is not held or handled twice.
    const bool input = (watched == m_view.viewport() && isClick(event->type())) || (watched == &m_view && isKey(event->type()));
    if (input && holds(watched, event)) return true;
    if (watched == &m_view) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (keyEvent(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress)) return true;
            break;
        }
        case QEvent::Resize: Q_EMIT sizeWindow(m_view.width(), m_view.height()); break;
        case QEvent::FocusIn: Q_EMIT gotFocus(); break;
        case QEvent::FocusOut: Q_EMIT lostFocus(); break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- jobs

void CadInput::pushCommand(Frame& frame) { m_frames.push_back(&frame); }

// The frame must still be in the list: erasing at end() would be undefined. It is found by
// address, so it need not be the top one.
void CadInput::pop(Frame& frame) { m_frames.erase(std::find(m_frames.begin(), m_frames.end(), &frame)); }

// The frame is pushed before jobStart is sent, so listeners already see the command as running.
CadJob::CadJob(CadInput& input, int number) : m_input(input), m_frame(new CadInput::Frame) {
    m_frame->job = number;
    m_frame->command = true;
    m_input.pushCommand(*m_frame);
    Q_EMIT m_input.jobStart(number);
}

// Reports how the command ended. The frame goes first, so listeners of jobEnd or jobError no
// longer find it running; what they need of it is copied before the delete.
CadJob::~CadJob() {
    const int number = m_frame->job;
    const bool cancelled = m_frame->cancelled;
    m_input.pop(*m_frame);
    delete m_frame;
    m_input.releaseHeldInput();   // input the command did not take goes where it would have gone
    if (m_done && m_error == 0) {
        Q_EMIT m_input.jobEnd(number);
    } else {
        // A step the user stopped while it worked was cancelled, as at a prompt.
        const bool asCancel = cancelled || progress::stopUnderWay() || std::uncaught_exceptions() == 0;
        Q_EMIT m_input.jobError(number, m_error ? m_error : asCancel ? error::Cancelled : error::InvalidParameters, m_words);
    }
}

int CadJob::number() const { return m_frame->job; }

// Stays true once set, so a command can check it between steps and leave.
bool CadJob::cancelled() const { return m_frame->cancelled; }

bool CadJob::finish() {
    m_done = true;
    return true;
}

// Returns false so a command can end with it in one statement. code must not be 0, which the
// destructor would report as success.
bool CadJob::fail(int code) {
    m_done = true;
    m_error = code;
    return false;
}

// Keeps the refusal's own words, which the destructor passes along with the error code.
bool CadJob::refuse(const BeyondReach& refusal) {
    m_words = QString::fromStdString(refusal.what());
    return fail(error::BeyondReach);
}

}  // namespace cad
