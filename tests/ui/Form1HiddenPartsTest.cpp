#include "ManualAnimationDriver.h"
#include "RecordingRandom.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/layouts/DrawerView.h"

#include <QImage>
#include <QPushButton>
#include <QtTest>

// The tile page and the drawer start hidden, and the window leaves their contents unstyled
// until after its first paint (the game then calls PolishHiddenParts) or until they are first
// shown. Either way they must look exactly as they do when everything was styled before the
// window was first shown.
class Form1HiddenPartsTest : public QObject {
    Q_OBJECT

    enum class Polish { BeforeShow, AfterShow, Never };

    struct Look {
        QImage tilePage;
        QImage drawer;
    };

    // The tile page after a seeded new game, and the open drawer, of a window whose hidden
    // parts are polished at `when`.
    static Look lookWith(Polish when) {
        ManualAnimationDriver driver;
        TForm1 form;
        form.SetRandomSource(std::make_unique<RecordingRandom>(7));
        if (when == Polish::BeforeShow)
            form.PolishHiddenParts();
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            return {};
        if (when == Polish::AfterShow)
            form.PolishHiddenParts();

        QTest::mouseClick(form.btnNewGame, Qt::LeftButton);
        driver.advanceBy(400);
        Look look;
        look.tilePage = form.Tile->grab().toImage();
        QTest::mouseClick(form.btnGotoSetting, Qt::LeftButton);
        driver.advanceBy(400);
        QTest::mouseClick(form.btnMaster, Qt::LeftButton);
        driver.advanceBy(DrawerView::kSlideMs + 50);
        look.drawer = form.MultiView1->grab().toImage();
        return look;
    }

private slots:
    void hiddenPartsLookTheSameWhenEverTheyArePolished_data() {
        QTest::addColumn<Polish>("when");
        QTest::newRow("just after the first paint") << Polish::AfterShow;
        QTest::newRow("as they are first shown") << Polish::Never;
    }
    void hiddenPartsLookTheSameWhenEverTheyArePolished() {
        QFETCH(Polish, when);
        const Look reference = lookWith(Polish::BeforeShow);
        QVERIFY(!reference.tilePage.isNull() && !reference.drawer.isNull());
        const Look look = lookWith(when);
        QCOMPARE(look.tilePage, reference.tilePage);
        QCOMPARE(look.drawer, reference.drawer);
    }
};

QTEST_MAIN(Form1HiddenPartsTest)
#include "Form1HiddenPartsTest.moc"
