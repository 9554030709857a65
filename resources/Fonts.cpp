#include "resources/Fonts.h"

#include "resources/Resources.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QtDebug>

namespace {

// Must match the family name scripts/make-font-subset.py writes into the fonts.
const QString embeddedFamily = QStringLiteral("Pokoris Sans JP");

const char* const embeddedFaces[] = {":/fonts/PokorisSansJP-Regular.otf",
                                     ":/fonts/PokorisSansJP-Bold.otf"};

} // namespace

bool loadEmbeddedFonts() {
    static bool loaded = false;
    if (loaded) {
        return true;
    }
    if (qGuiApp == nullptr) {
        qWarning("loadEmbeddedFonts: construct the QGuiApplication first");
        return false;
    }
    initResources();
    bool allRegistered = true;
    for (const char* face : embeddedFaces) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || !families.contains(embeddedFamily)) {
            qWarning() << "loadEmbeddedFonts: cannot register" << face;
            allRegistered = false;
        }
    }
    loaded = allRegistered;
    return allRegistered;
}

QString uiFontFamily() {
    return embeddedFamily;
}
