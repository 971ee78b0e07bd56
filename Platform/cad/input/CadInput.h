#pragma once
// The user-input side of the CAD control: blocking requests for points, distances,
// angles, texts, entities and windows, answered by the mouse or by typed text while the
// event loop runs; the count of running commands; snapping; temporary screen lines; and
// the key, focus and job events the drawing window listens to.
//
// A request blocks in a nested event loop, so menus stay live and a command started
// meanwhile runs on top of the waiting one. Cancel marks every pending request
// cancelled at once; each returns when the requests above it have returned.
// Clicks and keys that reach the view while a command works between two requests
// wait, in the order given, until it asks again or ends: a pick is never dropped and
// an Escape never overtakes the pick before it.

#include "cad/CadInterface.h"
#include "cad/geom/Pick.h"
#include "cad/geom/SpatialIndex.h"
#include "cad/model/EditReach.h"
#include "cad/view/CadView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

CAD_INTERFACE_BEGIN

namespace cad {

enum class InputKind {
    Point,      ///< a point; from the base (if any) a rubber line follows the cursor
    Corner,     ///< the opposite corner of a rectangle from the base
    Distance,   ///< a number, or a point whose distance from the base answers
    Angle,      ///< degrees typed, radians answered; a point answers its direction from the base
    Text,       ///< the typed text as it stands
    Entity,     ///< an entity clicked, with the point it was clicked at
    Window,     ///< two corners (the first may be the base); the answer's point is the second
};

struct InputRequest {
    InputRequest(InputKind k, std::string text = {}, std::optional<Point> from = {}, std::vector<std::string> words = {},
                 bool repeats = false)
        : kind(k), prompt(std::move(text)), base(from), keywords(std::move(words)), repeating(repeats) {}
    InputKind kind = InputKind::Point;
    std::string prompt;                  ///< without a trailing colon; a command's prompt is raised as its job's
    std::optional<Point> base;
    std::vector<std::string> keywords;   ///< typed words taken as answers (any unique leading part)
    bool repeating = false;              ///< an empty answer ends the input rather than cancelling it
};

enum class InputStatus { Given, Keyword, Ended, Cancelled };

struct InputAnswer {
    InputStatus status = InputStatus::Cancelled;
    Point point;
    Point corner;                        ///< a window's first corner
    double value = 0.0;                  ///< a distance, or an angle in radians
    std::string text;                    ///< a text, or the keyword as listed
    EntityRef entity;
    bool given() const { return status == InputStatus::Given; }
};

/// One key: the Windows virtual-key code, modifiers (1 Shift, 2 Ctrl, 4 Alt) and the text
/// it types. A handler that sets handled, or the code to 0, keeps the control's own action.
struct CadKey {
    int keyCode = 0;
    int shift = 0;
    QString text;
    bool handled = false;
    bool autoRepeat = false;   ///< sent again while the key is held
};

class CadInput : public QObject {
    Q_OBJECT

public:
    explicit CadInput(CadView& view);
    ~CadInput() override;

    CadView& view() const { return m_view; }
    Document* document() const { return m_view.document(); }

    // ---- running commands
    /// Above 0 exactly while a command or a request waits and is not cancelled.
    int runningCount() const;
    /// Marks every pending request cancelled; nothing when none runs.
    void cancel();
    /// Whether a request waits for an answer now.
    bool isWaiting() const { return waitingFrame() != nullptr; }
    /// Whether the request waiting now asks for a text.
    bool asksForText() const;
    /// Hands a whole typed answer to the innermost waiting request; false when none waits.
    bool answer(const QString& text);

    // ---- requests (block until answered or cancelled)
    InputAnswer ask(const InputRequest& request);
    /// As ask, but an answer typed ahead ("USER" or empty: none) is taken first; a wrong
    /// one raises error 105 and the user is asked.
    InputAnswer ask(const InputRequest& request, const std::string& typedAhead);
    std::optional<Point> getPoint(const std::string& prompt = {}, const std::optional<Point>& base = {});
    std::optional<Point> getCorner(Point base, const std::string& prompt = {});
    std::optional<double> getDistance(Point base, const std::string& prompt = {});
    std::optional<double> getAngle(Point base, const std::string& prompt = {});
    std::optional<std::string> getString(const std::string& prompt = {});
    InputAnswer pickEntity(const std::string& prompt = {});
    /// Drags a window from start (asked for when none) and adds what it selects to the set:
    /// dragged rightwards the entities inside it, leftwards those it crosses too.
    bool selectWindow(SelectionSet& set, const std::optional<Point>& start = {});
    /// A file dialog starting in folder; nothing when cancelled.
    std::optional<std::string> getFileToOpen(const QString& caption, const QString& filter, const std::string& folder = {});

