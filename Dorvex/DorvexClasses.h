#pragma once
// The creatable classes of Dorvex and the identifiers clients create them by.
// Class identifiers are fixed once and never changed.

#include "com/ServerRegistration.h"

namespace dorvex {

/// The library identifier that every class's "TypeLib" key names.
inline constexpr const char* kLibraryId = "{F890ACC1-5E60-11D5-9250-00A0CCE311E1}";

inline const com::ClassRegistration kACFFile_v5Class{"{F890ACCE-5E60-11D5-9250-00A0CCE311E1}", "Dorvex.ACFFile_v5.1",
                                                     "Dorvex.ACFFile_v5", "ACFFile_v5 Class"};
inline const com::ClassRegistration kACFFile_v6Class{"{0D52BCE3-BE68-11D5-AC4C-00A0CCE311E1}", "Dorvex.ACFFile_v6.1",
                                                     "Dorvex.ACFFile_v6", "ACFFile_v6 Class"};
inline const com::ClassRegistration kACFReaderClass{"{38F25082-C170-11D5-AC4C-00A0CCE311E1}", "Dorvex.ACFReader.1",
                                                    "Dorvex.ACFReader", "ACFReader Class"};
inline const com::ClassRegistration kACFFile_v7Class{"{A46BBC72-07FF-4445-818D-7184984B9C03}", "Dorvex.ACFFile_v7.1",
                                                     "Dorvex.ACFFile_v7", "ACFFile_v7 Class"};

}  // namespace dorvex
