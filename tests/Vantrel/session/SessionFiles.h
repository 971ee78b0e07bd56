#pragma once
// The files the sessions open besides their own saves: a foreign drawing, a cut design,
// a file that is no drawing, a drawing whose blocks insert each other, drawings our scripts
// write with ezdxf, an X-Plane aircraft.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace session {

class ProgramSession;

/// Two entities as another program (ezdxf) writes them, copied into folder: a session may
/// save over what it opened.
std::filesystem::path foreignDrawing(const std::filesystem::path& folder);
/// The first half of file's bytes, written into folder.
std::filesystem::path firstHalfOf(const std::filesystem::path& file, const std::filesystem::path& folder);
/// Bytes that are no drawing, with a drawing's extension.
std::filesystem::path garbageFile(const std::filesystem::path& folder);
/// A drawing (made by ezdxf) whose own blocks insert each other, copied into folder.
std::filesystem::path cyclicBlocksDrawing(const std::filesystem::path& folder);

/// The drawings a script of ours writes into folder with ezdxf, as it names them, one a line.
std::vector<std::filesystem::path> drawingsWrittenBy(const std::string& script, const std::filesystem::path& folder);

/// A design as a session opens it: made by the wizard or read from one of the tests' files.
struct OpenedDesign {
    std::string name;
    std::function<void(ProgramSession&)> open;
};
/// Designs with components of every kind: the wizard's, a canard pusher, the tests' own files
/// (one stored with empty units as earlier versions saved it, a twin pusher with booms) and
/// shipped ones (a nacelle, a biplane).
std::vector<OpenedDesign> designsOfEveryKind();
/// The files among them: the tests' own and the shipped ones.
std::vector<std::filesystem::path> designFilesOfEveryKind();

/// A version-7 X-Plane aircraft written through Dorvex; empty when the library is missing.
std::filesystem::path xplaneAircraft(const std::filesystem::path& folder);

}  // namespace session
