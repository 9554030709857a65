#pragma once

#include "board/TileRecord.h"

#include <algorithm>
#include <span>
#include <vector>

// Sixteen plain tile records in child order, the way the board layout holds its buttons.
class Board {
public:
    explicit Board(int tiles = 16)
        : records_(static_cast<std::size_t>(tiles)) {
        refreshHandles();
    }

    std::span<board::TileRecord* const> children() const { return handles_; }
    board::TileRecord* operator[](std::size_t i) { return handles_[i]; }
    std::size_t size() const { return handles_.size(); }

    // Puts a child that is not a tile at position `index` of the child order.
    void insertNonTile(std::size_t index) {
        board::TileRecord other;
        other.isButton = false;
        records_.insert(records_.begin() + static_cast<std::ptrdiff_t>(index), other);
        refreshHandles();
    }

    board::TileRecord* tileWithFace(int face) {
        for (auto* t : handles_)
            if (t->isButton && t->text == std::to_string(face))
                return t;
        return nullptr;
    }

    // True when the tags are a permutation of 1..count and each tile stands on its tag's cell.
    bool consistent(int tileCount) const {
        std::vector<int> tags;
        for (const auto* t : handles_) {
            if (!t->isButton)
                continue;
            tags.push_back(t->tag);
            if (t->x != board::CellX(tileCount, t->tag) || t->y != board::CellY(tileCount, t->tag))
                return false;
        }
        std::sort(tags.begin(), tags.end());
        for (std::size_t i = 0; i < tags.size(); ++i)
            if (tags[i] != static_cast<int>(i) + 1)
                return false;
        return static_cast<int>(tags.size()) == tileCount;
    }

private:
    void refreshHandles() {
        handles_.clear();
        for (auto& r : records_)
            handles_.push_back(&r);
    }

    std::vector<board::TileRecord> records_;
    std::vector<board::TileRecord*> handles_;
};
