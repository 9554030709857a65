#pragma once

#include <QString>

// The Japanese UI font compiled into the game, so the interface looks the same whether or not
// the machine has CJK fonts.

// Registers the embedded Regular and Bold faces with QFontDatabase. Needs a QGuiApplication;
// call it after constructing the application and before creating windows. Later calls do
// nothing once the fonts are registered. Returns false if a face could not be registered.
bool loadEmbeddedFonts();

// The family to name in style sheets and QFont, e.g. font-family: "<uiFontFamily()>".
QString uiFontFamily();
