/*
 * Drives the headless program with pseudo-random user steps and throws a failure naming the seed
 * and the step. run calls step, which draws one kind of action by weight; the action methods queue
 * their answers (points, boxes, files, dialog scripts) before running the word that asks for them.
 * Several generators, all derived from one seed, keep groups of draws apart, so one seed repeats
 * one session. Each step ends by offering the present state as the new history start, which is
 * taken when there is nothing to undo or redo. Checkpoints walk the history, save the design, open
 * it again and compare it with what memory held.
 */
#include "RandomSession.h"

#include "DrawingKeys.h"
#include "HeldEntityValue.h"
#include "InRangeDamage.h"
#include "OutlineTrace.h"
#include "ProgramLayerEdits.h"
#include "SessionFiles.h"
#include "SessionScripts.h"

#include "body_dialogs/frmAddBoom.h"
#include "cad/model/Document.h"
#include "cad/model/Grips.h"
#include "cad/model/Shown.h"
#include "cad/view/CadView.h"
#include "cadwindow/UserMessages.h"
#include "commands/CommandFramework.h"
#include "commands/SelectionCommands.h"
#include "components_window/frmComponents.h"
#include "document/AppClass.h"
#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"
#include "performance/PerformanceCharts.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FrmDrawingExplorer.h"
#include "sizing_wizard/AirplaneSizingWizard.h"
#include "wing_dialogs/ControlSurfaceProps.h"
#include "wing_dialogs/LandingGearProps.h"
#include "wing_dialogs/LiftingSurfaceProps.h"
#include "wing_dialogs/frmAddLiftingSurface.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace session {

namespace {

// Six significant digits in the stream's default form: 12.3456789 becomes 12.3457 and 1234567
// becomes 1.23457e+06. A typed coordinate can therefore lie slightly off the point it was made
// from.
std::string number(double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
}

// Splits at commas and drops empty items, so "3,,7" gives 3 and 7. An item that does not begin
// with a number reads as 0, and one too large for 64 bits as the largest value.
std::vector<std::uint64_t> numbersIn(const char* text) {
    std::vector<std::uint64_t> out;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(std::strtoull(item.c_str(), nullptr, 10));
    return out;
}

}  // namespace

// The variable replaces the fallback as a whole rather than adding to it; unset or empty leaves
// the fallback. A value of commas alone gives an empty list.
std::vector<std::uint64_t> sessionSeeds(const std::vector<std::uint64_t>& fallback) {
    const char* text = std::getenv("VANTREL_SESSION_SEEDS");
    return text && *text ? numbersIn(text) : fallback;
}

// Text without a leading number gives 0, a count with which run takes no step.
int sessionSteps(int fallback) {
    const char* text = std::getenv("VANTREL_SESSION_STEPS");
    return text && *text ? std::atoi(text) : fallback;
}

// Each generator starts from a different value made from the one seed, so the session can be
// repeated from that number alone. Because they are separate, a draw added to the view-state
// steps, for example, does not shift the sequence m_random gives the others. The body takes a
// snapshot, so m_session must be running by then.
RandomSession::RandomSession(std::uint64_t seed)
    : m_seed(seed), m_random(seed), m_viewStates(~seed), m_leftPicks(seed ^ 0x5bd1e995u),
      m_designEdits(seed ^ 0x9e3779b97f4a7c15u), m_programLayers(seed ^ 0xc2b2ae3d27d4eb4fu),
      m_keys(seed ^ 0x165667b19e3779f9u), m_treeKeys(seed ^ 0x27d4eb2f165667c5u) {
    noteHistoryStart();
}

// Both bounds are inclusive, so below(6) gives 0 to 5. n must be at least 1, which is why callers
// return early on an empty model space. A call added or removed changes what later draws from
// m_random give for the same seed.
int RandomSession::below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

bool RandomSession::chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }

// With checkpointEvery at 0 or less there are no checkpoints. Otherwise one comes after every
// checkpointEvery steps and one more at the end: 50 steps with 20 give checkpoints after step 20,
// after step 40 and after the last. Other exceptions than SessionFailure pass through without the
// seed and step.
void RandomSession::run(int count, int checkpointEvery) {
    // To find the step that broke the history, walk it after every step from this one on.
    const char* walkFrom = std::getenv("VANTREL_SESSION_WALK_FROM");
    // Unset, the threshold is count + 1, which the loop does not reach, so the extra walks stay
    // off.
    const int walkEveryStepFrom = walkFrom && *walkFrom ? std::atoi(walkFrom) : count + 1;
    // Declared outside the try so that the handler can still read which step was running.
    int i = 1;
    try {
        for (; i <= count; ++i) {
            step();
            if (i >= walkEveryStepFrom) walkHistory();
            if (checkpointEvery > 0 && i % checkpointEvery == 0) checkpoint();
        }
        if (checkpointEvery > 0) checkpoint();
    } catch (const SessionFailure& f) {
        // When the final checkpoint fails, i is already count + 1; the minimum brings the text
        // back to the last step that ran.
        throw SessionFailure("seed " + std::to_string(m_seed) + ", step " + std::to_string(std::min(i, count)) + ": " +
                             f.what());
    }
}

cad::Point RandomSession::somewhereInView() { return somewhereInView(m_random); }

// Stays within 40 percent of the view's size on either side of its centre, which leaves a tenth
// free at each edge: a view 100 wide centred on 50 gives x from 10 to 90. The generator is passed
// in so that steps with a generator of their own leave m_random alone.
cad::Point RandomSession::somewhereInView(std::mt19937_64& random) {
    const cad::CadView& v = m_session.view();
    const double h = v.viewHeight(), w = v.viewWidth();
    std::uniform_real_distribution<double> across(-0.4, 0.4);
    return {v.viewCenter().x + across(random) * w, v.viewCenter().y + across(random) * h, 0.0};
}

// Queues one point and runs nothing; the next command that prompts takes it. Callers therefore
// queue their points before run or act.
void RandomSession::typePoint() {
    // Half clicked in the view, half typed as a designer types coordinates.
    const cad::Point p = somewhereInView();
    if (chance(0.5)) m_session.click(p);
    else m_session.type(number(p.x) + "," + number(p.y));
}

