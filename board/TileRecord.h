#pragma once

#include "board/BoardRules.h"

#include <string>

namespace board {

// A tile as plain data: what the rules run on in tests and benchmarks. `isButton` false stands
// for a child of the board layout that is not a push button.
struct TileRecord {
    bool isButton = true;
    int tag = 0;
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    bool visible = true;
    bool enabled = true;
    float opacity = 1.0f;
};

template <> struct TileAccess<TileRecord*> {
    static bool isTile(const TileRecord* t) { return t != nullptr && t->isButton; }
    static int tag(const TileRecord* t) { return t->tag; }
    static void setTag(TileRecord* t, int v) { t->tag = v; }
    static std::string text(const TileRecord* t) { return t->text; }
    static void setText(TileRecord* t, const std::string& v) { t->text = v; }
    static float x(const TileRecord* t) { return t->x; }
    static void setX(TileRecord* t, float v) { t->x = v; }
    static float y(const TileRecord* t) { return t->y; }
    static void setY(TileRecord* t, float v) { t->y = v; }
    static bool visible(const TileRecord* t) { return t->visible; }
    static void setVisible(TileRecord* t, bool v) { t->visible = v; }
    static bool enabled(const TileRecord* t) { return t->enabled; }
    static void setEnabled(TileRecord* t, bool v) { t->enabled = v; }
    static float opacity(const TileRecord* t) { return t->opacity; }
    static void setOpacity(TileRecord* t, float v) { t->opacity = v; }
};

} // namespace board