    // ---- picking and snapping
    /// The entity-snap point of p within the snap size, or nothing.
    std::optional<Point> snapPoint(Point p, const std::optional<Point>& ref, int modes) const;
    /// A clicked point after grid snap, ortho from the base and the document's entity snaps.
    Point pickedPoint(Point p, const std::optional<Point>& base) const;
    Entity* entityAt(Point p) const;
    std::optional<geom::GripHit> gripAt(Point p) const;
    /// Half side of the pick box in pixels; 0 takes only exact hits.
    int pickSize() const;
    void setPickSize(int pixels);

    // ---- screen marks (no part of the drawing)
    /// Draws a line on the screen; the same line drawn again is erased. Gone after a redraw, zoom or pan.
    void screenLine(Point a, Point b);
    int screenLineCount() const { return static_cast<int>(m_screenLines.size()); }

    /// Raised by the commands: the life of one interactive command.
    void raiseJobError(int jobNumber, int code, const QString& words = {}) { Q_EMIT jobError(jobNumber, code, words); }
    /// Raised by a command that refuses an answer for a reason of its own, in words, before it asks again.
    void raiseJobNote(int jobNumber, const QString& text) { Q_EMIT jobNote(jobNumber, text); }

Q_SIGNALS:
    /// A request starts waiting (after its job's prompt).
    void inputRequested();
    void jobPrompt(int job, const QString& prompt);
    void jobStart(int job);
    void jobEnd(int job);
    /// words: what the command says of its refusal, where the code alone does not tell it.
    void jobError(int job, int code, const QString& words);
    void jobNote(int job, const QString& text);
    void keyDown(cad::CadKey& key);
    void keyUp(cad::CadKey& key);
    void sizeWindow(int width, int height);
    void gotFocus();
    void lostFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CadJob;
    struct Frame;

    Frame* waitingFrame() const;
    /// The waiting frame when it asks the drawing for an answer: not while a file dialog waits.
    Frame* askingFrame() const;
    void deliver(Frame& frame, InputAnswer answer);
    bool answerTyped(Frame& frame, const std::string& text);
    std::optional<InputAnswer> parseTyped(const InputRequest& request, const std::string& typed) const;
    void mouseDown(int button, Point at);
    void mouseMove(Point at);
    void paintMarks(Render& render);
    double pixels(int count) const;
    std::vector<const Entity*> near(Point p, double tolerance) const;
    void pushCommand(Frame& frame);
    void pop(Frame& frame);
    bool keyEvent(QKeyEvent* event, bool down);
    /// A command works between two requests: no request can take a click or a key now.
    bool busy() const;
    /// Whether the click or key for receiver waits behind a busy command or held input.
    bool holds(QObject* receiver, QEvent* event);
    /// Hands held input back, in order, while no command is busy; at the event loop's next turn.
    void releaseHeldInput();
    void replayHeldInput();

    struct HeldInput {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };

    CadView& m_view;
    std::deque<HeldInput> m_held;
    const QEvent* m_replayed = nullptr;  // the held event being handed back now
    std::vector<Frame*> m_frames;
    std::optional<Point> m_lastPoint;
    std::optional<Point> m_cursor;       // where the mouse is, raw
    std::vector<std::pair<Point, Point>> m_screenLines;
    int m_pickSize = -1;                 // -1: the view's setting
};

/// One interactive command while it runs: counts in the running indicator, raises the
/// job's start, then its end or its error (cancelled, 104, unless it says otherwise).
class CadJob {
public:
    CadJob(CadInput& input, int number);
    ~CadJob();
    CadJob(const CadJob&) = delete;
    CadJob& operator=(const CadJob&) = delete;

    int number() const;
    bool cancelled() const;
    /// Completed: answers true.
    bool finish();
    /// Refused or failed with the code: answers false.
    bool fail(int code);
    /// Refused for an edit beyond the drawing's reach, with what it says of it: answers false.
    bool refuse(const BeyondReach& refusal);

private:
    CadInput& m_input;
    CadInput::Frame* m_frame;
    int m_error = 0;
    QString m_words;
    bool m_done = false;
};

}  // namespace cad

CAD_INTERFACE_END