// Like typePoint, but in a quarter of the cases the prompt first gets a menu word. That decision
// and the word come from m_leftPicks, so they do not disturb the draws from m_random. The point is
// queued in both cases, behind the menu word if there is one.
void RandomSession::pickPlace() {
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_leftPicks) < 0.25) {
        const std::vector<std::string> words{"TOPVIEW", "SIDEVIEW", "FRONTVIEW", "UNDO", "REDO", "NEW"};
        const std::string& word = words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(m_leftPicks)];
        if (word == "NEW") m_session.answerBox(ui::Answer::No);   // its save question, if it asks
        m_session.clickMenu(word);
    }
    typePoint();
}

// Takes one entity of the model space at random, shown or not, and selects it either by a mouse
// click on its first grip or directly through Actions. An empty model space leaves the selection
// as it is.
void RandomSession::selectSomething() {
    cad::Document& doc = m_session.document();
    const int count = doc.modelSpace().count();
    if (count == 0) return;
    cad::Entity* e = doc.modelSpace().entityAt(below(count));
    const std::string what = "select " + e->handle().text();
    const std::vector<cad::Point> grips = cad::gripPoints(*e);
    // chance stands first in the condition, so one number is drawn whether or not the entity has
    // grips.
    if (chance(0.5) && !grips.empty()) {
        const cad::Point at = grips.front();
        m_session.act(what + " by a click", [&] {
            // The pixel is worked out inside the step, from the view as it is when the click is
            // due. A grip outside the viewport gets no click, and the step then selects nothing.
            const QPoint pixel = m_session.view().toPixel(at).toPoint();
            if (m_session.view().viewport()->rect().contains(pixel))
                QTest::mouseClick(m_session.view().viewport(), Qt::LeftButton, {}, pixel);
        });
    } else {
        m_session.act(what, [&] { Actions::selectEntity(e); });
    }
}

// Draws one new entity. The size is 2 to 20 percent of the view's height, so the shape suits the
// present zoom: a view 50 high gives 1 to 10.
void RandomSession::drafting() {
    const double size = m_session.view().viewHeight() * std::uniform_real_distribution<double>(0.02, 0.2)(m_random);
    switch (below(6)) {
    case 0:
        typePoint();
        typePoint();
        if (chance(0.5)) typePoint();
        // The empty answer follows the two or three points and ends the input. Without it the next
        // prompt would find no answer and be cancelled.
        m_session.type("").run("LINE");
        break;
    case 1:
        typePoint();
        m_session.type(number(size)).run("CIRCLE");
        break;
    case 2:
        typePoint();
        // After the size come two whole numbers from 0 to 359, drawn independently, so they can be
        // equal.
        m_session.type(number(size)).type(number(below(360))).type(number(below(360))).run("ARC");
        break;
    case 3:
        typePoint();
        typePoint();
        m_session.run("RECTANGLE");
        break;
    case 4:
        typePoint();
        m_session.run("POINT");
        break;
    default:
        typePoint();
        typePoint();
        typePoint();
        m_session.type("").run("POLYLINE");
        break;
    }
}

// Selects first, then runs a command on the selection, since the words queue no entity picks of
// their own. In an empty drawing nothing gets selected, and the commands still run to meet that
// case.
void RandomSession::modify() {
    // The loop counts down to 0 inclusive, so below(3) gives one to three selections. The same
    // entity may come up more than once.
    for (int n = below(3); n >= 0; --n) selectSomething();
    // Cases 0 and 1 share a branch, so MOVE or COPY has two chances in seven. Deletion, reached by
    // 5 through the default, has one.
    switch (below(7)) {
    case 6: {
        // A grip of a selected entity moved: a click on it, then the click that places it.
        const std::vector<cad::Entity*> selected = Actions::getMainSelectionSet().entities();
        if (selected.empty()) break;
        const std::vector<cad::Point> grips = cad::gripPoints(*anyOf(selected));
        if (grips.empty()) break;
        const cad::Point grip = anyOf(grips);
        // Queued before the click on the grip, because the prompt for the new place comes up while
        // that click is being handled.
        typePoint();
        m_session.act("move a grip", [&] {
            const QPoint pixel = m_session.view().toPixel(grip).toPoint();
            if (m_session.view().viewport()->rect().contains(pixel))
                QTest::mouseClick(m_session.view().viewport(), Qt::LeftButton, {}, pixel);
        });
        break;
    }
    case 0:
    case 1: {
        typePoint();
        typePoint();
        m_session.run(chance(0.5) ? "MOVE" : "COPY");
        break;
    }
    case 2:
        typePoint();
        m_session.type(number(below(360))).run("ROTATE");
        break;
    case 3:
        typePoint();
        m_session.type(number(std::uniform_real_distribution<double>(0.5, 2.0)(m_random))).run("SCALE");
        break;
    case 4:
        typePoint();
        typePoint();
        m_session.type(chance(0.5) ? "Y" : "N").run("MIRROR");
        break;
    default:
        // Key or command word is decided by m_keys, so this choice leaves the sequence of m_random
        // as it was.
        if (std::bernoulli_distribution(0.5)(m_keys)) pressKey(m_session, Qt::Key_Delete);
        else m_session.run("DELETE");
        break;
    }
}

