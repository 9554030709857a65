#pragma once

#include <QColor>
#include <QPalette>
#include <utility>

// The palettes two common desktops give a Qt program: GNOME's Adwaita theme, light and dark, as
// Qt's gtk3 platform theme reads them (QT_QPA_PLATFORMTHEME=gtk3, GTK_THEME=Adwaita or
// Adwaita:dark; qt6-gtk-platformtheme 6.4.2). A test sets one on the application before it
// builds the window, as the desktop does.
enum class Desktop { Light, Dark };

// Both, with a name for a test's rows.
inline constexpr std::pair<const char*, Desktop> kDesktops[] = {{"light", Desktop::Light},
                                                                {"dark", Desktop::Dark}};

inline QPalette desktopPalette(Desktop desktop) {
    struct Role {
        QPalette::ColorRole role;
        QRgb light;
        QRgb dark;
    };
    static const Role roles[] = {{QPalette::WindowText, 0x000000, 0xf0f0f0},
                                 {QPalette::Button, 0xefefef, 0x323232},
                                 {QPalette::Light, 0xffffff, 0x4b4b4b},
                                 {QPalette::Midlight, 0xcacaca, 0x2a2a2a},
                                 {QPalette::Dark, 0x9f9f9f, 0x212121},
                                 {QPalette::Mid, 0xb8b8b8, 0x262626},
                                 {QPalette::Text, 0x000000, 0xf0f0f0},
                                 {QPalette::BrightText, 0xffffff, 0x4b4b4b},
                                 {QPalette::ButtonText, 0x000000, 0xf0f0f0},
                                 {QPalette::Base, 0xffffff, 0x242424},
                                 {QPalette::Window, 0xefefef, 0x323232},
                                 {QPalette::Shadow, 0x767676, 0x191919},
                                 {QPalette::Highlight, 0x308cc6, 0x308cc6},
                                 {QPalette::HighlightedText, 0xffffff, 0xf0f0f0},
                                 {QPalette::AlternateBase, 0xf7f7f7, 0x2b2b2b}};
    QPalette palette;
    for (const Role& r : roles)
        palette.setColor(r.role, QColor(desktop == Desktop::Light ? r.light : r.dark));
    // Greyed text where a control is disabled.
    const QColor greyed(desktop == Desktop::Light ? 0xbebebe : 0x828282);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, greyed);
    return palette;
}
