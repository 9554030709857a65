#pragma once

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/TileButton.h"

#include <QString>
#include <algorithm>
#include <vector>

// What must hold of the real board during a game: the tags are a permutation of 1..16, every
// tile stands on its tag's cell (except `sliding`, if given), exactly the blank is hidden and
// disabled. Gives an empty string when all holds, else the first fault found.
inline QString boardFault(const TForm1& form, const TileButton* sliding = nullptr) {
    std::vector<int> tags;
    int hidden = 0;
    for (TileButton* t : form.BoardChildren()) {
        if (t == nullptr)
            continue;
        tags.push_back(t->Tag());
        const board::CellPos cell = form.GetCellOfTag(t->Tag());
        if (t != sliding &&
            (t->PositionX() != 100.0f * cell.column || t->PositionY() != 100.0f * cell.row))
            return QStringLiteral("tile %1 off its cell %2").arg(t->text()).arg(t->Tag());
        if (!t->OwnVisible()) {
            ++hidden;
            if (t != form.BlankTile())
                return QStringLiteral("tile %1 hidden but not the blank").arg(t->text());
            if (t->OwnEnabled())
                return QStringLiteral("hidden blank is enabled");
        }
    }
    std::sort(tags.begin(), tags.end());
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i] != static_cast<int>(i) + 1)
            return QStringLiteral("tags are not a permutation of 1..16");
    if (tags.size() != 16)
        return QStringLiteral("%1 tiles on the board").arg(tags.size());
    if (hidden != 1)
        return QStringLiteral("%1 hidden tiles").arg(hidden);
    return QString();
}