// Runs a command that can put other entities in place of the one it works on, and checks that a
// component of the design does not lose its entity that way. A view change and an UNDO or REDO
// follow, so that the design and the history have to cope with the outcome.
void RandomSession::replaceEntities() {
    cad::Document& doc = m_session.document();
    const drawing* design = m_session.design();
    // Most often an entity of a component, else any: a line of the user's is replaced as asked.
    std::vector<cad::Entity*> candidates;
    doc.modelSpace().forEach([&](cad::Entity& e) {
        if (design && design->hitTest(e.handle().text())) candidates.push_back(&e);
    });
    // Without a design, or with no component entity in the drawing, any entity will do. One time
    // in five any entity is taken although there are candidates.
    if (candidates.empty() || chance(0.2)) {
        if (doc.modelSpace().count() == 0) return;
        candidates = {doc.modelSpace().entityAt(below(doc.modelSpace().count()))};
    }
    cad::Entity* target = anyOf(candidates);
    // The handle and the ownership are noted before the command, because afterwards the pointer
    // may no longer lead to an entity.
    const cad::Handle handle = target->handle();
    const bool owned = design && design->hitTest(handle.text());
    const std::vector<cad::Point> grips = cad::gripPoints(*target);
    // An entity without grips gets a random point, which may miss it; the command then has to deal
    // with a pick on something else or on nothing.
    const cad::Point on = grips.empty() ? somewhereInView() : anyOf(grips);
    const std::string word = anyOf(std::vector<std::string>{"EXPLODE", "BREAK", "TRIM", "EXTEND", "BLOCK"});
    if (word == "EXPLODE" || word == "BLOCK") {
        m_session.act("select " + handle.text(), [&] { Actions::selectEntity(target); });
        // The number, up to 999999, makes a repeated block name unlikely. The second answer is the
        // point on the entity, typed as coordinates.
        if (word == "BLOCK") m_session.type("B" + std::to_string(below(1000000))).type(number(on.x) + "," + number(on.y));
        m_session.run(word);
    } else if (word == "BREAK") {
        m_session.click(on);
        typePoint();
        typePoint();
        m_session.run(word);
    } else {
        selectSomething();   // the edges
        m_session.click(on).run(word);
    }
    // The handle is looked up again instead of using the old pointer. If the design object is
    // another one by now, the handle says nothing about it and the check is left out.
    if (owned && m_session.design() == design && !doc.findEntity(handle))
        m_session.fail(word + " took entity " + handle.text() + " from its component");
    m_session.run(anyOf(std::vector<std::string>{"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}));
    m_session.run(chance(0.7) ? "UNDO" : "REDO");
}

// Needs a design and a list with at least one edit. The list is built anew for each call, since
// the edits depend on the session as it stands.
void RandomSession::programLayerEdit() {
    if (!m_session.design()) return;
    const std::vector<ProgramLayerEdit> edits = programLayerEdits(m_session, m_session.folder());
    const ProgramLayerEdit& edit = edits[std::uniform_int_distribution<std::size_t>(0, edits.size() - 1)(m_programLayers)];
    // The edit is carried out while the arguments are evaluated, so the check starts from its
    // result.
    expectUserEntitiesKept(m_session, edit.what, edit.apply(m_session));
}

// One time in five the failing wizard, otherwise a vertex edit.
void RandomSession::designEditStep() {
    if (std::uniform_int_distribution<int>(0, 4)(m_designEdits) == 0) failingWizard();
    else editVertices();
}

// Picks one stored outline of the design, goes to the view it is drawn in, edits a vertex there,
// and checks that the edit was neither undone without a message nor read back otherwise than
// drawn. It returns quietly when there is no design or no suitable outline, or when the view
// change lets the outline go.
void RandomSession::editVertices() {
    drawing* design = m_session.design();
    if (!design) return;
    std::vector<std::string> outlines;
    // An outline qualifies if its stored handle still leads to a polyline of more than three
    // vertices on a layer whose name does not end in MIRROR. The key is kept rather than the
    // entity, as the entity may be replaced later.
    for (const StoredHandleEntry& stored : storedHandleEntries(design->storedForm())) {
        const cad::Entity* e = m_session.document().findEntity(stored.handle);
        if (e && e->as<cad::PolylineData>() && e->vertexCount() > 3 && !e->layer().ends_with("MIRROR"))
            outlines.push_back(stored.key);
    }
    if (outlines.empty()) return;
    const std::string key = outlines[std::uniform_int_distribution<std::size_t>(0, outlines.size() - 1)(m_designEdits)];
    const int which = std::uniform_int_distribution<int>(0, 2)(m_designEdits);
    const cad::Entity* e = m_session.document().findEntity(design->storedForm().getParam(key));
    const std::string layer = e->layer();
    // The part of the layer name before the first hyphen names the view: "TOP-FUSELAGE" gives
    // "TOPVIEW". The zoom that follows brings the whole drawing into the viewport, where its
    // vertices can be clicked.
    m_session.run(layer.substr(0, layer.find('-')) + "VIEW");
    m_session.run("ZOOMEXTENTS");
    design = m_session.design();   // a view's read-back refused reads the design anew
    if (!design) return;
    const DrawnUnder drawn = drawnUnder(m_session, key);
    if (!drawn.data) return;   // the view's read-back let it go, and said so
    // The stored form is copied and the message boxes are counted before the edit. The checks
    // below compare with the copy, and the count shows whether a message came up since.
    const XData before = design->storedForm();
    const std::size_t boxes = m_session.boxes().size();
    // The qualifier is needed: the member function of the same name hides the free one.
    session::editVertices(m_session, key, which);
    expectNotUndoneSilently(m_session, vertexEditName(which) + " of " + key, key, drawn, before, boxes);
    expectReadAsDrawn(m_session, vertexEditName(which) + " of " + key, key, which, drawn, before);
    const char* views[] = {"TOPVIEW", "SIDEVIEW", "FRONTVIEW"};
    m_session.run(views[std::uniform_int_distribution<int>(0, 2)(m_designEdits)]);
    m_session.run(std::uniform_int_distribution<int>(0, 9)(m_designEdits) < 7 ? "UNDO" : "REDO");
}

// Fills the wizard with requirements it has to refuse, and checks that Finish leaves it open and
// that the open design stays as it was.
void RandomSession::failingWizard() {
    const std::vector<WizardRequirements> failing = failingRequirements();
    const WizardRequirements& requirements =
        failing[std::uniform_int_distribution<std::size_t>(0, failing.size() - 1)(m_designEdits)];
    // This answer must be queued before the word runs, since the save question comes ahead of the
    // wizard.
    if (m_session.document().isModified()) m_session.answerBox(ui::Answer::No);   // not saved first
    const Snapshot before = m_session.snapshot();
    // Set inside the driver, while the wizard still exists. Once run returns the wizard is gone
    // and could not be asked whether it stayed open.
    bool stayed = false;
    m_session.wizard([&](AirplaneSizingWizard& w) {
        requirements.fill(w);
        QTest::mouseClick(w.FinishButton, Qt::LeftButton);
        stayed = w.isVisible();
    });
    m_session.run("NEWAIRPLANE");
    if (!stayed) m_session.fail("NEWAIRPLANE with " + requirements.what + ": the wizard closed");
    if (m_session.snapshot() != before)
        m_session.fail("NEWAIRPLANE with " + requirements.what + " changed the open design: " +
                       m_session.snapshot().differenceFrom(before));
}

void RandomSession::selfTest() {
    answerSaveQuestion();
    m_session.run(chance(0.5) ? "RUNUNITTESTS" : "RUNREGRESSIONTESTS");
}

// Queues answers for the question a modified drawing brings up: Yes, No and Cancel with equal
// chances. An unmodified drawing asks nothing, so nothing is queued that a later question could
// take by mistake.
void RandomSession::answerSaveQuestion() {
    if (!m_session.document().isModified()) return;
    const int answer = below(3);
    if (answer == 0) {
        m_session.answerBox(ui::Answer::Yes);
        // A drawing that has a name is saved under it; one without a name brings up the file
        // dialog as well.
        if (m_session.document().fileName().empty()) {
            // The number is the count of files recorded so far, so the names run "saved 0.dxf",
            // "saved 1.dxf" and do not repeat. The path is recorded before the save runs, so an
            // entry may have no file on disk; open checks for that.
            const auto file = m_session.folder() / ("saved " + std::to_string(m_saved.size()) + ".dxf");
            m_saved.push_back(file);
            m_session.chooseFile(file);
        }
    } else {
        m_session.answerBox(answer == 1 ? ui::Answer::No : ui::Answer::Cancel);
    }
}

// A drawing with a name is saved under it seven times in ten. Otherwise it gets a new name,
// numbered as in answerSaveQuestion.
void RandomSession::saveAs() {
    if (!m_session.document().fileName().empty() && chance(0.7)) {
        m_session.run("SAVE");
        return;
    }
    const auto file = m_session.folder() / ("saved " + std::to_string(m_saved.size()) + ".dxf");
    m_saved.push_back(file);
    m_session.chooseFile(file).run("SAVEAS");
}

void RandomSession::newDrawing() {
    answerSaveQuestion();
    m_session.run("NEW");
}

// Opens a drawing from elsewhere, a garbage file, a saved or cut-off file of this session, or
// imports an aircraft. Damaged input has to be refused or recovered without harm to the program.
void RandomSession::open() {
    // Now and then a signal ended the program first: a design with changes left a recovery
    // copy, which opening its file again, as the next start does, offers.
    if (chance(0.3)) {
        const std::filesystem::path current = m_session.document().fileName();
        signalTermination(m_session);
        // This way is open to files the session saved itself; otherwise the step goes on as an
        // ordinary open. The two answers are taken in order, the first by the save question and
        // the second by the offer of the recovery copy.
        if (std::find(m_saved.begin(), m_saved.end(), current) != m_saved.end()) {
            // The changes are the copy's now, as after a real end: not saved first.
            m_session.answerBox(ui::Answer::No).answerBox(chance(0.5) ? ui::Answer::Yes : ui::Answer::No);
            m_session.chooseFile(current).run("OPEN");
            return;
        }
    }
    answerSaveQuestion();
    std::filesystem::path file;
    // Cases 2 and 3 fall to the default, so a file saved earlier has two chances in five and the
    // other three kinds one each.
    switch (below(5)) {
    case 0: file = foreignDrawing(m_session.folder()); break;
    case 1: file = garbageFile(m_session.folder()); break;
    case 4: {
        // An X-Plane aircraft becomes a new design; a cut one is refused over the open one.
        const auto aircraft = xplaneAircraft(m_session.folder());
        m_session.chooseFile(chance(0.7) ? aircraft : firstHalfOf(aircraft, m_session.folder())).run("IMPORTACF");
        return;
    }
    default:
        // Recorded paths may lack a file, so the last one is tested first; without it a foreign
        // drawing takes its place.
        if (m_saved.empty() || !std::filesystem::exists(m_saved.back())) {
            file = foreignDrawing(m_session.folder());
        } else {
            file = anyOf(m_saved);
            // The last path was found to exist just above, so it can stand in for a random pick
            // that has no file.
            if (!std::filesystem::exists(file)) file = m_saved.back();
            if (chance(0.3)) {
                file = firstHalfOf(file, m_session.folder());
                m_session.answerBox(chance(0.5) ? ui::Answer::Yes : ui::Answer::No);   // recover?
            } else {
                m_session.answerBox(chance(0.5) ? ui::Answer::Yes : ui::Answer::No);   // its recovery copy?
            }
        }
    }
    m_session.chooseFile(file).run("OPEN");
}

// Chooses the values first and then hands them to a driver that sets them in the wizard and clicks
// Finish. Fields that were not chosen keep the wizard's defaults.
void RandomSession::newAirplane() {
    answerSaveQuestion();
    // Each choice on its page, as a designer sets it; requirements the sizing refuses leave
    // the wizard open, and the session cancels it.
    struct Choice {
        // A pointer to member, because the list is fixed before a wizard exists; the driver
        // applies it to the wizard it is given.
        QComboBox* AirplaneSizingWizard::*list;
        int page;
    };
    static const std::vector<Choice> choices = {
        {&AirplaneSizingWizard::EngineType, 1},       {&AirplaneSizingWizard::WingConfiguration, 2},
        {&AirplaneSizingWizard::AftWingPlacement, 2}, {&AirplaneSizingWizard::Empennage, 2},
        {&AirplaneSizingWizard::LandingGear, 2},      {&AirplaneSizingWizard::Seating, 2},
        {&AirplaneSizingWizard::EngineConfiguration, 2}, {&AirplaneSizingWizard::FlapType, 3}};
    // Drawn here and not in the driver, so the number of draws does not depend on whether or how
    // the wizard opens.
    std::vector<std::pair<const Choice*, int>> picks;
    for (const Choice& c : choices)
        if (chance(0.3)) picks.emplace_back(&c, below(8));
    const int passengers = chance(0.3) ? below(5) : -1;
    const int cruise = chance(0.3) ? 80 + below(100) : -1;
    // The values are captured by copy, so the driver does not depend on this function's local
    // variables when the wizard calls for it.
    m_session.wizard([picks, passengers, cruise](AirplaneSizingWizard& w) {
        auto type = [&](QLineEdit* box, int value) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::number(value));
            QTest::keyClick(box, Qt::Key_Tab);
        };
        // -1 means not chosen, which keeps 0 passengers as a value to try.
        if (passengers >= 0) {
            w.WizardTabs->setCurrentIndex(1);
            type(w.NumberPassengers, passengers);
        }
        if (cruise >= 0) {
            w.WizardTabs->setCurrentIndex(1);
            type(w.CruiseSpeed, cruise);
        }
        // The index runs from 0 to 7 and is brought into the list by the remainder: 7 in a list of
        // three gives entry 1. A disabled or empty list is passed over, since a user could not set
        // it either.
        for (const auto& [choice, index] : picks) {
            w.WizardTabs->setCurrentIndex(choice->page);
            QComboBox* list = w.*(choice->list);
            if (list->isEnabled() && list->count() > 0) list->setCurrentIndex(index % list->count());
        }
        QTest::mouseClick(w.FinishButton, Qt::LeftButton);
    });
    m_session.run("NEWAIRPLANE");
}

// Half the time changes the drawing's units, otherwise inserts a boom with random dimensions.
void RandomSession::designDialog() {
    if (chance(0.5)) {
        const int unit = below(6);
        m_session.dialog([unit](QWidget& w) {
            auto* units = w.findChild<QComboBox*>("NewUnits");
            if (units) units->setCurrentIndex(unit);
            if (auto* ok = w.findChild<QPushButton*>("OK")) ok->click();
        });
        m_session.run("DRAWINGSCALE");
        return;
    }
    const double forward = std::uniform_real_distribution<double>(0.1, 0.5)(m_random);
    const double length = std::uniform_real_distribution<double>(1.0, 4.0)(m_random);
    m_session.dialog([forward, length](QWidget& w) {
        auto* boom = dynamic_cast<frmAddBoom*>(&w);
        if (!boom) return;
        boom->ForwardDiameter->setText(QString::number(forward));
        // Half the forward diameter, so the boom narrows towards its end: 0.3 in front gives 0.15
        // aft.
        boom->AftDiameter->setText(QString::number(forward / 2));
        boom->Length->setText(QString::number(length));
        boom->OK->click();
    });
    // Dialog scripts and prompt answers wait in separate queues, so it does not matter that the
    // script was queued before the place.
    pickPlace();
    m_session.run("INSERTBOOM");
}

// Inserts a lifting surface, or edits the component found in the selection. One answer drawn at
// the top decides for either dialog how it is left.
void RandomSession::componentDialog() {
    const int answer = below(3);   // OK after a change, Cancel, or the close box
    if (chance(0.3)) {
        const double span = std::uniform_real_distribution<double>(2.0, 12.0)(m_random);
        const int type = below(4);
        m_session.dialog([answer, span, type](QWidget& w) {
            auto* add = dynamic_cast<frmAddLiftingSurface*>(&w);
            // Returning without a click leaves the dialog to the session, which closes it by its
            // close box.
            if (!add || answer == 2) return;
            if (answer == 1) return add->Cancel->click();
            add->LSType->setCurrentIndex(type);
            add->LSSpan->setText(QString::number(span));
            add->OK->click();
        });
        if (answer == 0 && chance(0.8)) pickPlace();   // else Esc at the pick
        m_session.run("INSERTWING");
        return;
    }
    // The first component among a few selected entities, or none: the components window.
    for (int n = below(3); n > 0; --n) selectSomething();
    const double twist = std::uniform_real_distribution<double>(-4.0, 2.0)(m_random);
    m_session.dialog([answer, twist](QWidget& w) {
        if (answer == 2) return;
        if (answer == 0) {
            // The dialog that opens depends on the selected component, so each kind is tried. A
            // dialog of another kind gets its OK without a change. The span runs from 26 to 32, as
            // the twist lies between -4 and 2.
            if (auto* wing = dynamic_cast<LiftingSurfaceProps*>(&w)) wing->Twist->setText(QString::number(twist));
            if (auto* gear = dynamic_cast<LandingGearProps*>(&w)) gear->Retractable->toggle();
            if (auto* cs = dynamic_cast<ControlSurfaceProps*>(&w)) cs->Span->setText(QString::number(30.0 + twist));
        }
        if (auto* button = w.findChild<QPushButton*>(answer == 0 ? "OK" : "Cancel")) button->click();
    });
    m_session.run("EDITCOMPONENT");
}

// Exports the design as an aircraft or as parameters, or imports parameters.
void RandomSession::exchangeFiles() {
    // Two names alone are in use, so exports overwrite earlier ones and an import has a fair
    // chance of finding a file.
    const std::string file = (m_session.folder() / ("exchange " + std::to_string(below(2)))).string();
    const int which = below(3);
    // Without a design the exports ask nothing; a modified drawing would first ask to be saved.
    if (which < 2 && m_session.design()) m_session.chooseFile(file + (which == 0 ? ".acf" : ".txt"));
    if (which == 2) {
        if (m_session.document().isModified()) return;
        m_session.chooseFile(file + ".txt");   // perhaps never written
    }
    if (which == 2) return m_session.run("IMPORTPARAMS");
    // An export must leave the design as it was, so it runs under lookAt. The import above may
    // change the design and does not.
    lookAt([this, which] { m_session.run(which == 0 ? "EXPORTACF" : "EXPORTPARAMS"); });
}

void RandomSession::threeDView() {
    // A few of the 3-D window's tools, then its close box.
    static const char* const tools[] = {"miView3D_Top", "miView3D_Front", "miView3D_NW", "miView3D_Wire",
                                        "miView3D_Hide", "miView3D_ShadeExt", "miZoomIn", "miExtends",
                                        "miAnimate", "miStopAnimation", "miRoll"};
    std::vector<std::string> picked;
    // The loop runs down to 0 inclusive, which gives one to four tools. The same tool may be
    // triggered twice.
    for (int i = below(4); i >= 0; --i) picked.push_back(anyOf(std::vector<std::string>(std::begin(tools), std::end(tools))));
    m_session.dialog([picked](QWidget& w) {
        for (const std::string& key : picked)
            if (auto* tool = w.findChild<QAction*>(QString::fromStdString(key))) tool->trigger();
    });
    m_session.run("3D");
}

// Opens the explorer by one of its words, then closes it untouched, adds a layer, or sets the grid
// spacing. The spacing is 0.5 to 3.5, or now and then a text that is no number.
void RandomSession::explore() {
    const int action = below(3);
    const std::string spacing = chance(0.2) ? "x" : std::to_string(below(4)) + ".5";   // a typo now and then
    m_session.dialog([action, spacing](QWidget& w) {
        auto* explorer = dynamic_cast<FrmDrawingExplorer*>(&w);
        if (!explorer || action == 0) return;
        if (action == 1) {
            explorer->OpenNode("layers");
            // The root of the layers is made current first, because New acts on the node that is
            // current.
            explorer->TreeView->setCurrentItem(explorer->TreeView->findKey("R:LAYERS"));
            explorer->MenuNew_Click();
        } else {
            explorer->OpenNode("document");
            explorer->UpdateEntities("Grid Space X", spacing);
        }
    });
    m_session.run(anyOf(std::vector<std::string>{"SETTINGS", "LAYER", "EXPBLOCKS", "DDIM", "STYLE", "V"}));
}

// Looks at the trim report or the performance charts. step runs it under lookAt, so a lasting
// change to the design counts as a failure.
void RandomSession::analysisWindow() {
    if (chance(0.5)) {
        m_session.run("TRIMREPORT");
        return;
    }
    // Charts drawn or not, on a random tab, left by the close box.
    const bool update = chance(0.5);
    const int tab = below(9);
    m_session.dialog([update, tab](QWidget& w) {
        auto* charts = dynamic_cast<PerformanceCharts*>(&w);
        if (!charts) return;
        if (update) charts->UpdateCharts->click();
        charts->ChartSelector->setCurrentIndex(tab % charts->ChartSelector->count());
    });
    m_session.run("PERFORMANCECHARTS");
}

void RandomSession::realTimeView() {
    const std::string word = chance(0.5) ? "PAN" : "ZOOM";
    if (chance(0.5)) enterWord(m_session, word);
    else runThenEscape(m_session, word);
    // The key or word comes straight after PAN or ZOOM, so it meets the view in the state that
    // command left. Left, Up and Down have one chance in four each, and a typed command the last
    // quarter.
    switch (below(4)) {
    case 0: pressKey(m_session, Qt::Key_Left); break;
    case 1: pressKey(m_session, Qt::Key_Up); break;
    case 2: pressKey(m_session, Qt::Key_Down); break;
    default: enterWord(m_session, chance(0.5) ? "PANUP" : "ZOOMIN"); break;
    }
}

// Takes one user action and then offers the state as a new history start. The groups with their
// own generators are asked first, and the first one to hit ends the step.
void RandomSession::step() {
    // These chances apply one after the other: 8 percent go to view states, and design edits get 3
    // percent of the remaining 92, about 2.8. The order of the tests therefore belongs to the
    // weights.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_viewStates) < 0.08) {
        viewStateStep();
        noteHistoryStart();
        return;
    }
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_designEdits) < 0.03) {
        designEditStep();
        noteHistoryStart();
        return;
    }
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_programLayers) < 0.02) {
        programLayerEdit();
        noteHistoryStart();
        return;
    }
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_treeKeys) < 0.02) {
        componentsTreeKeys();
        noteHistoryStart();
        return;
    }
    if (chance(0.04)) {
        replaceEntities();
        noteHistoryStart();
        return;
    }
    // The limits below add up, so a weight is the distance from the limit before: UNDO takes 55 to
    // 69, fifteen in a hundred, and REDO 70 to 80, eleven. Moving one limit also changes the
    // weight of the entry after it.
    const int r = below(100);
    if (r < 20) drafting();
    else if (r < 32) modify();
    else if (r < 38) {
        if (chance(0.6)) selectSomething();
        else m_session.run(chance(0.5) ? "SELGRIPS" : "CANCEL");
    } else if (r < 45) m_session.run(anyOf(std::vector<std::string>{"TOPVIEW", "SIDEVIEW", "FRONTVIEW", "UPDATEVIEW"}));
    else if (r < 47)
        lookAt([this] {
            m_session.run(anyOf(std::vector<std::string>{"DESIGNCHECKREPORT", "DRAGREPORT", "GEOMETRYREPORT",
                                                         "DESIGNSUMMARY", "WEIGHTANDBALANCEREPORT", "CGLIMITSREPORT",
                                                         "WEIGHTCOMPARISONREPORT", "AEROREPORT"}));
        });
    else if (r < 49) componentDialog();
    else if (r < 52)
        m_session.run(anyOf(std::vector<std::string>{"ZOOMEXTENTS", "ZOOMIN", "ZOOMOUT", "PANLEFT", "PANUP", "REDRAW", "REGEN"}));
    else if (r < 55) realTimeView();
    else if (r < 70) m_session.run("UNDO");
    else if (r < 81) m_session.run("REDO");
    else if (r < 86) saveAs();
    else if (r < 89) newDrawing();
    else if (r < 91) open();
    else if (r < 92) designDialog();
    else if (r < 93) exchangeFiles();
    else if (r < 94) lookAt([this] { threeDView(); });
    else if (r < 96) lookAt([this] { analysisWindow(); });
    else if (r < 97) explore();
    else if (r < 98) selfTest();
    else newAirplane();
    noteHistoryStart();
}

