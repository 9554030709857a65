#pragma once

#include "resources/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

// What ctest promises a test that measures text about the machine's fonts, through the
// fontconfig file it runs it with (tests/fonts) and TEST_SYSTEM_CJK_FONT: "absent", no CJK
// font; "present", a CJK font that the desktop's own font resolves to. Gives what is wrong, or
// nothing when the promise holds or none was made: a test that was to see a CJK font and saw
// none would prove nothing.
inline QString systemFontsMismatch() {
    const QByteArray promise = qgetenv("TEST_SYSTEM_CJK_FONT");
    if (promise.isEmpty())
        return {};
    QStringList cjk;
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        if (family != uiFontFamily())
            cjk << family;
    }
    const QString desktop = QFontInfo(QFont(QStringLiteral("Sans Serif"))).family();
    if (promise == "absent" && !cjk.isEmpty())
        return QStringLiteral("CJK fonts were to be hidden: ") + cjk.join(QStringLiteral(", "));
    if (promise == "present" && cjk.isEmpty())
        return QStringLiteral("no CJK font installed (apt-get install fonts-noto-cjk)");
    if (promise == "present" && !cjk.contains(desktop))
        return QStringLiteral("the desktop's font is %1, not one of the CJK fonts %2")
            .arg(desktop, cjk.join(QStringLiteral(", ")));
    return {};
}
