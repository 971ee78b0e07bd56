#pragma once
// The 16 x 16 pictures of the tools, one SVG per tool name, compiled in.

#include <QIcon>

/// The picture of the tool; a null icon for a tool that has none.
QIcon toolIcon(const char* toolName);
