#pragma once
// What one trial reading of a design from its drawing found as a view was read back: shared by
// the check of each step and the settling of a design coming in.

#include "document/DesignCheck.h"
#include "document/XData.h"
#include "document/drawing.h"

#include <memory>
#include <optional>
#include <string>

struct drawing::ReadBackTrial {
    bool read = false;                      ///< the reading and the read-back went through
    std::optional<DesignFault> invalid;     ///< what no valid design holds
    std::optional<DesignFault> exchanged;   ///< AsStored: two roles' handles exchanged
    std::optional<DesignFault> changed;     ///< AsStored: a geometry other than the stored one
    std::optional<DesignFault> erased;      ///< part of a component's drawing not drawn again
    std::shared_ptr<const XData> readBack;  ///< the design the views read back as, once read
    std::optional<std::string> unread;      ///< why a component's drawing did not read as the design
};
