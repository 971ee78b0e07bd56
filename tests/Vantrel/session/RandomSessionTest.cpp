// The seeded random session, several seeds a run. A failure prints its seed and steps; any
// seed runs again by hand with VANTREL_SESSION_SEEDS=<seed> (and VANTREL_SESSION_STEPS);
// VANTREL_SESSION_WALK_FROM=<step> walks the undo history after every step from that one.

#include "RandomSession.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Seeds that once failed stay here, each with what it found.
const std::vector<std::uint64_t> kSeeds = {
    1, 3,
    2,    // a report's read-back was no undo group: undoing to the start rebuilt the design twice;
          // EXPORTPARAMS right after an UNDO wrote the parameter block as a step of its own
    7,    // a vertical tail rotated to no thickness: the save's cg indicator divided by zero and ended the program
    32,   // a recovered design's repairs were an undo step before its opening
    37,   // a seat mirrored with its source deleted was rebuilt unrecorded by the next redo
    201,  // the performance charts opened on a design that could not be weighed ended the program
    1000, // an edit of the gear in a view not shown, read back only later, left a track of -0.84 m:
          // the checkpoint's save was refused, and every UNDO after it refused to read the design
    9028, // DELETE took an imported wing's side block alone (a click in the top view): the import's
          // read-back trial was left in the drawing, naming entities the wing did not hold; the UNDO
          // after drew the wing anew outside the history (ReplacedEntitiesSessions has the steps)
    9417, // a boom reaching full radius 1e-8 m inside its nose read back as wide as its nose or its
          // tail as the drawing rounded it: a view switch on a saved design left a save refused
    9450, // a grip dragged the fuselage's upper side outline below its lower one and was accepted;
          // the history's reread then drew a frame upside down, and the checkpoint's save was refused
};

// Seeds whose fault showed only late in a long session, each run to the step that found it.
const struct {
    std::uint64_t seed;
    int steps;
} kLongSessions[] = {
    {300, 2750},   // a reading that drew a lost view again left the parameters naming the lost one:
                   // the redo of IMPORTPARAMS drew it once more, outside the history
    {321, 1964},   // EXPORTACF of a design that could not be weighed (its fin, read back from an edited side
                   // view, had no chord and next to no span) ended the program
    {326, 2106},   // so did the lifting-surface dialog of such a design, showing the fin's weight
    {343, 1212},   // the performance charts' sweep of a design with a surface of no aspect ratio ended the program
    {504, 2348},   // EXPORTACF of a wing copied onto its biplane partner (a gap of rounding size, so a lift
                   // of no number and no centre-of-gravity limits) ended the program; at step 1750 the
                   // save of a new mid-set flying wing reopened a few ulps high: 8 kg heavier, settled anew
    {2011, 2950},  // a symmetric tail inserted with its root picked beside the centre line read back, at
                   // the next view switch, with a root chord of 4e-6 m: the checkpoint's save was refused
    {13062, 350},  // an arc given a tilted extrusion in its properties saved as an ellipse in its tilted
                   // plane: the checkpoint's save opened again with an ellipse where the arc was
};

}  // namespace

TEST(RandomSession, EveryStepHoldsAndTheHistoryWalksBackAndForth) {
    for (const std::uint64_t seed : session::sessionSeeds(kSeeds)) {
        try {
            session::RandomSession s(seed);
            s.run(session::sessionSteps(1000), 50);
        } catch (const session::SessionFailure& f) {
            ADD_FAILURE() << f.what();
        }
    }
}

TEST(RandomSession, LongSessionsThatOnceFailed) {
    if (std::getenv("VANTREL_SESSION_SEEDS")) GTEST_SKIP() << "seeds chosen by hand run in the test above";
    for (const auto& c : kLongSessions) {
        try {
            session::RandomSession(c.seed).run(c.steps, 50);
        } catch (const session::SessionFailure& f) {
            ADD_FAILURE() << f.what();
        }
    }
}