// Presses one random key on a random node of the components tree. Apart from Return, the keys must
// leave the drawing unchanged, Delete and Backspace included.
void RandomSession::componentsTreeKeys() {
    // The cast is to a reference, so a form of another type throws instead of giving null.
    auto& form = dynamic_cast<frmComponents&>(*theApp->fComponentsForm);
    QTreeWidget& tree = *form.tree();
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) nodes.push_back(*it);
    if (nodes.empty()) return;
    QTreeWidgetItem* node = nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(m_treeKeys)];
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2,
                            Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Left,   Qt::Key_Right,     Qt::Key_End};
    const Qt::Key key = keys[std::uniform_int_distribution<std::size_t>(0, std::size(keys) - 1)(m_treeKeys)];
    const Snapshot before = m_session.snapshot();
    const std::string shown = QKeySequence(key).toString().toStdString();
    m_session.act("key " + shown + " on the tree's " + node->text(0).toStdString(), [&] {
        tree.setCurrentItem(node);
        tree.setFocus();
        QTest::keyClick(&tree, key);
    });
    // Return's dialog (closed by its close box) reads the design back from its drawing first,
    // which may settle an edit; any other key leaves the drawing as it was.
    if (key != Qt::Key_Return && !(m_session.snapshot() == before))
        m_session.fail("the key " + shown + " in the components tree changed the drawing: " +
                       m_session.snapshot().differenceFrom(before));
}

