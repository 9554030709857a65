#include "widgets/style/StyleBook.h"

#include <QFile>

StyleBook::StyleBook(QObject* parent)
    : QObject(parent) {}

void StyleBook::LoadVariants(const QString& base) {
    static const char* const suffixes[] = {"default", "osx", "ios", "android"};
    for (int i = 0; i < 4; ++i) {
        QFile file(base + QLatin1Char('-') + QLatin1String(suffixes[i]) + QLatin1String(".qss"));
        if (file.open(QIODevice::ReadOnly))
            sheets_[i] = QString::fromUtf8(file.readAll());
    }
}

void StyleBook::SetStyleSheet(Variant variant, const QString& sheet) {
    sheets_[static_cast<int>(variant)] = sheet;
}

QString StyleBook::StyleSheet(Variant variant) const {
    const QString& sheet = sheets_[static_cast<int>(variant)];
    return sheet.isEmpty() ? sheets_[0] : sheet;
}

StyleBook::Variant StyleBook::PlatformVariant() {
#if defined(Q_OS_IOS)
    return Variant::IOS;
#elif defined(Q_OS_MACOS)
    return Variant::OSX;
#elif defined(Q_OS_ANDROID)
    return Variant::Android;
#else
    return Variant::Default;
#endif
}
