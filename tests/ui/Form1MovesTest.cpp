/*
 * Qt Test cases that drive the game window by mouse clicks and direct handler calls, checking how
 * a neighbour of the blank slides into it and when that move is committed. Before each test the
 * fixture opens a window, starts a game and lays the known board, which here puts the blank on
 * cell 6 with every other face on its home cell. Time moves only when the fixture's driver is
 * advanced by milliseconds, and settle() runs whatever is animating to its end. The checks read
 * the shared FlButtonAnimation, the tags of the tiles, the window's signals and opacities, and
 * boardFault, whose empty string means the board is consistent.
 */
#include "BlankWalk.h"
#include "BoardChecks.h"
#include "GameWindowFixture.h"
#include "RecordingRandom.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/TileButton.h"

#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cmath>

// The fixture supplies form, driver, tileOnCell and settle; click presses the left button at the
// centre of the tile, as QTest does by default.
class Form1MovesTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    void click(TileButton* t) { QTest::mouseClick(t, Qt::LeftButton); }

private slots:
    // Every test starts from the same layout, so cell numbers in the tests below name fixed tiles.
    void init() {
        QVERIFY(openWindow());
        newGame();
        knownBoard();
    }
    void cleanup() { closeWindow(); }

    // A tile that slid away from under a pointer at rest loses its hover look when the slide
    // ends, not only when the pointer next moves.
    void aTileThatSlidOutFromUnderThePointerIsNoLongerHovered() {
        TileButton* tile = tileOnCell(7);
        const QPoint centre = tile->rect().center();
        // Both the real cursor and a synthetic move are needed for the tile to count as hovered;
        // QTRY_VERIFY waits because the enter event arrives through the event loop.
        QCursor::setPos(tile->mapToGlobal(centre));
        QTest::mouseMove(tile, centre);
        QTRY_VERIFY(tile->underMouse());
        form->TileClick(tile);
        settle();
        QCOMPARE(tile->Tag(), 6);
        QVERIFY(!tile->underMouse());
    }

    // The window reports each committed move with its tile, when the slide has ended, and the
    // win once.
    void movesAndTheWinAreReported() {
        // The spies show that MoveCommitted stays at zero while the slide runs and fires only
        // after settle().
        QSignalSpy moves(form.get(), &TForm1::MoveCommitted);
        QSignalSpy wins(form.get(), &TForm1::Solved);
        TileButton* seven = tileOnCell(7);
        click(seven);
        QVERIFY(form->FlButtonAnimation->Running());
        QCOMPARE(moves.count(), 0);
        settle();
        QCOMPARE(moves.count(), 1);
        QCOMPARE(moves.at(0).at(0).value<TileButton*>(), seven);
        click(tileOnCell(16)); // not a neighbour of the blank
        settle();
        QCOMPARE(moves.count(), 1);
        QCOMPARE(wins.count(), 0);

        // Face 7 now sits on cell 6, so this click slides it back to cell 7 and restores the
        // solved layout.
        click(seven); // home again: solved
        settle();
        QCOMPARE(moves.count(), 2);
        QCOMPARE(wins.count(), 1);
        QVERIFY(form->Cleared());
        // Once cleared, the board accepts no further move or second win.
        click(tileOnCell(5));
        settle();
        QCOMPARE(moves.count(), 2);
        QCOMPARE(wins.count(), 1);
    }

    void neighboursSlideAlongTheirAxisIntoTheBlank_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("path");
        QTest::addColumn<float>("target");
        // Every target is 100 because the blank on cell 6 sits at (100, 100); the tile on cell 7,
        // for example, moves from x 200 to x 100.
        QTest::newRow("above") << 2 << "Position.Y" << 100.0f;
        QTest::newRow("below") << 10 << "Position.Y" << 100.0f;
        QTest::newRow("left") << 5 << "Position.X" << 100.0f;
        QTest::newRow("right") << 7 << "Position.X" << 100.0f;
    }
    void neighboursSlideAlongTheirAxisIntoTheBlank() {
        QFETCH(int, tag);
        QFETCH(QString, path);
        QFETCH(float, target);
        TileButton* tile = tileOnCell(tag);
        const float fromX = tile->PositionX();
        const float fromY = tile->PositionY();
        click(tile);
        QVERIFY(form->FlButtonAnimation->Running());
        QCOMPARE(form->FlButtonAnimation->PropertyName(), path);
        QCOMPARE(form->FlButtonAnimation->StopValue(), target);
        QCOMPARE(form->MovingTile(), tile);
        QVERIFY(!tile->OwnEnabled());
        // A disabled tile draws at 0.6 of its Opacity, and tiles rest at 0.7, so a sliding tile
        // draws at 0.42.
        QCOMPARE(tile->DrawnOpacity(), 0.7f * 0.6f);
        // Nothing is committed while the tile slides.
        QCOMPARE(tile->Tag(), tag);

        settle();
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(tile->PositionX(), 100.0f);
        QCOMPARE(tile->PositionY(), 100.0f);
        QCOMPARE(tile->Tag(), 6);
        QCOMPARE(form->BlankTile()->Tag(), tag);
        // On commit the blank takes the position the tile started from.
        QCOMPARE(form->BlankTile()->PositionX(), fromX);
        QCOMPARE(form->BlankTile()->PositionY(), fromY);
        QVERIFY(tile->OwnEnabled());
        QCOMPARE(boardFault(*form), QString());
    }

    void othersDoNothing_data() {
        QTest::addColumn<int>("tag");
        QTest::newRow("diagonal") << 1;
        QTest::newRow("diagonal below") << 11;
        QTest::newRow("two away in the row") << 8;
        QTest::newRow("two away in the column") << 14;
        QTest::newRow("the blank itself") << 6;
    }
    void othersDoNothing() {
        QFETCH(int, tag);
        // The blank cannot be clicked with the mouse, so every tile goes through the handler.
        form->Button1Click(tileOnCell(tag));
        QVERIFY(!form->FlButtonAnimation->Running());
        QVERIFY(form->MovingTile() == nullptr);
        settle();
        for (TileButton* t : form->BoardChildren())
            QCOMPARE(t->Tag(), t->text().toInt());
        QVERIFY(!form->BlankTile()->OwnEnabled());
    }

    void aClickDuringASlideIsLost() {
        TileButton* first = tileOnCell(2);
        TileButton* second = tileOnCell(5);
        click(first);
        // A tenth of a second in, the first slide is still running, so the second click must be
        // dropped.
        driver->advanceBy(100);
        click(second);
        QCOMPARE(form->MovingTile(), first);
        settle();
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(second->Tag(), 5);
        QCOMPARE(first->Tag(), 6);
        QCOMPARE(boardFault(*form), QString());
    }

    void theSlideFollowsAQuarticCurveAndEndsExactly() {
        form->SpinBox1->setValue(10);
        TileButton* tile = tileOnCell(7); // slides left from 200 to 100 over 1 s
        click(tile);
        QCOMPARE(form->FlButtonAnimation->Duration(), 1.0f);
        for (int i = 0; i < 6; ++i) {
            driver->advanceBy(150);
            const double t = form->FlButtonAnimation->currentTime() / 1000.0;
            // Position follows 200 - 100·t⁴; at t = 0.3 that is 200 - 100·0.0081 = 199.19, and it
            // reaches 100 at t = 1.
            const double expected = 200.0 - 100.0 * t * t * t * t;
            QVERIFY2(std::abs(static_cast<double>(tile->PositionX()) - expected) < 1e-3,
                     qPrintable(QStringLiteral("%1 at t=%2").arg(tile->PositionX()).arg(t)));
        }
        // Changing the speed mid-slide does not touch the running slide.
        form->SpinBox1->setValue(1);
        QCOMPARE(form->FlButtonAnimation->Duration(), 1.0f);
        QVERIFY(form->FlButtonAnimation->Running());
        settle();
        QCOMPARE(tile->PositionX(), 100.0f);
        QCOMPARE(tile->Tag(), 6);
        // ...but the next slide takes the new speed.
        click(tileOnCell(form->BlankTile()->Tag() + 4));
        // Duration is the speed divided by ten seconds: speed 10 gives 1.0 and speed 1 gives 0.1;
        // the tile four tags below the blank is the one directly under it.
        QCOMPARE(form->FlButtonAnimation->Duration(), 0.1f);
        settle();
    }

    void atSpeedZeroTheSlideStillFinishesAfterTheClick() {
        form->SpinBox1->setValue(0);
        int finishes = 0;
        connect(form->FlButtonAnimation, &FloatAnimation::Finish, this, [&] { ++finishes; });
        TileButton* tile = tileOnCell(2);
        // StartSlide is called directly; Finish is not raised inside the call but on the first
        // advance of the driver.
        form->StartSlide(tile, QStringLiteral("Position.Y"), 100.0f);
        QCOMPARE(finishes, 0);
        // Speed zero still gives a slide of 0.01 s rather than none.
        QCOMPARE(form->FlButtonAnimation->Duration(), 0.01f);
        QVERIFY(form->FlButtonAnimation->Running());
        QCOMPARE(tile->Tag(), 2);
        driver->advanceBy(16);
        QCOMPARE(finishes, 1);
        QCOMPARE(tile->PositionY(), 100.0f);
        QCOMPARE(tile->Tag(), 6);
    }

    void replayingTheScrambleBackwardsSolvesAndCelebratesOnce() {
        auto* random = new RecordingRandom(2024);
        form->SetRandomSource(std::unique_ptr<board::RandomSource>(random));
        form->SpinBox1->setValue(0);
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        settle();
        // blankPath turns the recorded draws into the blank's cells counted from zero, hence the +
        // 1 when comparing with a tag.
        const std::vector<int> path = blankPath(random->draws);
        QCOMPARE(form->BlankTile()->Tag(), path.back() + 1);

        int celebrations = 0;
        int fadeStarts = 0;
        // Only running starts of the Opacity animation are counted, so slides are ignored and the
        // celebration fade is seen once.
        connect(form->FlButtonAnimation, &QAbstractAnimation::stateChanged, this,
                [&](QAbstractAnimation::State s) {
                    if (s == QAbstractAnimation::Running &&
                        form->FlButtonAnimation->PropertyName() == QStringLiteral("Opacity"))
                        ++fadeStarts;
                });
        // Walking the path backwards clicks each earlier blank cell in turn, moving the blank back
        // to where the scramble began.
        for (std::size_t i = path.size() - 1; i > 0; --i) {
            QVERIFY(!form->Cleared());
            TileButton* tile = tileOnCell(path[i - 1] + 1);
            QVERIFY(tile != form->BlankTile());
            click(tile);
            driver->advanceBy(16);
            // At speed zero one 16 ms step ends every slide, except after the last move, where the
            // fade has begun.
            QVERIFY(!form->FlButtonAnimation->Running() || form->Cleared());
            celebrations += form->Cleared() ? 1 : 0;
        }
        QVERIFY(form->IsSolved());
        QVERIFY(form->Cleared());
        QCOMPARE(fadeStarts, 1);

        // The missing piece fades in, disabled; clicks are refused.
        TileButton* blank = form->BlankTile();
        QVERIFY(blank->OwnVisible());
        QVERIFY(!blank->OwnEnabled());
        QVERIFY(blank->Opacity() < 0.1f);
        driver->advanceBy(500);
        // Half a second into the fade the blank is partly shown, neither at zero nor at its full
        // 0.9.
        QVERIFY(blank->Opacity() > 0.0f && blank->Opacity() < 0.9f);
        TileButton* neighbour =
            tileOnCell(blank->Tag() % 4 == 0 ? blank->Tag() - 1 : blank->Tag() + 1);
        click(neighbour);
        // The refused click leaves the fade running and the neighbour enabled.
        QCOMPARE(form->FlButtonAnimation->Parent(), blank);
        QVERIFY(neighbour->OwnEnabled());
        driver->advanceBy(600);
        QCOMPARE(blank->Opacity(), 0.9f);
        QCOMPARE(blank->DrawnOpacity(), 0.9f * 0.6f);
        // Clicking every tile through the handler starts no slide and no second fade.
        for (TileButton* t : form->BoardChildren())
            form->Button1Click(t);
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(fadeStarts, 1);

        // A new game undoes the celebration.
        form->SetRandomSource(std::make_unique<RecordingRandom>(7));
        QVERIFY(form->StartNewGame());
        QVERIFY(!form->Cleared());
        QCOMPARE(boardFault(*form), QString());
        // A new game sets the former blank back to the resting opacity of 0.7.
        QCOMPARE(blank->Opacity(), 0.7f);
    }

    void aNewGameStopsASlideOrFadeWithoutCommittingIt() {
        TileButton* tile = tileOnCell(7);
        form->SpinBox1->setValue(10);
        click(tile);
        driver->advanceBy(400);
        // Four hundred milliseconds into a one-second slide, the new game stops it before commit.
        QVERIFY(form->StartNewGame());
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(boardFault(*form), QString());
        std::vector<int> tags;
        for (TileButton* t : form->BoardChildren())
            tags.push_back(t->Tag());
        settle();
        QCOMPARE(boardFault(*form), QString());
        // Settling after the new game leaves every tag as it was, so the stopped slide commits
        // nothing later.
        for (std::size_t i = 0; i < tags.size(); ++i)
            QCOMPARE(form->BoardChildren()[i]->Tag(), tags[i]);

        // The solved fade-in too: no tile is left half faded.
        knownBoard();
        form->SpinBox1->setValue(0);
        click(tileOnCell(7));
        driver->advanceBy(16);
        // After the first move the tile on cell 6 carries face 7, and sending it back solves the
        // board.
        click(tileOnCell(6)); // moves face 7 back home: solved
        driver->advanceBy(16);
        QVERIFY(form->Cleared());
        driver->advanceBy(300);
        QVERIFY(form->StartNewGame());
        settle();
        for (TileButton* t : form->BoardChildren())
            QCOMPARE(t->Opacity(), 0.7f);
        QCOMPARE(boardFault(*form), QString());
    }
};

QTEST_MAIN(Form1MovesTest)
#include "Form1MovesTest.moc"
