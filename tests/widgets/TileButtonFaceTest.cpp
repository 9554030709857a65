/*
 * Checks that a TileButton, which keeps its drawn face between paints, redraws it after every
 * change that alters its look. Each case grabs a painted tile, applies one change, grabs it again
 * and compares the result with a second tile made fresh and given the same change. A case whose
 * change leaves the image the same fails, so it cannot pass without proving anything. init() gives
 * every test a shown host with a style sheet that has normal, pressed and marked looks.
 */
#include "widgets/controls/TileButton.h"

#include <QStyle>
#include <QtTest>
#include <functional>

// A tile keeps its drawn face between paints. Every change of look must show on the next paint
// exactly as a tile drawn for the first time in the same state shows it.
class TileButtonFaceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> host;

    // Only the plain background varies; the pressed and marked rules give the other cases a
    // different look to switch to.
    static QString sheet(const QString& background) {
        return QStringLiteral("TileButton { background: %1; border: 1px solid #b9cbd1;"
                              " border-radius: 12px; }"
                              "TileButton:pressed { background: #c4f1f2; }"
                              "TileButton[marked=\"true\"] { background: #ff8800; }")
            .arg(background);
    }

    // Both tiles in a case are built the same way, so any difference between them can come only
    // from the cached face.
    TileButton* makeTile() {
        auto* tile = new TileButton(host.get());
        tile->setText(QStringLiteral("12"));
        tile->SetOpacity(0.7f);
        tile->setGeometry(10, 10, 180, 180);
        tile->show();
        return tile;
    }
    static QImage face(TileButton* tile) { return tile->grab().toImage(); }

private slots:
    void init() {
        host = std::make_unique<QWidget>();
        host->setStyleSheet(sheet(QStringLiteral("#ffffff")));
        host->resize(400, 400);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }
    void cleanup() { host.reset(); }

    void aChangeOfLookIsDrawnAfresh_data() {
        QTest::addColumn<std::function<void(TileButton*)>>("change");
        using Change = std::function<void(TileButton*)>;
        QTest::newRow("text") << Change([](TileButton* t) { t->setText(QStringLiteral("3")); });
        QTest::newRow("opacity") << Change([](TileButton* t) { t->SetOpacity(0.3f); });
        QTest::newRow("own enabled flag") << Change([](TileButton* t) { t->setEnabled(false); });
        QTest::newRow("size") << Change([](TileButton* t) { t->resize(120, 90); });
        QTest::newRow("pressed") << Change([](TileButton* t) { t->setDown(true); });
        QTest::newRow("font") << Change([](TileButton* t) {
            QFont f = t->font();
            f.setPixelSize(12);
            t->setFont(f);
        });
        QTest::newRow("parent's style sheet") << Change([](TileButton* t) {
            t->parentWidget()->setStyleSheet(sheet(QStringLiteral("#20a0ff")));
        });
        QTest::newRow("dynamic property") << Change([](TileButton* t) {
            t->setProperty("marked", true);
            t->style()->unpolish(t);
            t->style()->polish(t);
        });
    }
    void aChangeOfLookIsDrawnAfresh() {
        QFETCH(std::function<void(TileButton*)>, change);
        TileButton* painted = makeTile();
        const QImage before = face(painted);

        // The same tile is grabbed before and after, so a stale cached face would show up as an
        // image equal to before.
        change(painted);
        const QImage after = face(painted);
        TileButton* fresh = makeTile();
        change(fresh);

        QVERIFY2(after != before, "the change must show, or this case proves nothing");
        // A tile made fresh and then changed is the reference for how the changed tile must look.
        QCOMPARE(after, face(fresh));
    }

    void anUnchangedTileLooksTheSameOnEveryPaint() {
        TileButton* tile = makeTile();
        const QImage first = face(tile);
        // A move alone leaves the look unchanged, so the repaint must match the first grab pixel
        // for pixel.
        tile->move(60, 40);
        tile->update();
        QCOMPARE(face(tile), first);
    }
};

QTEST_MAIN(TileButtonFaceTest)
#include "TileButtonFaceTest.moc"
