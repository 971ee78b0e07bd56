// A step that changed the design is checked as it ends; an edit made in the views (a grip,
// MOVE, STRETCH, ...) is read back into the design first. So the design never holds,
// unchecked, what its save or a view's read-back would then refuse.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "cad/model/UndoGroup.h"
#include "core/text/Blanks.h"
#include "document/AppClass.h"
#include "document/Components.h"
#include "document/DesignCheck.h"
#include "document/DrawingExtensions.h"
#include "document/EditedShapes.h"
#include "document/KeyWords.h"
#include "document/XData.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
bool readingEdit = false;   // a refusal's own steps are no edit of the user's
std::string namedChange;    // the one box a dialog's step changed, as typed

/// A body of the design (the fuselage, a nacelle or boom), a key it stores, and where its
/// outlines bound no body.
struct BodyShape {
    const IBodyFrames* body;
    std::string key;
    std::string fault;
};

std::vector<BodyShape> bodyShapes(const drawing& d) {
    std::vector<BodyShape> shapes;
    if (d.Fuselage) shapes.push_back({d.Fuselage.get(), "Fuselage.length", d.Fuselage->shapeFault()});
    for (std::size_t i = 0; i < d.nacelles.size(); ++i)
        if (const INacelle* n = d.nacelles[i].get())
            shapes.push_back({n, "Nacelle" + std::to_string(i + 1) + ".length", n->shapeFault()});
    return shapes;
}

/// The first body the edit read back left without a body somewhere, which it had before: in words.
/// A body that came so (an earlier version let such edits stand) keeps opening and being edited.
std::optional<std::string> bodyLostItsShape(const drawing& d, const std::vector<BodyShape>& before) {
    for (const BodyShape& now : bodyShapes(d)) {
        if (now.fault.empty()) continue;
        const auto was = std::find_if(before.begin(), before.end(), [&](const BodyShape& b) { return b.body == now.body; });
        if (was != before.end() && !was->fault.empty()) continue;
        return d.componentInWords(DesignFault{componentOfKey(now.key), now.key, {}}) + " would have " + now.fault;
    }
    return std::nullopt;
}

/// An outline the read-back could not read, in words: the component, as the components window
/// names it, and why its shape is none it takes.
std::optional<std::string> outlineUnread(const drawing& d, const std::string& key, const std::string& why) {
    if (key.empty()) return std::nullopt;
    return d.componentInWords(DesignFault{componentOfKey(key), key, {}}) + " cannot take its " + keyInWords(key) +
           " as drawn: " + why;
}

/// An edit the read-back drew anew as it was (the design now), in words: a component drawn from its
/// numbers alone took none from the shape the edit gave its entity (a vertex added or removed, a
/// corner rounded).
std::optional<std::string> editDrawnAnewAsItWas(drawing& d, const XData& was, const XData& now,
                                                const std::vector<EditedShape>& edited) {
    if (edited.empty()) return std::nullopt;
    if (!findDesignChanges(was, now, ChangesCompared::All).empty()) return std::nullopt;   // read into the design
    const std::optional<EditedShape> lost = firstDrawnOtherwise(*d.mydoc, now, edited, d.drawing_scale);
    if (!lost) return std::nullopt;
    return d.componentInWords(DesignFault{componentOfKey(lost->key), lost->key, {}}) + " would draw its " +
           keyInWords(lost->key) + " anew as it was: its shape comes from its numbers alone (its dialog changes them)," +
           " and the edit changes none of them";
}
}  // namespace

void drawing::outlineNotRead(const std::string& handle, const std::string& why) {
    if (m_unreadOutline) return;
    // Named now: refused, the outline is drawn anew under another handle, and a view switch
    // stores that one.
    std::string key;
    XData stored;
    if (mydoc && stored.loadVTLParameters(*mydoc))
        for (const StoredHandleEntry& entry : storedHandleEntries(stored))
            if (withoutBlanks(entry.handle) == handle) {
                key = entry.key;
                break;
            }
    m_unreadOutline = UnreadOutline{handle, std::move(key), why};
}

drawing::NamedChange::NamedChange(std::string change) { namedChange = std::move(change); }

drawing::NamedChange::~NamedChange() { namedChange.clear(); }

std::string drawing::faultInWords(const DesignFault& fault) const {
    return faultInWords(ReadBackFault{"", fault});
}

std::string drawing::componentInWords(const DesignFault& fault) const {
    if (const auto& caption = drawingExtensions().componentCaption) {
        std::string named = caption(*this, std::string_view(fault.entry).substr(0, fault.entry.find(" = ")));
        if (!named.empty()) return named;
    }
    return fault.component;
}

std::string drawing::faultInWords(const ReadBackFault& found) const {
    const DesignFault& fault = found.fault;
    const std::string component = componentInWords(fault);
    const std::string verb = found.view.empty() ? "would hold" : "would read back in the " + found.view + " view with";
    return component + " " + verb + " " + entryInWords(fault.entry) + ", " + fault.reason;
}

