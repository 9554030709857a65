/*
 * Adapts the board rules' tile access to the game's TileButton pointers, so the generic rules can
 * read and set each tile's tag, label, position, visibility, enabled state and opacity. Each
 * accessor is a static call that passes through to one TileButton member.
 */
#pragma once

#include "board/BoardRules.h"
#include "widgets/controls/TileButton.h"

#include <string>

// The board rules on the game's tile buttons. A null handle stands for a child of the board
// layout that is not a tile.
template <> struct board::TileAccess<TileButton*> {
    // Only a null handle counts as a non-tile, and every other accessor dereferences the handle,
    // so callers check isTile first.
    static bool isTile(const TileButton* t) { return t != nullptr; }
    static int tag(const TileButton* t) { return t->Tag(); }
    static void setTag(TileButton* t, int v) { t->SetTag(v); }
    // The label goes through QString's UTF-8 conversions in both directions.
    static std::string text(const TileButton* t) { return t->text().toStdString(); }
    static void setText(TileButton* t, const std::string& v) {
        t->setText(QString::fromStdString(v));
    }
    static float x(const TileButton* t) { return t->PositionX(); }
    static void setX(TileButton* t, float v) { t->SetPositionX(v); }
    static float y(const TileButton* t) { return t->PositionY(); }
    static void setY(TileButton* t, float v) { t->SetPositionY(v); }
    static bool visible(const TileButton* t) { return t->OwnVisible(); }
    static void setVisible(TileButton* t, bool v) { t->setVisible(v); }
    static bool enabled(const TileButton* t) { return t->OwnEnabled(); }
    static void setEnabled(TileButton* t, bool v) { t->setEnabled(v); }
    static float opacity(const TileButton* t) { return t->Opacity(); }
    static void setOpacity(TileButton* t, float v) { t->SetOpacity(v); }
};