// Out of six, two go to layer states, two to clicks, and one each to the properties pane and
// printing. Every draw in these steps comes from m_viewStates.
void RandomSession::viewStateStep() {
    switch (std::uniform_int_distribution<int>(0, 5)(m_viewStates)) {
    case 0:
    case 1: layerState(); break;
    case 2:
    case 3: clickInView(); break;
    case 4: paneEdit(); break;
    default: printWithNoPrinter(); break;
    }
}

void RandomSession::layerState() {
    const std::vector<cad::Layer>& layers = m_session.document().layers().items();
    // The name is copied, because the command that follows may change the layer list the reference
    // leads to.
    const std::string layer = layers[std::uniform_int_distribution<std::size_t>(0, layers.size() - 1)(m_viewStates)].name;
    // 0 to 3 set Frozen or Locked, 4 renames, 5 uses the layer control instead of the explorer,
    // and 6 makes the layer active.
    const int action = std::uniform_int_distribution<int>(0, 6)(m_viewStates);
    if (action == 5) {
        // A group switched in the layer control, then its dialog closed.
        const int group = std::uniform_int_distribution<int>(0, 11)(m_viewStates);
        // A group number beyond the boxes the dialog has clicks nothing, and the dialog is closed
        // as it came up.
        m_session.dialog([group](QWidget& w) {
            if (const auto boxes = w.findChildren<QCheckBox*>(); group < boxes.size()) boxes[group]->click();
        });
        m_session.run("TOGGLELAYERS");
        return;
    }
    m_session.dialog([layer, action](QWidget& w) {
        auto* explorer = dynamic_cast<FrmDrawingExplorer*>(&w);
        if (!explorer) return;
        explorer->OpenNode("layers");
        QTreeWidgetItem* node = explorer->TreeView->findKey(QString::fromStdString("L:" + layer));
        if (!node) return;
        explorer->TreeView->setCurrentItem(node);
        explorer->TreeView_NodeClick(node);
        if (action == 6) {
            explorer->MenuSetAsActive_Click();
            return;
        }
        // The explorer answers through cancel: set to true before the edit, it refuses the rename,
        // and the second call must not follow. Otherwise a layer "WALL" is offered the name
        // "WALL-R".
        if (action == 4) {
            bool cancel = false;   // a design's layer refuses; another takes a new name
            explorer->TreeView_BeforeLabelEdit(cancel);
            if (cancel) return;
            bool cancelAfter = false;
            QString renamed = QString::fromStdString(layer + "-R");
            explorer->TreeView_AfterLabelEdit(cancelAfter, renamed);
            return;
        }
        // The action holds both choices: 0 is Frozen True, 1 Frozen False, 2 Locked True and 3
        // Locked False.
        explorer->UpdateEntities(action < 2 ? "Frozen" : "Locked", action % 2 == 0 ? "True" : "False");
    });
    m_session.run("LAYER");
    // With another layer active, new lines may land on a layer of the design; drawing one through
    // the views puts that to the test.
    if (action == 6 && m_session.design()) drawALineThroughTheViews(m_session);
}

