#pragma once
// A seeded random session: steps drawn from the words that run without a dialog or with
// scripted answers (drafting, modify, views, zoom, selection, UNDO, REDO, SAVE, NEW, OPEN and
// the recovery copy it offers after an end by SIGTERM, layer states, clicks in every view,
// prints with no printer,
// NEWAIRPLANE with random requirements, the component dialogs (a new component's place now and
// then left for a word from the menu), reports, the analysis, 3-D and explorer windows,
// the X-Plane and parameter exchanges), each checked by the session, and checkpoints that
// walk the undo history to its start and back and save and reopen the drawing. The same
// seed gives the same steps.

#include "ProgramSession.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace session {

class RandomSession {
public:
    explicit RandomSession(std::uint64_t seed);

    /// Runs count steps, with a checkpoint every checkpointEvery of them (0: none); throws
    /// SessionFailure naming the seed.
    void run(int count, int checkpointEvery);
    /// One step drawn at random.
    void step();
    /// Undo to the start and redo to the end; a saved design saved and opened again.
    void checkpoint();
    /// Undo to the start and redo to the end only.
    void walkHistory() { m_session.walkHistory(m_start); }

    ProgramSession& program() { return m_session; }

private:
    int below(int n);
    bool chance(double p);
    template <class T> const T& anyOf(const std::vector<T>& items) { return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))]; }
    cad::Point somewhereInView();
    cad::Point somewhereInView(std::mt19937_64& random);
    void typePoint();
    /// A new component's place: typePoint's, now and then after a word clicked in the menu while
    /// the place is asked (a view, UNDO, REDO, NEW), as a designer changes their mind.
    void pickPlace();
    /// A random entity of the model space selected, as a click on it would.
    void selectSomething();
    void drafting();
    void modify();
    void saveAs();
    void newDrawing();
    void open();
    void newAirplane();
    /// A design step through its dialog: the drawing rescaled, or a boom added.
    void designDialog();
    /// INSERTWING, or EDITCOMPONENT on what a few random selections give: OK after a change,
    /// Cancel or the close box.
    void componentDialog();
    /// EXPORTACF, EXPORTPARAMS or IMPORTPARAMS with a file of the session's.
    void exchangeFiles();
    void threeDView();
    /// The drawing explorer on one of its words, with a new layer, a setting typed, or nothing.
    void explore();
    /// The trim report or the performance charts window, opened and closed.
    void analysisWindow();
    /// A real-time pan or zoom ended by Escape, then a key or word that moves the view.
    void realTimeView();
    /// RUNUNITTESTS or RUNREGRESSIONTESTS, after the save question.
    void selfTest();
    /// EXPLODE, BREAK, TRIM, EXTEND or BLOCK, mostly on an entity of a component's drawing,
    /// then a view switch and UNDO or REDO: a component's entity is refused and stays.
    void replaceEntities();
    void answerSaveQuestion();
    /// One of the steps below, drawn with m_viewStates, so that the steps above draw as they
    /// did before these joined them.
    void viewStateStep();
    /// A layer frozen, thawed, locked or unlocked in the explorer, a rename tried there, a layer
    /// made current there with a line drawn on it after, or a layer group switched in the layer
    /// control.
    void layerState();
    /// A row of the properties pane (a layer, an extrusion, a spline, a colour, ...) given a value
    /// for an entity selected at random, a component's or not.
    void paneEdit();
    /// A click in a view, maybe after a change of view: it takes nothing the view does not show.
    void clickInView();
    /// QPRINT, or the preview's Print, with no printer set up: the box is declined.
    void printWithNoPrinter();
    /// Runs a step that only looks at the design (a report, the 3-D view, an analysis
    /// window, an export): a drawing unmodified before it stays unmodified, and one with
    /// steps to redo stays as it was, with REDO and UNDO still going there and back.
    void lookAt(const std::function<void()>& look);
    void noteHistoryStart();
    /// One of the edits below, drawn with m_designEdits, so that the steps above draw as they did
    /// before these joined them.
    void designEditStep();
    /// DELETEVERTEX, INSERTVERTEX or FILLET on an outline of a component, then a view switch and
    /// UNDO or REDO: taken, or refused with a word, never drawn anew as it was without one.
    void editVertices();
    /// NEWAIRPLANE with requirements the sizing cannot meet: the wizard stays, the design with it.
    void failingWizard();
    /// A way of the user's onto a layer the design draws anew (ProgramLayerEdits), drawn with
    /// m_programLayers: what it put there outlives every view, UNDO, REDO and a save reopened.
    void programLayerEdit();
    /// A key in the components tree on a node drawn with m_treeKeys: Return edits the node (its
    /// dialog closed by its close box), and no other key runs a word or changes the drawing.
    void componentsTreeKeys();

    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    std::mt19937_64 m_viewStates;   // layer states, clicks and prints
    std::mt19937_64 m_leftPicks;    // the words that leave a pick
    std::mt19937_64 m_designEdits;  // vertex edits and the wizard's failing requirements
    std::mt19937_64 m_programLayers;   // the user's entities onto the layers the design draws
    std::mt19937_64 m_keys;            // a word given by its key instead
    std::mt19937_64 m_treeKeys;        // keys in the components tree
    ProgramSession m_session;
    std::vector<std::filesystem::path> m_saved;   // the files this session saved
    Snapshot m_start;                             // the drawing where its undo history starts
};

/// The seeds of a run: VANTREL_SESSION_SEEDS ("1,2,3") when set, else fallback.
std::vector<std::uint64_t> sessionSeeds(const std::vector<std::uint64_t>& fallback);
/// Steps a seed runs: VANTREL_SESSION_STEPS when set, else fallback.
int sessionSteps(int fallback);

}  // namespace session
