// A design that comes in is checked as its views read back, not only as it is stored: a
// drawing that disagrees with its numbers, or a shape that reads back degenerate (a segment
// of no span gives a sweep of 90°), would hold an invalid value from the first view switch
// on, and no save would take it; a read-back that erases part of a component's drawing
// would lose it at the next save. A design coming in is also held to read back as itself: a
// drawing at another scale, or a handle naming another role's entity, would silently turn it
// into another design at the first view switch.

#include "document/drawing.h"

#include "cad/model/Document.h"
#include "core/drawing/CadLookup.h"
#include "core/errors/VtError.h"
#include "core/numerics/ReadBackRoundOff.h"
#include "core/text/LetterCase.h"
#include "document/ComponentReading.h"
#include "document/DesignCheck.h"
#include "document/KeyWords.h"
#include "document/ReadBackScope.h"
#include "document/ReadBackTrial.h"
#include "document/XData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

/// An entity a stored handle names, as it was drawn.
struct StoredHandle {
    std::string key;
    std::string handle;
    std::string layer;
    cad::EntityKind kind;
    cad::Bounds bounds;
};

std::vector<StoredHandle> storedHandles(cad::Document& doc, const std::vector<StoredHandleEntry>& stored) {
    std::vector<StoredHandle> handles;
    for (const StoredHandleEntry& h : stored)
        if (const cad::Entity* e = Functions::findEntityFromHandle(doc, h.handle))
            handles.push_back({h.key, h.handle, e->layer(), e->kind(), e->bounds()});
    return handles;
}

std::vector<StoredHandle> storedHandles(cad::Document& doc, const XData& x) {
    return storedHandles(doc, storedHandleEntries(x));
}

/// The handle stored under a's key names the entity drawn for b's.
DesignFault exchangeFault(const StoredHandle& a, const StoredHandle& b) {
    return DesignFault{componentOfKey(a.key), a.key + " = " + a.handle,
                       "the entity drawn for " + b.key + ": its handle \"" + a.handle + "\" under \"" + a.key +
                           "\" names another role's entity"};
}

/// Whether two drawings of one role cover the same place, up to the round-off of drawing them.
bool samePlace(const cad::Bounds& a, const cad::Bounds& b) {
    using ReadBackRoundOff::alike;
    return alike(a.min.x, b.min.x) && alike(a.min.y, b.min.y) && alike(a.max.x, b.max.x) && alike(a.max.y, b.max.y);
}

/// The first role a read-back drew anew (a new entity, or its own redrawn in place) where the
/// drawing had another role's entity, and not its own: its stored handle and another role's of
/// that layer and kind were exchanged, which no check of who holds which entity sees, each entity
/// being held once. Of several such roles the one drawn where the first was is taken.
std::optional<DesignFault> exchangedHandle(const std::vector<StoredHandle>& before,
                                           const std::vector<StoredHandle>& after) {
    // Both lists come from forms of one design, mostly key for key: a key is looked for where its
    // counterpart stands first, and by name only where the lists part.
    std::unordered_map<std::string_view, const StoredHandle*> beforeByKey, afterByKey;
    const auto find = [](const std::vector<StoredHandle>& in, auto& byKey, std::size_t at,
                         const std::string& key) -> const StoredHandle* {
        if (at < in.size() && in[at].key == key) return &in[at];
        if (byKey.empty())
            for (auto h = in.rbegin(); h != in.rend(); ++h) byKey[h->key] = &*h;   // the first of a key
        const auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : it->second;
    };
    for (std::size_t i = 0; i < after.size(); ++i) {
        const StoredHandle& anew = after[i];
        const StoredHandle* own = find(before, beforeByKey, i, anew.key);
        if (!own || samePlace(own->bounds, anew.bounds)) continue;
        const StoredHandle* other = nullptr;
        for (const StoredHandle& h : before) {
            if (h.key == own->key || h.layer != own->layer || h.kind != own->kind || !samePlace(h.bounds, anew.bounds))
                continue;
            const StoredHandle* itsAnew = find(after, afterByKey, static_cast<std::size_t>(&h - before.data()), h.key);
            if (!other || (itsAnew && samePlace(itsAnew->bounds, own->bounds))) other = &h;
        }
        if (other) return exchangeFault(*own, *other);
    }
    return std::nullopt;
}

}  // namespace

