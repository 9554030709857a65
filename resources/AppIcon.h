#pragma once

#include <QIcon>

// The game's icon for windows and the task bar: the scalable drawing for every size, except
// that 16 device pixels get the drawing made for 16 pixels, where the large one turns to mush.
QIcon applicationIcon();

// The game's application ID, e.g. for QGuiApplication::setDesktopFileName(): the name under
// which its desktop entry, metainfo and icons are installed.
QString applicationId();

// The game's version, from the release record at the top of the top-level CMakeLists.txt, e.g. for
// QCoreApplication::setApplicationVersion().
QString applicationVersion();
