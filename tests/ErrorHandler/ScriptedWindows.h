#pragma once
// Scripted stand-ins for the library's windows and the clipboard: they record
// what the report pipeline asks of them, and the modal dialog answers by
// running a script on the report.

#include "Error.h"
#include "faultwell/ErrorWindows.h"

#include <functional>
#include <string>
#include <vector>

class ScriptedWindows final : public faultwell::ErrorWindows {
public:
    std::vector<std::string> calls;
    bool visible = false;
    faultwell::Error* error = nullptr;
    /// Run by showModal: what the user does in the dialog.
    std::function<void(faultwell::Error&)> userCloses;

    bool isVisible() override { return visible; }
    void setError(faultwell::Error& e) override { error = &e; calls.push_back("setError"); }
    void showPanel(faultwell::ErrorPanel panel) override {
        calls.push_back(panel == faultwell::ErrorPanel::Default ? "Default"
                        : panel == faultwell::ErrorPanel::YesNo ? "YesNo"
                                                                : "SeenBefore");
    }
    void showDiagnoseButton() override { calls.push_back("showDiagnoseButton"); }
    void setBusy(bool busy) override { calls.push_back(busy ? "busy" : "notBusy"); }
    void show() override { calls.push_back("show"); }
    void Diagnose() override {
        calls.push_back(error && error->NewDiagnosis() ? "Diagnose(new)" : "Diagnose");
    }
    void hide() override { calls.push_back("hide"); }
    void Initialise() override { calls.push_back("Initialise"); }
    void showModal() override {
        calls.push_back("showModal");
        if (userCloses && error) userCloses(*error);
    }
    void unloadWindows() override { calls.push_back("unloadWindows"); }
};

class RecordingClipboard final : public faultwell::Clipboard {
public:
    std::vector<std::string> texts;
    void setText(const std::string& text) override { texts.push_back(text); }
};
