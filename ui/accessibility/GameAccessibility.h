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
// as the window reports it: the moved tile's name and the state of play after a move; the missing
// piece's name, the state of play and an alert once solved; every tile's name and the state of
// play on a new board; "動かせません" for a move asked for in vain, and the combo
// box's new value when it changes under the focus, through an Announcer. A screen reader reads
// out only the focused object, so while one listens a move or a refusal takes the focus to the
// board. The combo box's value is its description as well.
void MakeGameAccessible(TForm1& form);
