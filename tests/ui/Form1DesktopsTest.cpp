#include "DesktopPalettes.h"
#include "GameWindowFixture.h"
#include "SystemFonts.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolBar.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/style/Contrast.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QtTest>

namespace {

// The desktop's own font at GNOME's default size and at the size of a player who wants larger
// text.
constexpr int kDefaultPoints = 11;
constexpr int kLargePoints = 16;

// What a text draws and how well it reads, in the window's coordinates.
struct TextInk {
    QRect rect;
    double contrast = 0;
};

} // namespace

// The game on the desktops players have, in the platform look (the custom style off), where it
// takes the desktop's palette and font size: Adwaita's light and dark palettes, the desktop's
// font at 11 and 16 points, the window at its designed size, at its smallest and with the
// drawer open; at the scale factor and with the system fonts ctest runs it with (1, 1.5 and 2;
// without a CJK font and with one as the desktop's first choice). On each, every text of the
// settings takes the desktop's size, is shown whole, stands clear of every control and reads
// 4.5:1 against what lies behind it (3:1 where large); every field keeps the room its font asks
// for; the switch, off, reads 3:1 against its row and its thumb 3:1 against its track. After a
// win the revealed tile's number reads 3:1 against its face (large text) in either look.
class Form1DesktopsTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    // The window as a desktop with `desktop`'s palette and a font of `points` makes it.
    bool openOn(Desktop desktop, int points) {
        QApplication::setPalette(desktopPalette(desktop));
        desktopFont = QFont(QStringLiteral("Sans"), points);
        return openWindow();
    }
    void platformLook() {
        form->Switch1->setChecked(false);
        driver->advanceBy(ToggleSwitch::kSlideMs + 50);
        QCoreApplication::processEvents();
    }
    // `area` (in the window) as the window draws it now, one pixel for each of the screen's.
    QImage shot(const QRect& area) const { return form->grab(area).toImage(); }
    QRect inWindow(const QWidget* w) const {
        return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size());
    }

    // Where `w`'s text draws and its contrast against what lies behind it: the pixels that
    // change when the text is drawn in no colour at all, at their most contrasting.
    TextInk textInk(QWidget* w) const {
        const QRect area = inWindow(w);
        const QImage drawn = shot(area);
        QPalette clear = w->palette();
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            clear.setColor(role, Qt::transparent);
        const QPalette kept = w->palette();
        w->setPalette(clear);
        const QImage bare = shot(area);
        w->setPalette(kept);
        return compare(drawn, bare, area);
    }
    static TextInk compare(const QImage& drawnImage, const QImage& bareImage, const QRect& area) {
        const QImage drawn = drawnImage.convertToFormat(QImage::Format_RGB32);
        const QImage bare = bareImage.convertToFormat(QImage::Format_RGB32);
        TextInk ink;
        QRect pixels;
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                if (a[x] == b[x])
                    continue;
                pixels |= QRect(x, y, 1, 1);
                ink.contrast = std::max(ink.contrast, ContrastRatio(QColor(a[x]), QColor(b[x])));
            }
        }
        const qreal ratio = drawnImage.devicePixelRatio();
        ink.rect = QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio)
                       .toAlignedRect()
                       .translated(area.topLeft());
        return ink;
    }
    // WCAG's large text: 18 points (24 pixels), or 14 points (18.66 pixels) bold.
    static double neededContrast(const QWidget* w) {
        const QFontInfo font(w->font());
        const bool large = font.pixelSize() >= 24 || (font.bold() && font.pixelSize() >= 19);
        return large ? 3.0 : 4.5;
    }

    // The texts of the settings list and the title over it.
    QList<QWidget*> settingsTexts(QWidget* title) const {
        QList<QWidget*> texts{title};
        texts << form->ListBoxGroupHeader1 << form->ListBoxGroupHeader2
              << form->ListBoxGroupFooter1;
        texts << form->btnNewGame << form->cbTileRect << form->SpinBox1->findChild<QLineEdit*>();
        for (ListBoxItem* row : {form->ListBoxItem3, form->ListBoxItem2, form->ListBoxItem4})
            texts << row->findChild<QLabel*>(QStringLiteral("itemText"));
        return texts;
    }
    QList<QWidget*> controls(QWidget* title) const {
        QList<QWidget*> all;
        all << form->btnNewGame << form->cbTileRect << form->SpinBox1 << form->Switch1;
        if (title == form->Label2)
            all << form->btnMaster << form->btnGotoTile;
        else
            all << form->TrackBar1;
        return all;
    }

