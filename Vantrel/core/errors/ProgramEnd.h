#pragma once
// How the program ends after an error it cannot go on from: first a recovery
// copy of every open design, named to the user, then the end itself. Nothing
// else of the program runs on the way out.
//
// Each open design registers a writer for its recovery copy and keeps the
// registration as long as it is open (the design document does this):
//     m_recovery = registerRecoveryCopy([this] { return writeRecoveryCopy(); });

#include <functional>
#include <string>
#include <utility>

/// Thrown when the end hook returns (a test observing the end): it leaves
/// every guarded scope, which catch only std::exception.
struct ProgramEnded {};

/// Writes one recovery copy and returns its path; throws VtError when it cannot.
using RecoveryWriter = std::function<std::string()>;
/// Whether the design has changes its file lacks; a design without any needs no copy.
using UnsavedChanges = std::function<bool()>;

class RecoveryRegistration {
public:
    RecoveryRegistration() = default;
    explicit RecoveryRegistration(int id) : m_id(id) {}
    RecoveryRegistration(RecoveryRegistration&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
    RecoveryRegistration& operator=(RecoveryRegistration&& other) noexcept;
    ~RecoveryRegistration();

private:
    int m_id = 0;
};

/// Without unsaved, the design is always copied.
[[nodiscard]] RecoveryRegistration registerRecoveryCopy(RecoveryWriter writer, UnsavedChanges unsaved = {});

/// Where the recovery copy of a design goes: beside its file as
/// "<name> (recovered).dxf" when that folder can be written, otherwise (and for
/// a design never saved) in the user's data folder. A name already taken gets
/// a number, so an earlier recovery copy is never overwritten; the name is claimed
/// (made, empty) as it is chosen, so two programs ending together never share one.
/// The name is cut to fit the file system. Throws VtError when no name can be made.
std::string recoveryCopyPath(const std::string& designFile);

/// Writes the recovery copy of the design in designFile by write(path) under a name
/// recoveryCopyPath claims, gives the name up again when write throws, and notes the
/// copy for the next start. Returns the copy's path.
std::string writeRecoveryCopy(const std::string& designFile, const std::function<void(const std::string&)>& write);

/// Writes the recovery copy of every open design with unsaved changes; each path, or each
/// failure's description, follows a line end in saved or failed. False when no design is open.
bool writeRecoveryCopies(std::string& saved, std::string& failed);

/// Writes the recovery copies and tells the user where they are (or which could not be
/// written, or that nothing was unsaved). Nothing is shown when no design is open.
void saveRecoveryCopies();

/// Replaces what ends the process (tests observe the end instead); an empty
/// function restores the real end. Returns the one it replaces.
using EndHook = std::function<void()>;
EndHook setEndHook(EndHook hook);

/// Saves the recovery copies, then ends the program.
[[noreturn]] void endProgram();
