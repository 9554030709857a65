#pragma once

#include <QObject>
#include <QString>

// The custom style set of a window: one style sheet per platform variant (the default one, and
// those for macOS, iOS and Android), of which the one for the running platform is applied.
class StyleBook : public QObject {
    Q_OBJECT
public:
    enum class Variant { Default, OSX, IOS, Android };

    explicit StyleBook(QObject* parent = nullptr);

    // Reads the four variants from resource files "<base>-default.qss", "<base>-osx.qss", ...
    // A missing variant falls back to the default one.
    void LoadVariants(const QString& base);
    void SetStyleSheet(Variant variant, const QString& sheet);
    QString StyleSheet(Variant variant) const;

    static Variant PlatformVariant();
    // The sheet for the platform the game runs on.
    QString CurrentStyleSheet() const { return StyleSheet(PlatformVariant()); }

private:
    QString sheets_[4];
};
