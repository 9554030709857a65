#include "ManualAnimationDriver.h"

#include "resources/Fonts.h"
#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/effects/GlowEffect.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/style/StyleBook.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Warnings printed while a sheet is applied and drawn: Qt reports a sheet it cannot parse, or a
// property it cannot set, only this way.
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings << message;
    previousHandler(type, context, message);
}

struct WarningCapture {
    WarningCapture() {
        capturedWarnings.clear();
        previousHandler = qInstallMessageHandler(captureWarnings);
    }
    ~WarningCapture() { qInstallMessageHandler(previousHandler); }
};

const QString kBase = QStringLiteral(":/style/tile");

QString variantPath(const char* suffix) {
    return kBase + QLatin1Char('-') + QLatin1String(suffix) + QStringLiteral(".qss");
}

// Settles the switch's thumb slide and the repaints that follow a change of sheet.
void settle(ManualAnimationDriver& driver) {
    driver.advanceBy(ToggleSwitch::kSlideMs + 50);
    QCoreApplication::processEvents();
}

} // namespace

class StyleBookTest : public QObject {
    Q_OBJECT

    static void addVariantRows() {
        QTest::addColumn<StyleBook::Variant>("variant");
        QTest::addColumn<QString>("path");
        QTest::newRow("default") << StyleBook::Variant::Default << variantPath("default");
        QTest::newRow("osx") << StyleBook::Variant::OSX << variantPath("osx");
        QTest::newRow("ios") << StyleBook::Variant::IOS << variantPath("ios");
        QTest::newRow("android") << StyleBook::Variant::Android << variantPath("android");
    }

private slots:
    void initTestCase() { loadEmbeddedFonts(); }

    void everyVariantIsACompleteSheetOfItsOwn_data() { addVariantRows(); }

    void everyVariantIsACompleteSheetOfItsOwn() {
        QFETCH(StyleBook::Variant, variant);
        QFETCH(QString, path);

        // The book falls back to the default sheet for a variant it could not read, so a file
        // missing from the resources would pass unnoticed without looking at the file itself.
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString own = QString::fromUtf8(file.readAll());
        StyleBook book;
        book.SetVariantFiles(kBase);
        const QString sheet = book.StyleSheet(variant);
        QVERIFY(!sheet.trimmed().isEmpty());
        QCOMPARE(sheet, own);
        if (variant != StyleBook::Variant::Default)
            QVERIFY(sheet != book.StyleSheet(StyleBook::Variant::Default));

        // Every image it names is in the resources and loads.
        static const QRegularExpression url(QStringLiteral(R"(url\(\s*([^)\s]+)\s*\))"));
        int images = 0;
        for (const auto& match : url.globalMatch(sheet)) {
            const QString image = match.captured(1);
            QVERIFY2(!QImage(image).isNull(), qPrintable(image));
            ++images;
        }
        QVERIFY(images > 0);

        // Applied to the window and drawn, popup list included, it draws no complaint.
        // The window applies its platform's sheet as it is built; clear it so the sheet under
        // test is read and drawn anew while the warnings are watched.
        TForm1 form;
        form.setStyleSheet(QString());
        {
            WarningCapture capture;
            form.setStyleSheet(sheet);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // The popup frame, drawn without opening it: the offscreen platform cannot grab the
            // keyboard for a popup and would say so.
            form.cbTileRect->view()->window()->grab();
            form.grab();
            form.Tile->grab();
            form.MultiView1->grab();
            QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join(u'\n')));
        }

        // Every look shows the switch on in the game's turquoise.
        QCOMPARE(form.Switch1->TrackOnColor(), QColor(0, 206, 209));
    }

    void everyVariantPaintsButLeavesThePlacesToTheWindow_data() { addVariantRows(); }

    void everyVariantPaintsButLeavesThePlacesToTheWindow() {
        // Qt resets size limits a sheet set to none rather than to the window's own when the
        // sheet goes, so a sheet that sized or moved anything would leave the plain look with
        // other places than the window designed.
        QFETCH(StyleBook::Variant, variant);
        ManualAnimationDriver driver;
        TForm1 form;
        form.setStyleSheet(form.StyleBook1->StyleSheet(variant));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto places = [&form] {
            QStringList list;
            for (const QWidget* w : form.findChildren<QWidget*>()) {
                // The game's own widgets; the parts inside Qt's controls are the style's to place.
                if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                const QRect r = w->geometry();
                list << QStringLiteral("%1 %2 %3,%4 %5x%6")
                            .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height());
            }
            return list;
        };
        settle(driver);
        const QStringList styled = places();
        form.Switch1->click();
        settle(driver);
        QCOMPARE(places(), styled);
    }

    void switchingTheStyleOffAndOnBringsTheCustomLookBack_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Form1", "tbSetting", "btnNewGame", "cbTileRect", "SpinBox1",
                                 "Switch1", "ListBoxItem3", "Button1", "MultiView1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void switchingTheStyleOffAndOnBringsTheCustomLookBack() {
        QFETCH(QString, name);
        ManualAnimationDriver driver;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* widget = name == form.objectName() ? &form : form.findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // The drawer is hidden while closed; give it its open size so it draws something.
        form.MultiView1->resize(220, form.height());
        // The new-game glow pulses from start-up; hold it still so both looks compare.
        form.FloatAnimationNewGame->Stop();
        form.GlowEffectNewGame->SetSoftness(0.5f);

        const QString custom = form.StyleBook1->CurrentStyleSheet();
        QVERIFY(!custom.isEmpty());
        QCOMPARE(form.styleSheet(), custom);
        settle(driver);
        const QImage styled = widget->grab().toImage();

        form.Switch1->click();
        settle(driver);
        QVERIFY(!form.Switch1->isChecked());
        QCOMPARE(form.styleSheet(), QString());
        QVERIFY(widget->grab().toImage() != styled);

        form.Switch1->click();
        settle(driver);
        QVERIFY(form.Switch1->isChecked());
        QCOMPARE(form.styleSheet(), custom);
        // The glow reads its button's look again before the next frame.
        QTRY_COMPARE(widget->grab().toImage(), styled);
    }
};

QTEST_MAIN(StyleBookTest)
#include "StyleBookTest.moc"
