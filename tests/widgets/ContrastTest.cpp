#include "widgets/style/Contrast.h"

#include <QtTest>

// Contrast as WCAG 2.1 measures it, and the least change of a colour that makes it read.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratiosAreWcags_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the same") << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
        // The greys either side of 4.5:1 on white that every contrast checker lists.
        QTest::newRow("#767676 on white") << QColor(0x767676) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white") << QColor(0x777777) << QColor(Qt::white) << 4.48;
        // Adwaita dark's switch as Qt's palette drew it: its Mid on its window.
        QTest::newRow("#262626 on #323232") << QColor(0x262626) << QColor(0x323232) << 1.18;
    }
    void ratiosAreWcags() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.005,
                 qPrintable(QString::number(ContrastRatio(a, b))));
        QCOMPARE(ContrastRatio(b, a), ContrastRatio(a, b));
    }

    void aColourIsMovedOnlyAsFarAsItMustRead_data() {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("against");
        QTest::addColumn<bool>("darker"); // the result lies darker than `against`
        // Reads already: stays as it is.
        QTest::newRow("blue on white") << QColor(0x308cc6) << QColor(Qt::white) << true;
        // Light grey on a light window: darker still.
        QTest::newRow("Adwaita's Mid on its window")
            << QColor(0xb8b8b8) << QColor(0xefefef) << true;
        // Dark grey on a lighter dark grey: black reads only 1.64 there, so it turns light.
        QTest::newRow("Adwaita dark's Mid on its window")
            << QColor(0x262626) << QColor(0x323232) << false;
        // A little lighter than a light mid grey, whose 3:1 white cannot reach but black can.
        QTest::newRow("over light mid grey") << QColor(0xb0b0b0) << QColor(0xa0a0a0) << true;
    }
    void aColourIsMovedOnlyAsFarAsItMustRead() {
        QFETCH(QColor, colour);
        QFETCH(QColor, against);
        QFETCH(bool, darker);
        const QColor result = WithContrast(colour, against, 3.0);
        // As drawn, in whole 8-bit channels, it reads; and no nearer colour of its kind would.
        QCOMPARE(result, QColor(result.rgb()));
        QVERIFY2(ContrastRatio(result, against) >= 3.0, qPrintable(result.name()));
        QCOMPARE(RelativeLuminance(result) < RelativeLuminance(against), darker);
        if (ContrastRatio(colour, against) >= 3.0)
            QCOMPARE(result, colour);
        else
            QVERIFY2(ContrastRatio(result, against) < 3.2, qPrintable(result.name()));
    }

    void aRatioNoColourReachesGivesTheBestOfBlackAndWhite() {
        QCOMPARE(WithContrast(QColor(0x606060), QColor(0x707070), 22.0), QColor(Qt::white));
        QCOMPARE(WithContrast(QColor(0xa0a0a0), QColor(0x909090), 22.0), QColor(Qt::black));
    }
};

QTEST_APPLESS_MAIN(ContrastTest)
#include "ContrastTest.moc"
