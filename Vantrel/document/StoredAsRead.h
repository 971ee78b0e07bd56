#pragma once
// A design stores itself over the parameter block it was read from: where the design still holds
// what it read an entry as, the entry keeps its text (an empty unit the design read as the user's
// stays empty). A view switch that changes nothing writes nothing, nor a read-back that only
// rounds. What the design holds otherwise is written as it holds it, to the last digit: an undo
// reads back the block, and gets it.

#include "document/XData.h"

#include <cstdint>

struct StoredAsRead {
    XData stored;   ///< what to store
    XData readAs;   ///< what the design reads it as: the form it held when the block was read or written
};

/// What a design that holds form read block as, entry by entry: form's entry where the block's text
/// reads as it (the same text, or a number of the same value); where it reads otherwise (an empty
/// unit read as the user's), only for a reading that repaired nothing, whose changes are the
/// text's own. An entry a repair changed is missing: the next store writes it.
XData readAsOf(const XData& block, const XData& form, std::int32_t version, bool repairedNothing);

/// form, with readAs's entry in place of each number that differs from it only by the drawing's
/// round-off (ReadBackRoundOff::sameAsDrawn): a read-back of a drawing the design drew, or read, moves
/// no number it holds, and the block and an undo's reading of it keep what the design held.
XData numbersAsRead(XData form, const XData& readAs, std::int32_t version);

/// form, with the block's entry in place of each whose value is still the one readAs holds;
/// readAs then holds the design's value of each entry the block changes and its own of each kept.
StoredAsRead keepStoredWhereRead(const XData& form, const XData& block, const XData& readAs);