/// The design as a trial read it from the drawing as it stands, before any view was read back.
/// Each trial starts from that drawing, its changes rolled back, and a reading that changes
/// nothing of it reads the same design: the trials after the first take what it wrote out.
struct drawing::TrialReading {
    std::shared_ptr<const XData> form;
    std::shared_ptr<const StoredHandles> handles;   ///< those form stores
    std::shared_ptr<const DrawnKeys> drawnKeys;   ///< of form, as drawn
    std::vector<StoredHandle> drawn;
    const SoundReadings::Since* since = nullptr;   ///< what changed since the drawing read back sound
    std::optional<std::vector<std::string>> touched;   ///< the handles touchedComponents found
    std::optional<std::optional<DesignFault>> fault;   ///< of form, once asked
    LoadedParameters loaded;   ///< what the first reading loaded, for the readings after it
    /// A trial's design that read back the touched components alone, as its reading left it:
    /// the next trial of the drawing reads only those again.
    struct Kept {
        std::shared_ptr<drawing> design;
        std::uint64_t identity = 0;   ///< of the drawing it read
        DesignParameters params;      ///< as read: a read-back settles the gross weight
        std::int32_t nextHandle = 0;
        std::string unweighableTold;
    };
    std::optional<Kept> kept;
    std::optional<Kept> keeping;   ///< this trial's design as read, kept once the trial ends whole

    const std::optional<DesignFault>& faultOfForm() {
        if (!fault) fault = findDesignFault(*form);
        return *fault;
    }
};

// The views read back in turn, the first as the first view switch reads the view it leaves; of
// the design the drawing stores, or of parameters put in its place for the trial.
std::string drawing::refusalInWords(const StoredHandleRefusal& refusal) const {
    // a step's edit made it so: the designer knows the component and the part of its drawing
    const std::string& key = refusal.key();
    const std::string names =
        refusal.heldUnder().empty() ? refusal.names() : "the entity of its " + keyInWords(refusal.heldUnder());
    return componentInWords(DesignFault{componentOfKey(key), key, {}}) + "'s " + keyInWords(key) + " would be " + names +
           ".";
}

drawing::ReadBackTrial drawing::readBackTrial(const std::vector<std::string>& views, ReadBackHeld held,
                                              XData* parameters, const std::string& drawnAnew, TrialReading* reading) {
    cad::Document& doc = *mydoc;
    ReadBackTrial result;
    const std::uint64_t tried = doc.contentIdentity();
    // a drawing read as it stands: what the trials of it share
    const bool plain = reading && !parameters && drawnAnew.empty();
    if (reading && reading->kept && (!plain || reading->kept->identity != tried)) reading->kept.reset();
    const bool again = reading && reading->kept;
    const auto trial = again ? reading->kept->design : std::make_shared<drawing>();
    if (reading) reading->keeping.reset();
    bool whole = false;
    std::vector<std::string> untold;   // the trial's own warnings are no news to the user
    trial->m_heldWarnings = &untold;
    trial->m_trial = true;
    // Never under an UndoPause: its roll-back below would leave the trial's drawing and
    // parameters in place of the design's. Rolled back whole, it shows nothing new.
    const cad::Document::UnseenChanges unseen(doc);
    const auto rollBack = [&] {
        trial->m_heldWarnings = nullptr;
        trial->release();
        trial->detach();   // asked at every step: its slots would pile up in the document
        doc.rollBackUndoGroup();
    };
    doc.beginUndoGroup();
    try {
        if (parameters) parameters->saveVTLParameters(doc);
        if (!drawnAnew.empty()) eraseDrawingOf(drawnAnew);
        const std::uint64_t unread = doc.revision();
        if (!readTrialDesign(*trial, again, plain ? reading : nullptr, result)) {
            // read whole, as the first trial did
            rollBack();
            reading->kept.reset();
            return readBackTrial(views, held, parameters, drawnAnew, reading);
        }
        const bool asStored = held == ReadBackHeld::AsStored;
        // the reading left the drawing as it stood
        const bool shared = plain && doc.revision() == unread;
        TrialReading own;   // this trial's own reading, when none is shared
        TrialReading& read = shareReading(*trial, shared ? reading : nullptr, own, asStored);
        if (shared && read.touched) readOnlyTouched(trial, read, again, tried);
        readTrialViews(*trial, read, views, asStored, result);
        lookOn(*trial, views, tried, asStored && !parameters && drawnAnew.empty() && !trial->m_readBackOnly);
        whole = true;
    } catch (...) {
        // the view switch that meets the same failure reports it
    }
    rollBack();
    // a trial that failed part way leaves its design as nobody read it
    if (reading && (!whole || doc.contentIdentity() != tried)) reading->kept.reset();
    else if (reading && reading->keeping) reading->kept = std::exchange(reading->keeping, std::nullopt);
    return result;
}