private slots:
    void initTestCase() {
        const QString wrong = systemFontsMismatch();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    void cleanup() { closeWindow(); }

    void theSettingsReadOnEveryDesktop_data() {
        QTest::addColumn<Desktop>("desktop");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("place");
        for (const auto& [name, desktop] : kDesktops)
            for (int points : {kDefaultPoints, kLargePoints})
                for (const char* place : {"designed", "smallest", "drawer", "smallest drawer"})
                    QTest::addRow("%s, %d pt, %s", name, points, place)
                        << desktop << points << QString::fromLatin1(place);
    }
    void theSettingsReadOnEveryDesktop() {
        QFETCH(Desktop, desktop);
        QFETCH(int, points);
        QFETCH(QString, place);
        QVERIFY(openOn(desktop, points));
        platformLook();
        if (place.startsWith(QStringLiteral("smallest")))
            form->resize(1, 1);
        QWidget* title = form->Label2;
        if (place.endsWith(QStringLiteral("drawer"))) {
            form->MultiView1->Open();
            driver->advanceBy(DrawerView::kSlideMs + 50);
            title = form->Label3;
        }
        QCoreApplication::processEvents();

        const QRect list = inWindow(form->lbSetting->viewport());
        for (QWidget* text : settingsTexts(title)) {
            const QString name = text->objectName();
            // Scrolled into view, so that all of it is drawn.
            if (text != title)
                form->lbSetting->ensureWidgetVisible(text, 0, 0);
            QCoreApplication::processEvents();
            QCOMPARE(text->font().pointSize(), points);

            // Whole: it has the room its lines need, and stands inside the list's width.
            if (auto* label = qobject_cast<QLabel*>(text)) {
                const QSize needed =
                    label->wordWrap() ? QSize(0, label->heightForWidth(label->width()))
                                      : QSize(label->fontMetrics().horizontalAdvance(label->text()),
                                              label->fontMetrics().height());
                QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                         qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                        .arg(name)
                                        .arg(needed.width())
                                        .arg(needed.height())
                                        .arg(label->width())
                                        .arg(label->height())));
            }
            const TextInk ink = textInk(text);
            QVERIFY2(!ink.rect.isEmpty(), qPrintable(name));
            if (text != title)
                QVERIFY2(list.contains(ink.rect), qPrintable(name));
            QVERIFY2(inWindow(text).contains(ink.rect), qPrintable(name));
            // Clear of every control, but its own.
            for (QWidget* control : controls(title)) {
                if (control != text && !control->isAncestorOf(text) && control->isVisible())
                    QVERIFY2(!inWindow(control).intersects(ink.rect),
                             qPrintable(name + QStringLiteral(" under ") + control->objectName()));
            }
            QVERIFY2(ink.contrast >= neededContrast(text),
                     qPrintable(QStringLiteral("%1 reads %2:1").arg(name).arg(ink.contrast)));
        }

        // Every field has the room its font asks for, whole inside its row.
        for (QWidget* field :
             {static_cast<QWidget*>(form->btnNewGame), static_cast<QWidget*>(form->cbTileRect),
              static_cast<QWidget*>(form->SpinBox1)}) {
            QVERIFY2(field->minimumSizeHint().width() <= field->width() &&
                         field->sizeHint().height() <= field->height(),
                     qPrintable(field->objectName()));
            QVERIFY(field->x() >= 0 && field->geometry().right() < field->parentWidget()->width());
        }

        // The switch, off, against its row, and its thumb against its track.
        ToggleSwitch* toggle = form->Switch1;
        form->lbSetting->ensureWidgetVisible(toggle, 0, 0);
        QCoreApplication::processEvents();
        QVERIFY(!toggle->isChecked());
        const QImage row = shot(inWindow(form->ListBoxItem4));
        const qreal ratio = row.devicePixelRatio();
        const auto at = [&](QPointF inRow) { return row.pixelColor((inRow * ratio).toPoint()); };
        const QPointF corner = toggle->pos();
        const QRectF thumb = toggle->ThumbRect().translated(corner);
        const QColor around = at(corner + QPointF(-4, toggle->height() / 2.0));
        const QColor track = at(corner + QPointF(toggle->width() - 9, toggle->height() / 2.0));
        const QColor knob = at(thumb.center());
        QCOMPARE(around, desktopPalette(desktop).color(QPalette::Window));
        QVERIFY2(ContrastRatio(track, around) >= 3.0,
                 qPrintable(track.name() + QStringLiteral(" on ") + around.name()));
        QVERIFY2(ContrastRatio(knob, track) >= 3.0,
                 qPrintable(knob.name() + QStringLiteral(" on ") + track.name()));
    }

    // The window is never smaller than its pages need: at its smallest the tile page shows all
    // of the board under its toolbar, in either format, and the title clear of the arrow.
    void theSmallestWindowShowsTheWholeBoard_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("square") << 1;
        QTest::newRow("stretched") << 0;
    }
    void theSmallestWindowShowsTheWholeBoard() {
        QFETCH(int, format);
        QVERIFY(openOn(Desktop::Light, kLargePoints));
        form->resize(1, 1);
        QCoreApplication::processEvents();
        QCOMPARE(form->size(), form->minimumSize());
        newGame();
        form->cbTileRect->setCurrentIndex(format);
        QCoreApplication::processEvents();
        const QRect page = inWindow(form->Tile).adjusted(0, form->tbTile->height(), 0, 0);
        for (TileButton* tile : form->BoardChildren()) {
            QVERIFY(page.contains(inWindow(tile)));
            // Its 30-unit number no smaller than the design's smallest text, 12.
            QVERIFY(tile->height() >= 0.4 * 99 - 1);
        }
        const TextInk title = textInk(form->Label1);
        QVERIFY(!inWindow(form->btnGotoSetting).intersects(title.rect));
    }

    void theRevealedTileReadsOnEveryDesktop_data() {
        QTest::addColumn<Desktop>("desktop");
        QTest::addColumn<bool>("styled");
        for (const auto& [name, desktop] : kDesktops) {
            QTest::addRow("%s, platform look", name) << desktop << false;
            QTest::addRow("%s, custom style", name) << desktop << true;
        }
    }
    void theRevealedTileReadsOnEveryDesktop() {
        QFETCH(Desktop, desktop);
        QFETCH(bool, styled);
        QVERIFY(openOn(desktop, kDefaultPoints));
        if (!styled)
            platformLook();
        // The quickest slides, and animation time in long frames: only where it ends is looked
        // at, and the glows draw every frame (at scale 2, 12 s for the fade in 16 ms frames).
        form->SpinBox1->setValue(0);
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        driver->advanceBy(400, 100);
        knownBoard();
        QTest::mouseClick(tileOnCell(7), Qt::LeftButton);
        driver->advanceBy(50);
        QTest::mouseClick(tileOnCell(6), Qt::LeftButton); // face 7 goes home: solved
        driver->advanceBy(50);
        QVERIFY(form->Cleared());
        driver->advanceBy(1000, 250); // the missing tile's fade-in
        TileButton* revealed = form->BlankTile();
        QCOMPARE(revealed->DrawnOpacity(), 0.9f * TileButton::DisabledOpacity);

        // Its number, against the same tile drawn without it.
        const QRect area = inWindow(revealed);
        const QImage drawn = shot(area);
        const QString face = revealed->text();
        revealed->setText(QString());
        const QImage bare = shot(area);
        revealed->setText(face);
        const TextInk ink = compare(drawn, bare, area);
        QVERIFY(!ink.rect.isEmpty());
        // 30 units on a board drawn at 0.89 of its design here, 26 pixels: large text.
        QVERIFY(revealed->height() * 30 / 99 >= 24);
        QVERIFY2(ink.contrast >= 3.0, qPrintable(QString::number(ink.contrast)));
    }
};

QTEST_MAIN(Form1DesktopsTest)
#include "Form1DesktopsTest.moc"