// Selects a random entity and writes one value into its properties pane. The row is not matched to
// the entity's kind, so a value may meet an entity it does not suit.
void RandomSession::paneEdit() {
    cad::Document& doc = m_session.document();
    const int count = doc.modelSpace().count();
    if (count == 0) return;
    // Hides the member of the same name on purpose of the draw: inside this function below takes
    // its numbers from m_viewStates, not from m_random. n must be at least 1.
    const auto below = [this](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_viewStates); };
    cad::Entity* e = doc.modelSpace().entityAt(static_cast<int>(below(static_cast<std::size_t>(count))));
    m_session.act("select an entity for the pane", [&] { Actions::selectEntity(e); });
    const UserMessages& m = Msg();
    const std::pair<std::string, std::string> rows[] = {
        {m.messageLayer, "0"},           {m.messageLayer, "FRONT-CABIN"}, {m.messageLayer, "TOP-FUSELAGE-MIRROR"},
        {m.messageExtrusion, "0.6,0"},   {m.messageThickness, "2"},       {m.messagePenColor, "1"},
        {m.messageVisible, "Invisible"}, {m.messageSplineFlag, "Cubic Spline"},
    };
    const auto& [row, text] = rows[below(std::size(rows))];
    editInPane(m_session, row, text);
    m_session.run("CANCEL");
}