void drawing::eraseDrawingOf(const std::string& component) {
    // Erased, the component's drawing is drawn anew from its numbers as the design is read.
    XData stored;
    if (!stored.loadVTLParameters(*mydoc)) throw std::runtime_error("no parameters");
    for (const StoredHandleEntry& h : storedHandleEntries(stored))
        if (componentOfKey(h.key) == component)
            if (cad::Entity* e = Functions::findEntityFromHandle(*mydoc, h.handle)) mydoc->deleteEntity(*e);
}

bool drawing::readTrialDesign(drawing& trial, bool again, TrialReading* reading, ReadBackTrial& result) {
    cad::Document& doc = *mydoc;
    if (again) {
        const std::uint64_t unread = doc.revision();
        try {
            return trial.readAgain(*reading) && doc.revision() == unread;
        } catch (...) {
            return false;
        }
    }
    try {
        trial.initializeFromFile(app, doc, DesignRead::Restored, reading ? &reading->loaded : nullptr);
    } catch (const StoredHandleRefusal& e) {
        result.unread = refusalInWords(e);
        throw;
    } catch (const VtError& e) {
        // a component's drawing the reading refuses: what a step made of its entities
        if (e.number() == vtErrDamagedComponent) result.unread = e.description();
        throw;
    }
    return true;
}

drawing::TrialReading& drawing::shareReading(drawing& trial, TrialReading* shared, TrialReading& own, bool asStored) {
    if (shared && shared->form) return *shared;
    TrialReading now;
    now.form = std::make_shared<const XData>(trial.storedForm());
    now.handles = std::make_shared<const StoredHandles>(storedHandleEntries(*now.form));
    now.drawnKeys = std::make_shared<const DrawnKeys>(trial.drawnKeys(*now.handles));
    if (asStored) now.drawn = storedHandles(*mydoc, *now.handles);
    if (!shared) return own = std::move(now);
    if (shared->since) now.touched = touchedComponents(trial, *now.form, *now.handles, *shared->since);
    now.since = shared->since;
    now.loaded = std::move(shared->loaded);
    return *shared = std::move(now);
}

void drawing::readOnlyTouched(const std::shared_ptr<drawing>& trial, TrialReading& reading, bool again,
                              std::uint64_t tried) {
    std::vector<const IComponent*> only;
    const auto readBack = [&](const IComponent* c) {
        if (std::ranges::find(only, c) == only.end()) only.push_back(c);
    };
    for (const std::string& handle : *reading.touched) {
        const IComponent* c = trial->hitTest(handle);
        if (!c) return;
        readBack(c);
    }
    // what reads back with each, and with that in turn
    for (std::size_t i = 0; i < only.size(); ++i) {
        const std::optional<std::vector<const IComponent*>> with = only[i]->readsBackWith();
        if (!with) return;
        for (const IComponent* c : *with) readBack(c);
    }
    // kept where the next trial can read each of them again alone
    const bool alone = std::ranges::all_of(only, [&](const IComponent* c) { return trial->readingAlone(*c).has_value(); });
    trial->m_readBackOnly = std::move(only);
    if (!again && alone && reading.loaded.x && reading.loaded.identity == tried)
        reading.keeping = TrialReading::Kept{trial, tried, trial->params, trial->next_handle, trial->m_unweighableTold};
}

