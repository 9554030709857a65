#pragma once

class TForm1;

// What makes the game speak to a screen reader, kept out of the window: the window plays the game
// and says what happened through its signals; this side reads the board through a narrow view
// (BoardView.h) and tells a listening screen reader. The start-up and the test kit call both
// functions; nothing at all is sent while no screen reader listens.

// Makes Qt build the game's own interfaces: the board and its tiles, the windows as frames, the
// pages as named panels, the tool bars as tool bars. Qt keeps the interface it
// builds for a widget the first time anything asks for one, so this runs before the game's
// widgets exist; it installs the factory once, however often it is called.
void InstallGameAccessibility();

// Hands the board's view of `form` to its board and tiles, and tells a screen reader what changed
// as the window reports it. A screen reader reads out the object it is on as the focus comes to
// it, from copies of its texts it keeps: whatever takes the focus is first told that its name and
// description changed, and news of the object the reader stays on go through an Announcer
// (Qt 6.4's bridge passes a change of that object in a way Orca 43 cannot read). So after a move
// the moved tile says its new cell and the gap, as it takes the focus or aloud when it kept it;
// once solved, the win; "動かせません" for a move asked for in vain; the combo box's new value
// when it changes under the reader. While one listens, a move or a refusal takes the focus to the
// board. The combo box's value is its description as well.
void MakeGameAccessible(TForm1& form);
