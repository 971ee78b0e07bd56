#pragma once

/// Gives the report command words their actions: each runs its report on the
/// current design through the document; without a design it does nothing.
void installReportCommands();