void drawing::readTrialViews(drawing& trial, TrialReading& reading, const std::vector<std::string>& views,
                             bool asStored, ReadBackTrial& result) {
    const std::shared_ptr<const XData>& read = reading.form;
    trial.m_trialForm = read;
    trial.m_trialHandles = reading.handles;
    trial.m_trialDrawn = reading.drawnKeys;
    trial.m_unreadOutline.reset();
    for (const std::string& view : views) trial.readBackView(view, nullptr);
    result.readBack = trial.m_trialForm;
    // read back as it was read: the form's fault is the reading's, and a form of no fault
    // (every number finite) reads back as itself
    const bool asRead = trial.m_trialForm == read;
    result.invalid = asRead ? reading.faultOfForm() : findDesignFault(*result.readBack);
    // An outline its component cannot take is drawn anew from its numbers: a step refuses it,
    // and a drawing that comes so is no design either.
    const auto note = std::exchange(trial.m_unreadOutline, std::nullopt);
    if (note && !note->key.empty() && !result.invalid)
        result.invalid = DesignFault{componentOfKey(note->key), note->key + " = " + note->handle,
                                     "an outline it cannot take: " + note->why};
    if (std::optional<ReadBackFault> lost = trial.takeUndrawn()) result.erased = std::move(lost->fault);
    if (asStored) {
        if (!asRead || result.invalid) result.changed = findDesignChange(*read, *result.readBack);
        // The views drawn anew from what was read back as stored: each role where it was.
        // (A read-back of another design moves other views with it.)
        if (!result.invalid && !result.changed)
            result.exchanged = exchangedHandle(reading.drawn, storedHandles(*mydoc, *trial.m_trialHandles));
    }
    result.read = true;
}

std::optional<drawing::ReadingAlone> drawing::readingAlone(const IComponent& component) {
    cad::Document& doc = *mydoc;
    std::optional<ReadingAlone> found;
    const auto among = [&](auto& members, const char* one, int order) {
        for (std::size_t i = 0; i < members.size() && !found; ++i) {
            if (members[i].get() != &component) continue;
            const auto n = static_cast<std::int32_t>(i + 1);
            auto* member = members[i].get();
            found = ReadingAlone{member, one + (" " + std::to_string(n)), order, [=, this, &doc](const XData& x, std::int32_t v) {
                                     member->initializeFromFile(n, doc, *this, x, v);
                                 }};
        }
    };
    among(engines, "engine", 0);
    among(propellers, "propeller", 1);
    among(nacelles, "nacelle", 2);
    for (std::size_t i = 0; i < wings.size() && !found; ++i) {
        ILiftingSurface* wing = wings[i].get();
        if (wing != &component && wing->inboardControl() != &component && wing->outboardControl() != &component) continue;
        const auto n = static_cast<std::int32_t>(i + 1);
        found = ReadingAlone{wing, "lifting surface " + std::to_string(n), 3, [=, this, &doc](const XData& x, std::int32_t v) {
                                 wing->initializeFromFile(n, doc, *this, x, v, "");
                             }};
    }
    if (!found && landing_gear.get() == &component)
        found = ReadingAlone{landing_gear.get(), "the landing gear", 4, [this, &doc](const XData& x, std::int32_t v) {
                                 landing_gear->initializeFromFile(doc, *this, x, v);
                             }};
    among(fuel_tanks, "fuel tank", 5);
    among(equipment, "equipment item", 6);
    return found;
}

bool drawing::readAgain(TrialReading& reading) {
    if (!reading.kept || !m_readBackOnly || !reading.loaded.x) return false;
    const TrialReading::Kept& kept = *reading.kept;
    cad::Document& doc = *mydoc;
    attach(doc);
    params = kept.params;
    next_handle = kept.nextHandle;
    m_unweighableTold = kept.unweighableTold;
    m_undrawn.reset();
    const XData& x = *reading.loaded.x;
    const std::int32_t v = reading.loaded.version;
    std::vector<ReadingAlone> readings;
    for (const IComponent* c : *m_readBackOnly) {
        std::optional<ReadingAlone> alone = readingAlone(*c);
        if (!alone) return false;
        if (std::ranges::none_of(readings, [&](const ReadingAlone& r) { return r.component == alone->component; }))
            readings.push_back(std::move(*alone));
    }
    std::ranges::stable_sort(readings, {}, &ReadingAlone::order);
    const HeldEntities::Reading holding(held_entities);
    ComponentReading components(*this);
    for (const ReadingAlone& r : readings) components.read(r.component, r.name, x, [&] { r.read(x, v); });
    refWing = findRefWing();
    return true;
}

void drawing::lookOn(drawing& trial, const std::vector<std::string>& views, std::uint64_t tried, bool asItStands) {
    if (!m_firstLook.wanted || !asItStands || m_firstLook.readBack) return;
    std::vector<std::string> looking = viewsInLookingOrder();
    if (views.size() != 1 || views.front() != looking.front()) return;
    for (std::size_t i = 1; i < looking.size(); ++i) trial.readBackView(looking[i], nullptr);
    m_firstLook.identity = tried;
    m_firstLook.readBack = trial.m_trialForm;
}

