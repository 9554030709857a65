/*
 * Keeps one BoardView per board widget in a process-wide hash keyed by the widget's address, and
 * turns a view into the texts a screen reader hears. SetBoardView registers a view, BoardViewOf
 * looks it up, and CellText and BoardStatus format a cell and the state of play.
 */
#include "ui/accessibility/BoardView.h"

#include "widgets/controls/TileButton.h"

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
    // The clean-up is connected only on the first registration, so replacing a board's view adds
    // no second connection.
    if (!views().contains(board))
        QObject::connect(board, &QObject::destroyed, [board] { views().remove(board); });
    views().insert(board, std::move(view));
}

const BoardView* BoardViewOf(const QWidget* board) {
    const auto found = views().constFind(board);
    return found != views().constEnd() ? &found.value() : nullptr;
}

QString CellText(board::CellPos cell) {
    if (cell.column < 0 || cell.row < 0)
        return QString();
    // Row and column are zero-based, so the cell at row 1, column 2 reads "2行目 3列目".
    return QStringLiteral("%1行目 %2列目")
        .arg(static_cast<int>(cell.row) + 1)
        .arg(static_cast<int>(cell.column) + 1);
}

QString BoardStatus(const BoardView& view) {
    if (view.cleared())
        return QStringLiteral("完成！おめでとうございます");
    const TileButton* blank = view.blank();
    if (blank == nullptr || !blank->isHidden())
        return QString();
    const QString cell = CellText(view.cellOfTag(blank->Tag()));
    return cell.isEmpty() ? QString() : QStringLiteral("空き %1").arg(cell);
}
