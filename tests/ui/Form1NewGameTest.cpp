/*
 * Checks how the game window starts a game: the settings page it opens on, the slide to the tile
 * page that a new game begins, how the blank is picked from the random source, what a failed start
 * leaves alone, and where each display format puts the board. Each test gets a fresh window from
 * the fixture in init and closes it in cleanup. Animations run only when the driver is advanced,
 * so positions can be read at chosen moments. RecordingRandom is handed to the form as its random
 * source, so draws can be fixed or counted.
 */
#include "BoardChecks.h"
#include "GameWindowFixture.h"
#include "RecordingRandom.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class Form1NewGameTest : public QObject, public GameWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void startsOnTheSettingsPageWithTheTilePageLocked() {
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Setting);
        QVERIFY(form->Setting->isVisible());
        QVERIFY(!form->Tile->isVisible());
        QVERIFY(!form->Tile->isEnabled());
        QVERIFY(!form->btnGotoTile->isEnabled());
        QCOMPARE(form->TileCount(), 0);
        QVERIFY(form->BlankTile() == nullptr);
        QVERIFY(form->MovingTile() == nullptr);
        QVERIFY(!form->Cleared());
        QCOMPARE(form->Button1->text(), QStringLiteral("Button1"));
        QCOMPARE(form->Button16->PositionX(), 300.0f);
        QCOMPARE(form->Button16->PositionY(), 300.0f);
        QCOMPARE(form->TilePageLayout()->align(form->ScaledLayout1), AlignLayout::Align::Center);
        QCOMPARE(form->cbTileRect->currentIndex(), 1);
        QCOMPARE(form->size(), QSize(411, 464));
        QCOMPARE(form->windowTitle(), QStringLiteral("Tile"));
        // Before a game nothing is on the board as far as the rules are concerned.
        QCOMPARE(form->GetCellOfTag(1), (board::CellPos{-1, -1}));
        QCOMPARE(form->FindTileByTag(1), nullptr);
    }

    void newGameSlidesToAShuffledBoard() {
        // The raw pointer is kept after the unique_ptr gives ownership to the form, so the reseed
        // count can be read later. It stays valid only while the form keeps this source.
        auto* random = new RecordingRandom(7);
        form->SetRandomSource(std::unique_ptr<board::RandomSource>(random));
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);

        // The active page changes as the slide begins; both pages move side by side.
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        QVERIFY(form->TabControlSetting->IsSliding());
        driver->advanceBy(150);
        const int width = form->TabControlSetting->width();
        // Half-way (give or take the frame the slide started on), edge to edge.
        QVERIFY2(qAbs(form->Tile->x() - width / 2) <= width / 10,
                 qPrintable(QString::number(form->Tile->x())));
        QCOMPARE(form->Setting->x() + width, form->Tile->x());
        QVERIFY(form->Setting->isVisible() && form->Tile->isVisible());
        // At 350 ms in all the slide must be over, and the settings page hidden again.
        driver->advanceBy(200);
        QVERIFY(!form->TabControlSetting->IsSliding());
        QVERIFY(!form->Setting->isVisible());
        QCOMPARE(form->Tile->pos(), QPoint(0, 0));

        // One click on New Game is expected to reseed the source exactly twice.
        QCOMPARE(random->reseeds, 2);
        QCOMPARE(form->TileCount(), 16);
        QCOMPARE(boardFault(*form), QString());
        QVERIFY(form->Tile->isEnabled());
        QVERIFY(form->btnGotoTile->isEnabled());
        QVERIFY(!form->Cleared());
        for (TileButton* t : form->BoardChildren()) {
            // Every board child, the blank included, is drawn at 0.7 opacity.
            QCOMPARE(t->Opacity(), 0.7f);
            if (t != form->BlankTile())
                QVERIFY(t->OwnEnabled() && t->isVisible());
        }
        // The tiles stand where their design places say, scaled to the board's pixels.
        QCoreApplication::sendPostedEvents();
        const qreal sx = form->ScaledLayout1->ScaleX();
        const qreal sy = form->ScaledLayout1->ScaleY();
        for (TileButton* t : form->BoardChildren()) {
            QVERIFY(qAbs(t->x() - static_cast<qreal>(t->PositionX()) * sx) <= 1.0);
            QVERIFY(qAbs(t->y() - static_cast<qreal>(t->PositionY()) * sy) <= 1.0);
            // Each tile is 99 design units wide, scaled like its position, within one pixel.
            QVERIFY(qAbs(t->width() - 99 * sx) <= 1.0);
        }
    }

    void aSecondGameRestoresThePreviousBlank() {
        // The queued draw picks the blank: 15 gives the tile with text "16", and 2 later gives
        // "3".
        form->SetRandomSource(std::make_unique<RecordingRandom>(1, std::deque<int>{15}));
        QVERIFY(form->StartNewGame());
        // QPointer goes null if the second game deletes this tile, rather than dangling.
        QPointer<TileButton> first = form->BlankTile();
        QCOMPARE(first->text(), QStringLiteral("16"));
        form->SetRandomSource(std::make_unique<RecordingRandom>(2, std::deque<int>{2}));
        QVERIFY(form->StartNewGame());
        QCOMPARE(form->BlankTile()->text(), QStringLiteral("3"));
        // The first game's blank must be shown, enabled and drawn like any other tile once another
        // tile is the blank.
        QVERIFY(first->OwnVisible());
        QVERIFY(first->OwnEnabled());
        QCOMPARE(first->Opacity(), 0.7f);
        QCOMPARE(boardFault(*form), QString());
    }

    void noTilesShowsTheMessageAndChangesNothingElse() {
        QStringList messages;
        // Messages are collected here instead of being shown, so the test can read the text.
        form->SetMessagePresenter(
            [&](QWidget*, const QString& message) { messages.push_back(message); });
        // With every tile deleted, the new game has no tile it can make the blank.
        for (TileButton* t : form->BoardChildren())
            delete t;

        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "エラー空きタイルを設定できません。アプリを再起動してください")});
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Setting);
        QVERIFY(!form->TabControlSetting->IsSliding());
        QVERIFY(!form->Tile->isEnabled());
        QVERIFY(!form->btnGotoTile->isEnabled());
        // The board keeps its pre-game Center alignment; only a game that starts switches it to
        // Fit.
        QCOMPARE(form->TilePageLayout()->align(form->ScaledLayout1), AlignLayout::Align::Center);
        QCOMPARE(form->TileCount(), 0);
    }

    // The window reports a new board once for each game that starts, never for one that fails.
    void aNewBoardIsReportedOnlyWhenAGameStarts() {
        // The spy counts NewBoard from a button click and from a direct StartNewGame call alike.
        QSignalSpy boards(form.get(), &TForm1::NewBoard);
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        QCOMPARE(boards.count(), 1);
        QVERIFY(form->StartNewGame());
        QCOMPARE(boards.count(), 2);

        // The failing start below shows its message through this empty presenter, so no dialog
        // appears.
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        for (TileButton* t : form->BoardChildren())
            delete t;
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        QCOMPARE(boards.count(), 2);
    }

    void displayFormatsGiveTheirGeometry() {
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        driver->advanceBy(400);
        const QRect page = form->Tile->rect().adjusted(0, 48, 0, 0); // below the toolbar

        // Square (the designed selection): square, centred across, inside the page, large.
        QRect r = form->ScaledLayout1->DesignGeometry();
        QCOMPARE(form->TilePageLayout()->align(form->ScaledLayout1), AlignLayout::Align::Fit);
        // The top margin of 53 matches the stretched format's top edge: 48 for the toolbar plus 5.
        QCOMPARE(form->TilePageLayout()->childMargins(form->ScaledLayout1).top(), 53);
        QVERIFY2(qAbs(r.width() - r.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
        QVERIFY(page.contains(r));
        // QRect's right() is inclusive, so the gap on the right is width - right - 1. The two gaps
        // may differ by one pixel.
        QVERIFY(qAbs(r.left() - (page.width() - r.right() - 1)) <= 1);
        QVERIFY(r.width() >= 340);

        // Stretched: the page below the toolbar less 5 at the top and 10 elsewhere.
        form->cbTileRect->setCurrentIndex(0);
        // Worked out: left 10 and width 411 - 20 = 391; top 48 + 5 = 53 and height 416 - 15 = 401,
        // where 416 is 464 - 48.
        QCOMPARE(form->ScaledLayout1->DesignGeometry(), QRect(10, 48 + 5, 411 - 20, 416 - 15));
        QCOMPARE(form->TilePageLayout()->align(form->ScaledLayout1), AlignLayout::Align::Client);

        // No selection at all falls back to the stretched format.
        form->cbTileRect->setCurrentIndex(1);
        // Going to -1 straight from square shows the fall-back to Client, and not a leftover
        // stretched state.
        form->cbTileRect->setCurrentIndex(-1);
        QCOMPARE(form->TilePageLayout()->align(form->ScaledLayout1), AlignLayout::Align::Client);

        // Square again after a resize keeps the board square.
        form->cbTileRect->setCurrentIndex(1);
        form->resize(900, 500);
        QCoreApplication::sendPostedEvents();
        // The layout is applied at once so DesignGeometry reflects the 900 x 500 size.
        form->TilePageLayout()->applyNow();
        r = form->ScaledLayout1->DesignGeometry();
        QVERIFY(qAbs(r.width() - r.height()) <= 1);
        QVERIFY(form->Tile->rect().contains(r));
    }

    // The bottom row reaches one design unit past the board's reference height; it shows its
    // last pixel row (the border, or the shadow's last line) as the row above it does.
    void theBottomRowIsDrawnWhole_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("advancedStyle");
        QTest::newRow("square, advanced style") << 1 << true;
        QTest::newRow("square, plain style") << 1 << false;
        QTest::newRow("stretched, advanced style") << 0 << true;
        QTest::newRow("stretched, plain style") << 0 << false;
    }
    void theBottomRowIsDrawnWhole() {
        QFETCH(int, format);
        QFETCH(bool, advancedStyle);
        form->Switch1->setChecked(advancedStyle);
        form->cbTileRect->setCurrentIndex(format);
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        driver->advanceBy(400);
        QCoreApplication::sendPostedEvents();
        const QImage page = form->Tile->grab().toImage();

        // The mean colour of the middle half of a tile's last pixel row, as drawn on the page.
        auto lastRow = [&](TileButton* tile) {
            // The sampled span is the middle half of the tile, from a quarter of its width for
            // half its width.
            const QPoint left = tile->mapTo(form->Tile, QPoint(tile->width() / 4, 0));
            const int y = tile->mapTo(form->Tile, QPoint(0, tile->height() - 1)).y();
            const int n = tile->width() / 2;
            int r = 0, g = 0, b = 0;
            for (int x = left.x(); x < left.x() + n; ++x) {
                const QColor c = page.pixelColor(x, y);
                r += c.red();
                g += c.green();
                b += c.blue();
            }
            return QColor(r / n, g / n, b / n);
        };
        int columns = 0;
        for (int column = 0; column < 4; ++column) {
            // Tags 9 to 12 are the third row and 13 to 16 the bottom row, column by column.
            TileButton* above = form->FindTileByTag(9 + column);
            TileButton* bottom = form->FindTileByTag(13 + column);
            if (above->isHidden() || bottom->isHidden())
                continue; // the blank's column
            const QColor want = lastRow(above);
            const QColor got = lastRow(bottom);
            // Each colour channel may differ by up to 12 between the two rows.
            QVERIFY2(
                qAbs(got.red() - want.red()) <= 12 && qAbs(got.green() - want.green()) <= 12 &&
                    qAbs(got.blue() - want.blue()) <= 12,
                qPrintable(QStringLiteral("column %1: bottom row ends in %2, the row above in %3")
                               .arg(column)
                               .arg(got.name(), want.name())));
            ++columns;
        }
        // The blank hides at most one column, so at least three pairs must have been compared.
        QVERIFY(columns >= 3);
    }
};

QTEST_MAIN(Form1NewGameTest)
#include "Form1NewGameTest.moc"
