#include "ui/BoardView.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace {

// Few boards ever live at once (one per game window), and the entry goes with its board.
QHash<const QWidget*, BoardView>& views() {
    static QHash<const QWidget*, BoardView> all;
    return all;
}

} // namespace

void SetBoardView(QWidget* board, BoardView view) {
    if (!views().contains(board))
        QObject::connect(board, &QObject::destroyed, [board] { views().remove(board); });
    views().insert(board, std::move(view));
}

const BoardView* BoardViewOf(const QWidget* board) {
    const auto found = views().constFind(board);
    return found != views().constEnd() ? &found.value() : nullptr;
}
