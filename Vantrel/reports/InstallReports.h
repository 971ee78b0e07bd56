#pragma once

/// Gives the design document its reports: each generator in its entry of
/// drawingExtensions(), where the document's runners and the command words find it.
void installReports();
