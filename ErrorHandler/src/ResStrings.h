#pragma once
// Windows take their texts from the string table: a widget whose "Tag"
// property holds a text's number shows that text as its caption (a window as
// its title), and a tool tip that is a number is replaced by its text.

class QWidget;

namespace faultwell {

/// The property that holds a text's number.
inline constexpr const char* kTextNumberProperty = "Tag";

/// Applies the texts to the window and every widget inside it, in creation
/// order. A widget without a caption, or a number without text, ends the walk
/// through the own-error block; tool tips that fail are left as they are.
void LoadResStrings(QWidget& window);

}  // namespace faultwell
