#pragma once

/// Gives "PERFORMANCECHARTS" its action: the performance charts window for the current design.
void installPerformanceChartsCommand();