drawing::StepOnDesign drawing::lastStepOnDesign() const {
    const std::vector<cad::Handle> changed = mydoc->lastStepEntities();
    // The design's own actions end by storing themselves: what they drew is read already.
    if (const cad::Block* parameters = mydoc->findBlock(XData::blockName))
        for (const cad::Entity* carrier : parameters->entities())
            if (std::find(changed.begin(), changed.end(), carrier->handle()) != changed.end()) {
                StepOnDesign stored;
                stored.storedItself = true;
                return stored;
            }
    // An entity of a view not shown (selected by handle) is read back in its own view.
    const auto viewOf = [](const std::string& layer) -> std::string {
        for (const char* name : {"TOP", "SIDE", "FRONT"})
            if (layer.starts_with(std::string(name) + "-")) return name;
        return {};
    };
    StepOnDesign step;
    const auto edited = [&](const std::string& view, const IComponent* component) {
        auto it = std::ranges::find(step.editedViews, view, &StepOnDesign::EditedView::view);
        if (it == step.editedViews.end()) it = step.editedViews.insert(it, {view, {}});
        if (std::ranges::find(it->components, component) == it->components.end()) it->components.push_back(component);
    };
    for (const cad::Handle h : changed) {
        const cad::Entity* e = mydoc->findEntity(h);
        if (!e) step.removedEntities.push_back(h.text());
        const IComponent* component = hitTest(h.text());
        if (!component) continue;
        // The view of each layer the entity was on and is on: one it left reads back without it.
        std::vector<std::string> layers = mydoc->lastStepEarlierLayers(h);
        // Onto a layer of a view, which the design reads and its redraw would leave; one of no view
        // (layer 0, the user's) is met by the read-back's check, which names the layer.
        if (e && !viewOf(e->layer()).empty() &&
            std::ranges::any_of(layers, [&](const std::string& layer) { return !cad::sameName(layer, e->layer()); }))
            step.movedToOtherLayers.push_back(h.text());
        if (e || layers.empty()) layers.push_back(e ? e->layer() : std::string());
        for (const std::string& layer : layers) {
            const std::string view = viewOf(layer);
            edited(view.empty() ? current_view : view, component);
        }
    }
    return step;
}

std::string drawing::componentDrawing(const std::vector<std::string>& handles) {
    if (handles.empty()) return {};
    const std::unordered_set<std::string> asked(handles.begin(), handles.end());
    // As the drawing stores them: the model no longer names an entity a step deleted.
    XData parameters;
    if (!parameters.loadVTLParameters(*mydoc)) parameters = storedForm();
    for (const StoredHandleEntry& stored : storedHandleEntries(parameters)) {
        if (!asked.contains(stored.handle)) continue;
        // the components tree shows the cabin under the fuselage; a seat is the cabin's
        std::string name = stored.key.starts_with("Cabin.") ? std::string("Cabin") : std::string();
        if (const auto& caption = drawingExtensions().componentCaption; name.empty() && caption)
            name = caption(*this, stored.key);
        if (name.empty()) name = componentOfKey(stored.key);
        return name;
    }
    return {};
}

std::string drawing::replacementRefusal(const std::vector<std::string>& handles) {
    const std::string name = componentDrawing(handles);
    if (name.empty()) return {};
    return "The entities of " + name +
           " are its drawing: they cannot be replaced (exploded, trimmed, broken, made a block) or deleted alone.";
}

bool drawing::refuseReplacement(const StepOnDesign& step) {
    // Its read-back would find the entity gone and draw the component anew beside the pieces
    // the step left, or draw it again on its own layer: the step is taken back whole instead.
    std::string refusal = replacementRefusal(step.removedEntities);
    if (const std::string moved = componentDrawing(step.movedToOtherLayers); refusal.empty() && !moved.empty())
        refusal = "The entities of " + moved + " are its drawing: they stay on the layers the design draws them on.";
    if (refusal.empty()) return false;
    try {
        mydoc->withdrawLastStep();
    } catch (...) {
        // what could be toggled back is; the undo that reads the design again reports the rest
    }
    if (const auto& line = drawingExtensions().tellInCommandLine) line(refusal + " The step was taken back.");
    else warn(refusal + " The step was taken back.");
    return true;
}

/// What a step's own read-back found: the design before it, the shapes of the entities it edited,
/// an outline a component could not read and a body that lost its shape, in words.
struct drawing::StepReading {
    std::optional<XData> was;
    std::optional<XData> now;   ///< the design after it, as its last read-back stored it
    std::vector<EditedShape> edited;
    std::optional<std::string> unread, shapeless;
};

