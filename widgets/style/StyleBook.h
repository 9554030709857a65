#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The custom style set of a window: one style sheet per platform variant (the default one, and
// those for macOS, iOS and Android), of which the one for the running platform is applied.
class StyleBook : public QObject {
    Q_OBJECT
public:
    enum class Variant { Default, OSX, IOS, Android };

    explicit StyleBook(QObject* parent = nullptr);

    // The variants are the resource files "<base>-default.qss", "<base>-osx.qss", ... Each is
    // read the first time it is asked for, so a game reads its own platform's alone. A missing
    // variant falls back to the default one.
    void SetVariantFiles(const QString& base);
    void SetStyleSheet(Variant variant, const QString& sheet);
    QString StyleSheet(Variant variant) const;

    static Variant PlatformVariant();
    // The sheet for the platform the game runs on.
    QString CurrentStyleSheet() const { return StyleSheet(PlatformVariant()); }

private:
    // A variant's own sheet, empty when it has none.
    const QString& own(Variant variant) const;

    QString base_;
    // Each variant once read or set.
    mutable std::optional<QString> sheets_[4];
};
