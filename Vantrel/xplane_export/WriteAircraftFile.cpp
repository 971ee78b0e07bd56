/*
 * Runs a whole export, from creating the version's file object to telling the user how it went.
 * exportAircraft makes the object, checks that the design can be weighed and hands both to
 * writeAircraftFile, which lets each stage fill the fields through one shared ExportContext and
 * then writes the file. Success ends as one line to the sink, failure as a message box.
 * installXPlaneExport binds this path to the document's three version hooks.
 */
#include "xplane_export/WriteAircraftFile.h"

#include "analysis/WeightAndBalance.h"
#include "com/ErrorInfo.h"
#include "com/ObjectFactory.h"
#include "core/errors/VtError.h"
#include "document/DrawingExtensions.h"
#include "document/drawing.h"
#include "ui/MessageBox.h"
#include "xplane_export/ExportContext.h"
#include "xplane_export/ExportStages.h"

#include <optional>

namespace xplane_export {

namespace {

/// Why the design cannot be weighed, in the words of the estimate that failed; nothing when it can be.
std::optional<std::string> unweighable(const drawing& draw) {
    // The weight itself is thrown away; the call is made only to see whether it throws. Exceptions
    // other than VtError pass through to the caller.
    try {
        (void)analysis::gross_weight(draw);
        return std::nullopt;
    } catch (const VtError& e) {
        return "the design cannot be weighed: a weight estimate gives no number (" + e.description() + " in " +
               e.source() + ").";
    }
}

/// reason: the system's words the library left ("No space left on device"), if any.
std::string writeFailure(com::HRESULT hr, const std::string& reason) {
    // This code is taken to mean that the file could not be created, any other that writing broke
    // off. Without a reason from the library, a general wording or the code's own text stands in.
    if (hr == com::E_INVALIDARG)
        return "the file cannot be created there (" +
               (reason.empty() ? std::string("a missing folder, or no right to write") : reason) + ").";
    return "writing it failed (" + (reason.empty() ? com::resultMessage(hr) : reason) + ").";
}

class FunctionSink final : public LineSink {
public:
    explicit FunctionSink(std::function<void(const std::string&)> write) : m_write(std::move(write)) {}
    void writeLine(const std::string& line) override {
        // Calling an empty std::function would throw, so without a writer the lines are dropped.
        if (m_write) m_write(line);
    }

private:
    std::function<void(const std::string&)> m_write;
};

}  // namespace

bool writeAircraftFile(drawing& draw, const std::string& Filename, const AcfTraits& traits, dorvex::IACFFile& acf,
                       LineSink& lines, std::string& failure) {
    ExportContext c(draw, traits, acf, lines);
    acf.initialize();
    writeHeader(c, Filename);
    writeEngines(c);
    writeWings(c);
    writeBodies(c);
    writeMassAndGear(c);
    // These come after all the stages, so their values stand over anything a stage put in the same
    // fields.
    for (const FixedLong& flag : traits.lastFlags) c.acf.putLong(flag.name, flag.value);
    const com::HRESULT hr = acf.writeFile(Filename);
    if (com::SUCCEEDED(hr)) return true;
    failure = writeFailure(hr, com::takeErrorInfo());
    return false;
}

// Returns nullptr instead of an error code; exportAircraft turns that into the message naming the
// progId.
std::shared_ptr<dorvex::IACFFile> makeRegisteredAcfFile(const AcfTraits& traits) {
    std::shared_ptr<dorvex::IACFFile> file;
    if (com::FAILED(com::createInstance(traits.progId, file))) return nullptr;
    return file;
}

void exportAircraft(drawing& draw, const std::string& Filename, std::int32_t fileVersion, LineSink& lines,
                    const AcfFileMaker& makeFile) {
    const AcfTraits& traits = traitsForVersion(fileVersion);
    std::string failure;
    const std::shared_ptr<dorvex::IACFFile> acf = makeFile(traits);
    if (!acf) failure = "the aircraft file library (" + std::string(traits.progId) + ") is not available.";
    // The masses are written last: a design that cannot be weighed is refused before any field is.
    else if (const std::optional<std::string> why = unweighable(draw)) failure = *why;
    else if (writeAircraftFile(draw, Filename, traits, *acf, lines, failure))
        return lines.writeLine("X-Plane " + std::to_string(traits.version) + " aircraft file written: " + Filename);
    // Reached only with failure filled in: each step of the chain runs only if the one before
    // succeeded, and the success branch has already returned.
    ui::msgBox("The file " + Filename + " could not be written: " + failure, ui::Buttons::OK, ui::Icon::Critical,
               kExportErrorTitle);
}

void installXPlaneExport(std::function<void(const std::string&)> writeLine, AcfFileMaker makeFile) {
    // Each exporter keeps a share of the one sink, so it outlives this call; exportAircraft itself
    // only borrows it by reference.
    auto sink = std::make_shared<FunctionSink>(std::move(writeLine));
    auto exporter = [sink, makeFile](std::int32_t version) {
        return [sink, makeFile, version](drawing& draw, const std::string& Filename) {
            exportAircraft(draw, Filename, version, *sink, makeFile);
        };
    };
    DrawingExtensions& e = drawingExtensions();
    e.writeACFFilev7 = exporter(700);
    e.writeACFFilev6 = exporter(600);
    e.writeACFFilev5 = exporter(532);
}

}  // namespace xplane_export