// Clicks at a grip or at a random place and checks that the click does not select an entity the
// view does not show.
void RandomSession::clickInView() {
    if (std::uniform_int_distribution<int>(0, 2)(m_viewStates) == 0)
        m_session.run(std::vector<std::string>{"TOPVIEW", "SIDEVIEW", "FRONTVIEW"}[std::uniform_int_distribution<int>(0, 2)(m_viewStates)]);
    cad::Document& doc = m_session.document();
    // Half of the clicks on a grip of any entity, shown or not: there one that is not shown lies.
    const int count = doc.modelSpace().count();
    std::vector<cad::Point> grips;
    if (count > 0 && std::uniform_int_distribution<int>(0, 1)(m_viewStates) == 0)
        grips = cad::gripPoints(*doc.modelSpace().entityAt(std::uniform_int_distribution<int>(0, count - 1)(m_viewStates)));
    const cad::Point at = grips.empty() ? somewhereInView(m_viewStates) : grips.front();
    const QPoint pixel = m_session.view().toPixel(at).toPoint();
    if (!m_session.view().viewport()->rect().contains(pixel)) return;
    // The selection is noted before the click. An entity selected earlier may have been hidden
    // since, so the check below looks at newly added ones alone.
    cad::SelectionSet& set = doc.selectionSet("Grip_SET");
    const std::vector<cad::Entity*> before = set.entities();
    // A click on nothing starts a selection window: its other corner is clicked too.
    m_session.click(somewhereInView(m_viewStates));
    m_session.act("click at " + number(at.x) + "," + number(at.y),
                  [&] { QTest::mouseClick(m_session.view().viewport(), Qt::LeftButton, {}, pixel); });
    for (const cad::Entity* e : set.entities())
        if (!cad::shows(doc, *e) && std::find(before.begin(), before.end(), e) == before.end())
            m_session.fail("a click took " + e->handle().text() + " on " + e->layer() + ", which the view does not show");
}

