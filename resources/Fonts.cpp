#include "resources/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtDebug>
#include <optional>

namespace {

// Must match the family name scripts/make-font-subset.py writes into the fonts.
const QString embeddedFamily = QStringLiteral("Pokoris Sans JP");

const char* const embeddedFaces[] = {":/fonts/PokorisSansJP-Regular.otf",
                                     ":/fonts/PokorisSansJP-Bold.otf"};

} // namespace

bool loadEmbeddedFonts() {
    // Registering a face twice would list it twice, so a result, good or bad, is kept.
    static std::optional<bool> result;
    if (result.has_value()) {
        return *result;
    }
    if (qGuiApp == nullptr) {
        qWarning("loadEmbeddedFonts: construct the QGuiApplication first");
        return false;
    }
    result = true;
    for (const char* face : embeddedFaces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        if (!QFontDatabase::applicationFontFamilies(id).contains(embeddedFamily)) {
            qWarning() << "loadEmbeddedFonts: cannot register" << face;
            result = false;
        }
    }
    return *result;
}

QString uiFontFamily() {
    return embeddedFamily;
}

QFont interfaceFont(const QFont& desktop) {
    QFont font(embeddedFamily);
    // A desktop gives its size in points or, more rarely, in pixels.
    if (desktop.pointSizeF() > 0)
        font.setPointSizeF(desktop.pointSizeF());
    else if (desktop.pixelSize() > 0)
        font.setPixelSize(desktop.pixelSize());
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

bool useInterfaceFont(const QFont& desktop) {
    if (!loadEmbeddedFonts())
        return false;
    // QApplication's, not QGuiApplication's: it also drops the fonts a desktop gives single
    // kinds of widget (KDE's for menus and tool buttons), which would otherwise keep theirs.
    QApplication::setFont(interfaceFont(desktop));
    return true;
}
