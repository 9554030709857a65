#pragma once

#include <QString>

// The Japanese UI font compiled into the game, so the interface looks the same whether or not
// the machine has CJK fonts.

// Registers the embedded Regular and Bold faces with QFontDatabase. Needs a QGuiApplication;
// call it after constructing the application and before creating windows. Only the first call
// with an application registers anything; later ones return its result. Returns false if a
// face could not be registered (the game then falls back to the system's fonts).
bool loadEmbeddedFonts();

// The family to name in style sheets and QFont, e.g. font-family: "<uiFontFamily()>".
QString uiFontFamily();