void RandomSession::printWithNoPrinter() {
    // Queued before the way is chosen, so it serves whichever of the two commands runs.
    m_session.answerBox(ui::Answer::No);
    if (std::uniform_int_distribution<int>(0, 1)(m_viewStates) == 0) {
        m_session.run("QPRINT");
        return;
    }
    m_session.dialog([](QWidget& w) {
        if (QAction* print = w.findChild<QAction*>("Print")) print->trigger();
    });
    m_session.run("PPREVIEW");
}

// Runs something that shows the design without meaning to change it, and checks that claim. It
// must not mark an unmodified drawing modified and, when there are steps to redo, must keep both
// the drawing and those steps.
void RandomSession::lookAt(const std::function<void()>& look) {
    const bool wasModified = m_session.document().isModified();
    const bool couldRedo = m_session.document().canRedo();
    const Snapshot before = m_session.snapshot();
    look();
    if (!wasModified && m_session.document().isModified()) m_session.fail("a look at the design marked it modified");
    // With nothing to redo, the check ends at the modified mark; the snapshots are not compared.
    if (!couldRedo) return;
    // After UNDO the views hold what the design drew: a look loses nothing and keeps the redo steps.
    if (const Snapshot after = m_session.snapshot(); after != before)
        m_session.fail("a look at the design after UNDO changed it: " + after.differenceFrom(before));
    if (!m_session.document().canRedo()) m_session.fail("a look at the design threw away the redo steps");
    // REDO goes first, as a step to redo is known to exist. UNDO then has to lead back to the
    // snapshot taken before the look.
    m_session.run("REDO");
    m_session.run("UNDO");
    if (const Snapshot back = m_session.snapshot(); back != before)
        m_session.fail("REDO and UNDO after a look do not come back to where it was: " + back.differenceFrom(before));
}

// While a step can be undone or redone, the history still reaches back to the earlier start, and
// m_start must keep that state. Replacing it midway would give a later walk the wrong state to
// arrive at.
void RandomSession::noteHistoryStart() {
    const cad::Document& doc = m_session.document();
    if (!doc.canUndo() && !doc.canRedo()) m_start = m_session.snapshot();
}

// Checks the history first and then the file: what is saved and opened again must equal what
// memory held. Without a design it stops after the history.
void RandomSession::checkpoint() {
    walkHistory();
    if (!m_session.design()) return;
    // A design never saved is saved under a file of the checkpoints' own, which the random
    // steps do not open: the round trip holds at every checkpoint.
    std::string file = m_session.document().fileName();
    // Counted before the save, so that a message is quoted in the failure only if it came up
    // during this save.
    const std::size_t boxes = m_session.boxes().size();
    if (file.empty()) {
        file = (m_session.folder() / "checkpoint.dxf").string();
        m_session.chooseFile(file).run("SAVEAS");
    } else {
        m_session.run("SAVE");
    }
    // A successful save clears the modified mark, so a mark still set means the save did not go
    // through.
    if (m_session.document().isModified()) {
        const std::string said = m_session.boxes().size() > boxes ? m_session.boxes().back().text : std::string();
        m_session.fail("the checkpoint's save was refused: " + (said.empty() ? std::string("without a word") : said));
    }
    // Taken after the save and not before, so that anything the save itself settles counts for
    // both sides of the comparison.
    const Snapshot saved = m_session.snapshot();
    // The snapshot knows entities by handle and kind alone; this map adds their full values, found
    // again by handle after the file is opened.
    std::map<std::string, cad::EntityValue> held;   // what the pane and every other step set
    m_session.document().modelSpace().forEach(
        [&](const cad::Entity& e) { held.emplace(e.handleText(), testing_support::heldEntityValue(e)); });
    // No answer for a save question is queued, since the drawing was just found unmodified.
    m_session.chooseFile(file).run("OPEN");
    if (const Snapshot opened = m_session.snapshot(); opened != saved)
        m_session.fail("the design saved and opened again differs: " + opened.differenceFrom(saved));
    m_session.document().modelSpace().forEach([&](const cad::Entity& e) {
        // An entity without an earlier value is passed over here; a handle added or lost already
        // shows in the snapshots compared above.
        const auto was = held.find(e.handleText());
        if (was != held.end() && !(testing_support::heldEntityValue(e) == was->second))
            m_session.fail("the " + std::string(e.typeName()) + " " + e.handleText() + " on " + e.layer() +
                           " opened again otherwise than memory held it");
    });
    // If the opened drawing has no history, later walks start from it.
    noteHistoryStart();
}

}  // namespace session
