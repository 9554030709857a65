/*
 * Caches one sheet per variant in a mutable array of optionals that own fills lazily from
 * "<base>-<suffix>.qss". SetVariantFiles clears that cache, and SetStyleSheet writes a slot
 * directly.
 */
#include "widgets/style/StyleBook.h"

#include <QFile>

StyleBook::StyleBook(QObject* parent)
    : QObject(parent) {}

void StyleBook::SetVariantFiles(const QString& base) {
    base_ = base;
    // Also drops sheets given through SetStyleSheet, so each slot is read again from the new base.
    for (std::optional<QString>& sheet : sheets_)
        sheet.reset();
}

void StyleBook::SetStyleSheet(Variant variant, const QString& sheet) {
    sheets_[static_cast<int>(variant)] = sheet;
}

QString StyleBook::StyleSheet(Variant variant) const {
    const QString& sheet = own(variant);
    return sheet.isEmpty() ? own(Variant::Default) : sheet;
}

const QString& StyleBook::own(Variant variant) const {
    std::optional<QString>& sheet = sheets_[static_cast<int>(variant)];
    if (!sheet) {
        // The order must match the Variant enum, which indexes this array.
        static const char* const suffixes[] = {"default", "osx", "ios", "android"};
        QFile file(base_ + QLatin1Char('-') + QLatin1String(suffixes[static_cast<int>(variant)]) +
                   QLatin1String(".qss"));
        // A failed read, or an empty base, caches an empty string, so the file is not tried again
        // and StyleSheet falls back to Default.
        sheet = !base_.isEmpty() && file.open(QIODevice::ReadOnly)
                    ? QString::fromUtf8(file.readAll())
                    : QString();
    }
    return *sheet;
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