drawing::StepReading drawing::readStepBack(const StepOnDesign& step) {
    StepReading read;
    if (step.editedViews.empty()) return read;
    read.was = storedForm();
    read.edited = editedShapes(*mydoc, *read.was, mydoc->lastStepEntities());
    const std::vector<BodyShape> before = bodyShapes(*this);
    const cad::UndoGroup readBack(*mydoc, cad::UndoGroup::Step::JoinsLast);
    m_unreadOutline.reset();
    // Each view reads back the components the step edited there, and what hangs on them follows:
    // the others are as the last step left them.
    struct Whole {
        std::optional<std::vector<const IComponent*>>& only;
        std::optional<double>& rescaled;
        ReadBackForms& forms;
        ~Whole() {
            only.reset();
            rescaled.reset();
            forms = {};
        }
    } whole{m_readBackOnly, m_stepRescale, m_readBackForms};
    m_stepRescale = step.rescaled;
    // Each read-back starts from the design the one before stored (the first from the design
    // before the step's), nothing changing it between: the form is taken once and passed on.
    bool passed = true;
    for (const StepOnDesign::EditedView& edited : step.editedViews) {
        m_readBackOnly = edited.components;
        std::optional<XData> stored;
        m_readBackForms = {passed ? &*(read.now ? read.now : read.was) : nullptr, nullptr, &stored};
        readBackView(edited.view, nullptr);
        m_readBackForms = {};
        passed = stored.has_value();   // a view that stored nothing passes nothing on
        read.now = std::move(stored);
    }
    if (const auto note = std::exchange(m_unreadOutline, std::nullopt))
        read.unread = outlineUnread(*this, note->key, note->why);
    read.shapeless = bodyLostItsShape(*this, before);
    return read;
}

std::optional<std::string> drawing::stepFault(const StepOnDesign& step, std::string& consequence) {
    StepReading read = readStepBack(step);
    // a view switch read back the view it leaves before it stored the design
    if (const auto note = std::exchange(m_unreadOutline, std::nullopt); note && s_switchingView && !read.unread)
        read.unread = outlineUnread(*this, note->key, note->why);
    const XData now = read.now ? std::move(*read.now) : storedForm();
    consequence = ", and a design holding it could not be saved.";
    // a value out of its range says more than the entity its redraw could not draw
    const std::optional<ReadBackFault> lost = takeUndrawn();
    if (const std::optional<DesignFault> held = findDesignFault(now)) return faultInWords(*held);
    if (read.unread) {
        consequence = ".";
        return read.unread;
    }
    if (read.shapeless) {
        consequence = ", and its frames there would be drawn upside down or flat.";
        return read.shapeless;
    }
    if (lost) return faultInWords(*lost);
    std::string unread;
    if (const std::optional<ReadBackFault> found = findReadBackFaultAsStored(&unread)) return faultInWords(*found);
    if (!unread.empty()) {
        // an entity moved where the design does not read it (a component's block on layer 0)
        consequence.clear();
        return "the design would no longer open from its drawing. " + unread;
    }
    if (read.was)
        if (std::optional<std::string> drawnAsItWas = editDrawnAnewAsItWas(*this, *read.was, now, read.edited)) {
            consequence = ".";
            return drawnAsItWas;
        }
    return std::nullopt;
}

void drawing::mydoc_StepEnded() {
    // whatever step ends, its rescale is its own
    const double rescaled = std::exchange(s_rescaledBy, 1.0);
    const auto& reread = drawingExtensions().rereadDesign;
    // A design replaced on the same drawing (while its successor reads) looks on.
    if (readingEdit || !m_whole || !mydoc || !reread || !app || app->current_drawing().get() != this) return;
    StepOnDesign step = lastStepOnDesign();
    step.rescaled = rescaled;
    if (!step.storedItself && refuseReplacement(step)) return;
    if (!step.storedItself && step.editedViews.empty()) return;
    readingEdit = true;
    struct Done {
        ~Done() { readingEdit = false; }
    } done;
    std::optional<std::string> fault;
    std::string consequence;
    std::vector<std::string> warnings;
    const std::string toldBefore = m_unweighableTold;
    m_heldWarnings = &warnings;
    try {
        fault = stepFault(step, consequence);
    } catch (...) {
        // the read-back that meets the edit next meets the same failure and reports it
    }
    m_heldWarnings = nullptr;
    if (!fault) {
        for (const std::string& warning : warnings) warn(warning);
        return;
    }
    // A view switch reads back the view it leaves; on a design the user has not edited, what it
    // would give came with the design.
    const bool onlyViewed = s_switchingView && step.editedViews.empty();
    const std::string what = namedChange.empty() ? "The edit" : "The change of " + namedChange;
    const std::string refusal = (onlyViewed ? std::string("The view was not changed: ") : what + " was taken back: ") +
                                *fault + consequence;
    m_unweighableTold = toldBefore;   // nothing of the refused edit was told
    cad::Document& doc = *mydoc;
    try {
        doc.withdrawLastStep();
        reread(doc);   // this design is replaced: nothing of it is touched afterwards
    } catch (...) {
        // what the drawing holds is as before the edit; the undo that reads it again reports the rest
    }
    warn(refusal);
}