std::optional<drawing::ReadBackFault> drawing::findReadBackFault(ReadBackHeld held, std::string* unread,
                                                                SoundReadings* sound) {
    cad::Document& doc = *mydoc;
    using Trial = ReadBackTrial;
    const std::uint64_t state = doc.contentIdentity();
    const std::optional<SoundReadings::Since> since = sound ? sound->since(doc) : std::nullopt;
    TrialReading asItStands;   // the three views' trials read one drawing
    asItStands.since = since ? &*since : nullptr;
    const auto readingBack = [&](const char* view, XData* parameters) {
        Trial trial = readBackTrial({view}, held, parameters, {}, parameters ? nullptr : &asItStands);
        if (unread && trial.unread && !parameters && unread->empty()) *unread = *trial.unread;
        return trial;
    };
    // A component whose view reads back otherwise: which of its stored handles in that view names
    // another role's entity of its layer and kind, the exchange that, undone, has the view read
    // back as stored. Tried only for a design already found at fault.
    const auto exchangeIn = [&](const char* view, const std::string& component) -> std::optional<DesignFault> {
        XData stored;
        if (!stored.loadVTLParameters(doc)) return std::nullopt;
        const std::vector<StoredHandle> handles = storedHandles(doc, stored);
        for (const StoredHandle& a : handles) {
            if (componentOfKey(a.key) != component || !a.layer.starts_with(std::string(view) + "-")) continue;
            for (const StoredHandle& b : handles) {
                if (b.key == a.key || b.layer != a.layer || b.kind != a.kind) continue;
                XData undone = stored;
                undone.setParam(a.key, b.handle);
                undone.setParam(b.key, a.handle);
                const Trial trial = readingBack(view, &undone);
                if (trial.read && !trial.invalid && !trial.exchanged && !trial.changed && !trial.erased)
                    return exchangeFault(a, b);
            }
        }
        return std::nullopt;
    };
    // An exchange explains whatever else reads back otherwise, in whichever view it shows; what no
    // valid design holds comes before a design merely other than the stored one, and that before
    // a drawing the read-back erased (a wing tank in a wing that reads back otherwise).
    std::optional<std::pair<const char*, ReadBackFault>> invalid, changed, erased;   // with the view read back
    for (const auto& [view, name] : {std::pair{"TOP", "top"}, std::pair{"SIDE", "side"}, std::pair{"FRONT", "front"}}) {
        Trial trial = readingBack(view, nullptr);
        if (trial.exchanged) return ReadBackFault{name, std::move(*trial.exchanged)};
        if (trial.invalid && !invalid) invalid.emplace(view, ReadBackFault{name, std::move(*trial.invalid)});
        if (trial.changed && !changed) changed.emplace(view, ReadBackFault{name, std::move(*trial.changed), true});
        if (trial.erased && !erased) erased.emplace(view, ReadBackFault{name, std::move(*trial.erased)});
        if (invalid && held == ReadBackHeld::Valid) break;
    }
    std::optional<std::pair<const char*, ReadBackFault>>& found = invalid ? invalid : changed ? changed : erased;
    if (!found) {
        // the trials rolled back whole leave the state they read
        if (sound && asItStands.form && doc.contentIdentity() == state) sound->add(state, asItStands.form);
        return std::nullopt;
    }
    if (held == ReadBackHeld::AsStored)
        if (std::optional<DesignFault> exchange = exchangeIn(found->first, found->second.fault.component))
            return ReadBackFault{found->second.view, std::move(*exchange)};
    // Another design, but beside a drawing the read-back also changed or could not draw
    if (invalid || erased) found->second.otherDesign = false;
    return std::move(found->second);
}

bool drawing::readsBackAsDrawnAnew(const ReadBackFault& found) {
    if (!found.otherDesign) return false;
    const std::string view = upperCase(found.view);
    const ReadBackTrial asDrawn = readBackTrial({view}, ReadBackHeld::AsStored);
    const ReadBackTrial drawnAnew = readBackTrial({view}, ReadBackHeld::AsStored, nullptr, found.fault.component);
    return asDrawn.read && drawnAnew.read && !drawnAnew.invalid && !drawnAnew.erased &&
           findDesignChanges(*asDrawn.readBack, *drawnAnew.readBack, ChangesCompared::All).empty();
}
