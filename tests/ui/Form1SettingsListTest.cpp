#include "GameWindowFixture.h"
#include "SpinBoxButtons.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/ElidedLabel.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/layouts/DrawerView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

// The settings list as the pointer and the eye meet it: the wheel over its controls, and its
// rows' texts beside them, on the page and in the 200-wide list of the drawer.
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
    // What a row's text draws, alone on a clear image of the row's size.
    QImage rowText(ListBoxItem* row) const {
        auto* label = row->findChild<ElidedLabel*>(QStringLiteral("itemText"));
        QImage image(row->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        label->render(&image, label->pos(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    // The columns of `image` that hold a drawn pixel: [first, last], or {-1, -1}.
    static QPair<int, int> inkColumns(const QImage& image) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qAlpha(image.pixel(x, y)) != 0) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }

private slots:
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

    // A row's text is drawn only left of its control, ending in "…" where it does not fit, and
    // whole where it does.
    void aRowDrawsItsTextOnlyLeftOfItsControl_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("control");
        // "whole", "cut", "none", or "some" where it depends on the font whether the text fits.
        QTest::addColumn<QString>("shown");
        const struct {
            const char* row;
            const char* control;
            const char* onPage;
            const char* narrow; // the page of a window 270 wide
            const char* inDrawer;
        } rows[] = {{"ListBoxItem3", "cbTileRect", "whole", "cut", "none"},
                    {"ListBoxItem2", "SpinBox1", "whole", "cut", "none"},
                    // 151 wide in the game's font, where the narrow page leaves 149.
                    {"ListBoxItem4", "Switch1", "whole", "cut", "some"}};
        for (const auto& r : rows) {
            const auto add = [&](const char* where, const char* shown) {
                QTest::addRow("%s, %s", where, r.control)
                    << QString::fromLatin1(where) << QString::fromLatin1(r.row)
                    << QString::fromLatin1(r.control) << QString::fromLatin1(shown);
            };
            add("page", r.onPage);
            add("narrow page", r.narrow);
            add("drawer", r.inDrawer);
        }
    }
    void aRowDrawsItsTextOnlyLeftOfItsControl() {
        QFETCH(QString, where);
        QFETCH(QString, row);
        QFETCH(QString, control);
        QFETCH(QString, shown);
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
        auto* label = item->findChild<ElidedLabel*>(QStringLiteral("itemText"));
        QCOMPARE(label->text(), item->Text());

        const auto [first, last] = inkColumns(rowText(item));
        if (shown == QStringLiteral("none")) {
            QCOMPARE(first, -1);
            QCOMPARE(label->ShownText(), QString());
            return;
        }
        QVERIFY(first >= 12);
        QVERIFY2(last < widget->geometry().left(),
                 qPrintable(QStringLiteral("text to %1, control from %2")
                                .arg(last)
                                .arg(widget->geometry().left())));
        if (shown == QStringLiteral("whole")) {
            QCOMPARE(label->ShownText(), item->Text());
        } else if (shown == QStringLiteral("some") && label->ShownText() == item->Text()) {
            return;
        } else {
            QVERIFY2(label->ShownText().endsWith(QStringLiteral("…")),
                     qPrintable(label->ShownText()));
            QVERIFY(item->Text().startsWith(label->ShownText().chopped(1)));
        }
    }
};

QTEST_MAIN(Form1SettingsListTest)
#include "Form1SettingsListTest.moc"
