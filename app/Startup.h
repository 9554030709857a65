#pragma once

#include <functional>

class TForm1;
class TForm2;

// Starts the game in the application just made and runs it until the main window closes: the
// interface font, the icon and the desktop entry first, then the main window shown, with the
// about window waiting hidden until asked for. `started`, if given, gets both windows just before
// the event loop begins. Gives the event loop's exit code.
int runGame(const std::function<void(TForm1&, TForm2&)>& started = {});
