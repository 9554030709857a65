#include "GameWindowFixture.h"
#include "SpinBoxButtons.h"
#include "SystemFonts.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/layouts/DrawerView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

// The settings list as the pointer and the eye meet it: the wheel over its controls, and its
// rows' texts beside or above them, on the page and in the 200-wide list of the drawer.
class Form1SettingsListTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    QScrollBar* bar() const { return form->lbSetting->verticalScrollBar(); }
    // A notch of the wheel, down or up, as the window system delivers it: to the widget under
    // the pointer, and on to its parents for as long as none takes it.
    void wheel(QWidget* over, int notches) {
        const QPointF local = over->mapTo(form.get(), QPointF(over->rect().center()));
        QWindowSystemInterface::handleWheelEvent(form->windowHandle(), local,
                                                 form->mapToGlobal(local), QPoint(),
                                                 QPoint(0, -120 * notches));
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    void pointerTo(QWidget* over) {
        QTest::mouseMove(form->windowHandle(), over->mapTo(form.get(), over->rect().center()));
    }
    int valueOf(QWidget* control) const {
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            return spin->value();
        return qobject_cast<QComboBox*>(control)->currentIndex();
    }
    // Where a row's text draws: the rectangle, in the row, of its drawn pixels; empty if none.
    static QRect rowTextInk(ListBoxItem* row) {
        auto* label = row->findChild<QLabel*>(QStringLiteral("itemText"));
        QImage image(row->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        label->render(&image, label->pos(), QRegion(), QWidget::DrawChildren);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

private slots:
    void initTestCase() {
        const QString wrong = systemFontsMismatch();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    void init() {
        QVERIFY(openActiveWindow());
        // Short enough for the list to scroll.
        form->resize(form->width(), 260);
        QCoreApplication::processEvents();
        QVERIFY(bar()->isVisible());
    }
    void cleanup() { closeWindow(); }

    void theWheelOverAControlNotChosenScrollsTheList_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("spin box") << QStringLiteral("SpinBox1");
        // At its last item, where it used to take the wheel and stop the list.
        QTest::newRow("combo box") << QStringLiteral("cbTileRect");
    }
    void theWheelOverAControlNotChosenScrollsTheList() {
        QFETCH(QString, control);
        auto* widget = form->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        form->lbSetting->ensureWidgetVisible(widget, 0, 0);
        QCoreApplication::processEvents();
        pointerTo(widget);
        const int value = valueOf(widget);
        int scrolled = bar()->value();
        QVERIFY(scrolled < bar()->maximum());
        wheel(widget, 1);
        QVERIFY(bar()->value() > scrolled);
        QCOMPARE(valueOf(widget), value);

        // Chosen, by a click on a step or by the focus, it takes the wheel, and the list stays.
        form->lbSetting->ensureWidgetVisible(widget, 0, 0);
        QCoreApplication::processEvents();
        if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            const QPoint up = spinBoxButton(spin, QStyle::SC_SpinBoxUp).center();
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                              spin->mapTo(form.get(), up));
            QCOMPARE(spin->value(), value + 1);
        } else {
            widget->setFocus();
        }
        scrolled = bar()->value();
        const int chosen = valueOf(widget);
        // Up, for the combo box is at its last item.
        wheel(widget, -1);
        QCOMPARE(bar()->value(), scrolled);
        QVERIFY(valueOf(widget) != chosen);
        // The step leaves no highlighted number behind.
        if (auto* text = widget->findChild<QLineEdit*>())
            QVERIFY(!text->hasSelectedText());

        if (qobject_cast<QSpinBox*>(widget) != nullptr) {
            // Once the pointer has left it, the spin box is passed over again.
            pointerTo(form->ListBoxGroupHeader2);
            form->lbSetting->ensureWidgetVisible(widget, 0, 0);
            QCoreApplication::processEvents();
            pointerTo(widget);
            const int now = valueOf(widget);
            scrolled = bar()->value();
            wheel(widget, 1);
            QCOMPARE(valueOf(widget), now);
            QVERIFY(bar()->value() > scrolled);
        }
    }

    // A row's text stands left of its control where it fits there whole, in the row's designed
    // height; where it does not, on a line of its own above the control, the row grown by that
    // line. Either way it is all shown and never under the control.
    void aRowShowsItsWholeTextBesideOrAboveItsControl_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("above");
        const struct {
            const char* row;
            const char* control;
            bool onPage;
            bool narrow; // the page of a window 270 wide
            bool inDrawer;
        } rows[] = {{"ListBoxItem3", "cbTileRect", false, true, true},
                    {"ListBoxItem2", "SpinBox1", false, true, true},
                    // 151 wide in the embedded font, where 149 are left beside the switch.
                    {"ListBoxItem4", "Switch1", false, true, true}};
        for (const auto& r : rows) {
            const auto add = [&](const char* where, bool above) {
                QTest::addRow("%s, %s", where, r.control)
                    << QString::fromLatin1(where) << QString::fromLatin1(r.row)
                    << QString::fromLatin1(r.control) << above;
            };
            add("page", r.onPage);
            add("narrow page", r.narrow);
            add("drawer", r.inDrawer);
        }
    }
    void aRowShowsItsWholeTextBesideOrAboveItsControl() {
        QFETCH(QString, where);
        QFETCH(QString, row);
        QFETCH(QString, control);
        QFETCH(bool, above);
        form->resize(where == QStringLiteral("narrow page") ? 270 : 411, 700);
        if (where == QStringLiteral("drawer")) {
            form->MultiView1->Open();
            driver->advanceBy(400);
            QVERIFY(form->MultiView1->IsOpen());
            QCOMPARE(form->lbSetting->width(), 200);
        }
        QCoreApplication::processEvents();
        auto* item = form->findChild<ListBoxItem*>(row);
        auto* widget = form->findChild<QWidget*>(control);
        auto* label = item->findChild<QLabel*>(QStringLiteral("itemText"));
        QCOMPARE(label->text(), item->Text());
        QCOMPARE(item->LabelAbove(item->width()), above);

        // All of the text has room in its label, and its pixels lie in the label.
        QVERIFY(label->isVisible());
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
        const QRect ink = rowTextInk(item);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(label->geometry().contains(ink),
                 qPrintable(QStringLiteral("text drawn at %1,%2 %3x%4")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        QVERIFY(ink.left() >= 12);
        const QRect field = widget->geometry();
        if (above) {
            QVERIFY(ink.bottom() < field.top());
            QVERIFY(item->height() > item->DesignHeight());
        } else {
            QVERIFY2(ink.right() < field.left(),
                     qPrintable(QStringLiteral("text to %1, control from %2")
                                    .arg(ink.right())
                                    .arg(field.left())));
            QCOMPARE(item->height(), item->DesignHeight());
        }
        // The control keeps its designed height and its margins below whatever is above it.
        QCOMPARE(item->height() - field.bottom() - 1, widget == form->Switch1 ? 15 : 10);
    }
};

QTEST_MAIN(Form1SettingsListTest)
#include "Form1SettingsListTest.moc"
