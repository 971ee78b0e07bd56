#pragma once
// The recovery copies written and not yet answered, kept in the settings store: a copy
// is written as the program ends, so only the next start or opening of its design can
// tell the designer of it. Each entry names the copy, the design file it stands for and
// that file's modification time when the copy was written: a design saved since then
// makes the copy an older state, no longer offered.

#include <string>
#include <vector>

struct RecoveryCopy {
    std::string copy;
    std::string design;   ///< "" for a design never saved
};

/// Notes a copy just written of the design in designFile.
void rememberRecoveryCopy(const std::string& copy, const std::string& designFile);

/// The remembered copies still to offer, newest first: designFile empty, all of them, else
/// those of that design file. Entries of copies that are gone or outdated are dropped.
std::vector<RecoveryCopy> rememberedRecoveryCopies(const std::string& designFile = {});

/// The copy is answered (opened, declined or outdated): it is no longer offered. The file stays.
void forgetRecoveryCopy(const std::string& copy);
