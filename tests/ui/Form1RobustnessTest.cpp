#include "BoardChecks.h"
#include "GameWindowFixture.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/ScaledLayout.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

// Short sequences of input that once broke the game under the random-input soak, kept as they
// were found.
class Form1RobustnessTest : public QObject, public GameWindowFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void theSquareBoardComesBackAfterTheStretchedOneWasSqueezedToNothing_data() {
        QTest::addColumn<bool>("stretchedFirst");
        QTest::addColumn<QSize>("squeezed");
        QTest::newRow("stretched, no client area") << true << QSize(0, 0);
        QTest::newRow("stretched, narrower than the margins") << true << QSize(15, 300);
        QTest::newRow("stretched, a pixel wide") << true << QSize(21, 36);
        QTest::newRow("square, narrower than the margins") << false << QSize(15, 300);
        QTest::newRow("square, tiny") << false << QSize(40, 40);
    }
    void theSquareBoardComesBackAfterTheStretchedOneWasSqueezedToNothing() {
        QFETCH(bool, stretchedFirst);
        QFETCH(QSize, squeezed);
        newGame();
        if (stretchedFirst)
            form->cbTileRect->setCurrentIndex(0);
        form->resize(squeezed);
        QCoreApplication::processEvents();
        form->cbTileRect->setCurrentIndex(1);
        form->resize(411, 464);
        QCoreApplication::processEvents();
        driver->advanceBy(16);

        const QRect board = form->ScaledLayout1->DesignGeometry();
        QVERIFY2(board.width() >= 340 && qAbs(board.width() - board.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(board.width()).arg(board.height())));
        // Laying the page out again leaves the board where it is.
        form->TilePageLayout()->applyNow();
        QCOMPARE(form->ScaledLayout1->DesignGeometry(), board);
        QCOMPARE(boardFault(*form), QString());
    }

    // Laying the tile page out again, without any change of size, leaves the board where it is,
    // to the pixel, after any run of window sizes.
    void theBoardStaysPutWhenLaidOutAgain_data() {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::newRow("wide and low, then squarer") << QList<QSize>{{1729, 459}, {854, 614}};
        QTest::newRow("designed size") << QList<QSize>{{411, 464}};
        QTest::newRow("tall, then wide") << QList<QSize>{{300, 1200}, {1600, 700}};
    }
    void theBoardStaysPutWhenLaidOutAgain() {
        QFETCH(QList<QSize>, sizes);
        newGame();
        for (const QSize& size : sizes) {
            form->resize(size);
            QCoreApplication::processEvents();
            const QRect board = form->ScaledLayout1->DesignGeometry();
            form->TilePageLayout()->applyNow();
            QCOMPARE(form->ScaledLayout1->DesignGeometry(), board);
        }
    }
};

QTEST_MAIN(Form1RobustnessTest)
#include "Form1RobustnessTest.moc"
