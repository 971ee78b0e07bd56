#pragma once
// The error capture around every user-visible entry point (a command, a
// dialog's handler, an event, a report). An error that reaches it is reported
// through Faultwell with the text of the scope's variables, and Faultwell's
// answer decides: "Retry" runs the scope again, "RetryNext" abandons it and
// carries on after it, anything else ends the program (recovery copies first).
//
//     connect(ui.okButton, &QPushButton::clicked, this, [this] {
//         guarded("LiftingSurfaceProps.okClick", *this, [&] { applyAndClose(); });
//     });
//
// A scope can name its parameters and locals for the report (read only if it fails):
//     guarded(Procedure("frmMain.openFile").parameters([&](VariableDump& d) { d.add("path", path); }),
//             *this, [&] { openDesign(path); });
//
// The reported line is the line of the throw. Code below the entry points only
// throws VtError; it never catches.

#include "core/errors/ProgramEnd.h"
#include "core/errors/VariableDump.h"
#include "core/errors/VtError.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

/// The state of the last captured error; the global part of every report lists it.
struct ErrorCaptureState {
    std::string wdrComponentID;   ///< nothing assigns it
    bool wdrHasInitialised = false;
    std::int32_t wdrErrorNumber = 0;
    std::string wdrErrorDescription;
    std::int32_t wdrErrorLine = 0;
    std::string wdrErrorSource;
};
ErrorCaptureState& errorCaptureState();

/// Installs the crash-signal handlers on its first call; later calls do nothing.
void wdrInitialise();

void wdrCaptureError(const CurrentError& error);

/// The global variables of a report: the user's unit names (from the hook the
/// unit system registers), the program's global objects, the capture state.
std::string wdrGlobalVariables();
void setUserUnitsDump(std::function<void(VariableDump&)> dump);

/// Hands one error to a new Faultwell Error object and returns its Action; when
/// no reporter can be created, shows "Application Error" and returns "".
std::string wdrErrorHandler(std::int32_t number, std::string_view module, std::string_view procedure,
                            std::string_view description, std::int32_t line, std::string_view localText,
                            std::string_view moduleText, std::string_view parameterText);

/// Names the guarded scope ("Module.procedure") and, optionally, its locals and
/// parameters. The variables these functions read must outlive the guarded call.
class Procedure {
public:
    using Dump = std::function<void(VariableDump&)>;

    Procedure(const char* name) : Procedure(std::string_view(name)) {}
    Procedure(const std::string& name) : Procedure(std::string_view(name)) {}
    Procedure(std::string_view name);

    Procedure& locals(Dump dump) { m_locals = std::move(dump); return *this; }
    Procedure& parameters(Dump dump) { m_parameters = std::move(dump); return *this; }

    const std::string& moduleName() const { return m_module; }
    const std::string& procedureName() const { return m_procedure; }
    std::string localText() const { return sectionText(m_locals); }
    std::string parameterText() const { return sectionText(m_parameters); }

private:
    static std::string sectionText(const Dump& dump);

    std::string m_module;
    std::string m_procedure;
    Dump m_locals;
    Dump m_parameters;
};

namespace capture_detail {

enum class Resume { Retry, Next };

/// Reports the exception being handled; returns how to go on or ends the program.
Resume reportCurrentError(const Procedure& procedure, const std::function<std::string()>& moduleText);

template <class Body>
auto run(const Procedure& procedure, const std::function<std::string()>& moduleText, Body& body)
    -> std::invoke_result_t<Body&> {
    using Result = std::invoke_result_t<Body&>;
    for (;;) {
        try {
            return body();
        } catch (const std::exception&) {
            if (reportCurrentError(procedure, moduleText) == Resume::Next) {
                if constexpr (std::is_void_v<Result>) return;
                else return Result{};   // abandoned: the result as it stood, empty
            }
        }
    }
}

}  // namespace capture_detail

/// A scope of a module without variables: its module text is "{None}".
template <class Body>
auto guarded(const Procedure& procedure, Body&& body) {
    return capture_detail::run(procedure, [] { return std::string("{None}"); }, body);
}

/// A scope of an object, whose memberDump() is the module text; or of a module
/// with variables, given as its dump function (std::string()).
template <class Object, class Body>
auto guarded(const Procedure& procedure, const Object& object, Body&& body) {
    return capture_detail::run(procedure, [&object] {
        if constexpr (requires { object.memberDump(); }) return object.memberDump();
        else return object();
    }, body);
}
