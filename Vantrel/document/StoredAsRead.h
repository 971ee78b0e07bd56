#pragma once
// A design stores itself over the parameter block it was read from: where the block still reads
// as the design holds it, its text stays. A view switch that changes nothing writes nothing, and a
// number a read-back moved by its round-off keeps the text it was stored with.

#include "document/XData.h"

#include <cstdint>

struct StoredAsRead {
    XData stored;   ///< what to store
    XData readAs;   ///< what the design read it as: the form it held when the block was read or written
};

/// form, with the block's entry in place of each whose value is still what readAs holds (a
/// number within a read-back's round-off of it); readAs then holds the design's value of each
/// entry the block changes and its own value of each it keeps.
StoredAsRead keepStoredWhereRead(const XData& form, const XData& block, const XData& readAs, std::int32_t version);
