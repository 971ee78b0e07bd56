#pragma once
// Long work the user can stop. Escape, or a signal that asks the program to end, stops a step
// at its next stop point: a point in its loops between whole units of work (an entity copied,
// a group read), where throwing Stopped leaves nothing half done for the undo group, the
// reader or the writer around it to take back. Whoever runs the step opens a StopScope and
// catches Stopped; stopPoint() throws only inside one, so the same loops run unstopped for
// callers that cannot take a stop back.
//
// A step runs on the user-interface thread, so the program's windows look at the user's input
// for it now and then (an InputWatch): Escape is the stop, everything else waits for the step.
// A stop is taken where the scope's own work runs, never inside an event loop the work opened
// (a dialog it shows, a prompt), whose handlers cannot be unwound through; and only the
// outermost scope at that depth catches it, so the whole step stops.

namespace progress {

enum class StopCause {
    Escape,        ///< the user typed Escape
    Termination,   ///< the program was asked to end (SIGTERM, logout)
};

/// Thrown by stopPoint. Not a std::exception: the error handlers it passes take it for no fault.
struct Stopped {
    StopCause cause;
};

/// How the program's windows take part in a step.
class InputWatch {
public:
    virtual ~InputWatch() = default;
    /// Lets through what the window system holds for the program; true when the user typed
    /// Escape since the last look. Their other input waits, in order, until release().
    virtual bool escapeTyped() = 0;
    /// The input that waited is handed back.
    virtual void release() = 0;
    /// How deeply event loops nest on the user-interface thread now.
    virtual int loopDepth() const = 0;
};

/// The program's watch (null: none; steps are then stopped by termination requests alone).
void installInputWatch(InputWatch* watch);

/// While one lives on this thread, the work under it may be stopped.
class StopScope {
public:
    StopScope();
    ~StopScope();
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;

    /// Whether this scope catches a stop: false when a scope around it waits at the same event
    /// loop depth, to which its owner passes the stop on.
    bool catches() const;

private:
    friend void stopPoint();
    friend class Unstoppable;
    StopScope& catcher();
    StopScope* m_outer;
    int m_depth;
    unsigned m_endsAtStart;
    long long m_startNs;
    long long m_lookedNs;
    bool m_watched = false;   // the watch holds the user's input for it
};

/// While one lives on this thread, no stop point stops: work that must come to its end
/// whatever the user does meanwhile (the recovery copies written on the way out).
class Unstoppable {
public:
    Unstoppable();
    ~Unstoppable();
    Unstoppable(const Unstoppable&) = delete;
    Unstoppable& operator=(const Unstoppable&) = delete;

private:
    StopScope* m_hidden;
};

/// A point between whole units of work: throws Stopped once Escape was typed or the program
/// was asked to end since the innermost StopScope began. Costs a count but every few dozen
/// calls, when it looks at the clock; once the step has run as long as work runs before it is
/// shown, it looks at the user's input a few times a second.
void stopPoint();

/// Whether a Stopped is on its way to the scope that catches it (a job unwound by it was
/// cancelled, not failed).
bool stopUnderWay();

/// From a signal handler: the program is to end. Async-signal-safe.
void requestEnd() noexcept;
/// How often the program was asked to end: work that stops by its own means (a sweep between
/// its points) compares it with the count it began at.
unsigned endRequests();

}  // namespace progress
