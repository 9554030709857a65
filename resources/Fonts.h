#pragma once

#include <QFont>
#include <QFontDatabase>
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

// The interface font for a desktop whose own font is `desktop`: the embedded family at the
// desktop's size, so that a player who sets larger text gets it here too where the style sheet
// does not fix a size. Its glyphs are hinted vertically only on every machine: fontconfig's
// hinting setting differs between desktops, and full hinting rounds every advance to a whole
// pixel, which made the switch's row text 151 pixels wide instead of 150.45.
QFont interfaceFont(const QFont& desktop);

// Registers the embedded faces and makes interfaceFont(desktop) the application font; by
// default for the desktop's own font, whatever the application font has been set to since.
// Call it after constructing the QApplication and before creating windows. Returns false, and
// leaves the application font as it was, if the faces could not be registered.
bool useInterfaceFont(const QFont& desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont));
