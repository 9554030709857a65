#include "BoardChecks.h"
#include "GameWindowFixture.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToolBar.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtGui/private/qguiapplication_p.h>
#include <QtTest>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// What a screen reader would have been sent: the event, its object, and the name and
// description the object had at that moment.
struct Heard {
    QAccessible::Event type;
    QPointer<QObject> object;
    QString name;
    QString description;
};
std::vector<Heard> heard;
// The object the screen reader is on: the last one Qt said took the focus. Qt 6.4's AT-SPI
// bridge sends a name or description change with the object where the text belongs, and Orca 43
// fails on one about the object it is on: each such change sent is noted as a fault.
QPointer<QObject> readerOn;
QStringList faults;

void recordEvent(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    QAccessibleInterface* iface = event->accessibleInterface();
    // A notification is read out as it shows; other objects showing say nothing.
    const bool notice = type == QAccessible::ObjectShow && iface != nullptr &&
                        iface->role() == QAccessible::Notification;
    const bool change = type == QAccessible::NameChanged || type == QAccessible::DescriptionChanged;
    if (change && event->object() == readerOn)
        faults << QStringLiteral("%1 of %2, which has the screen reader")
                      .arg(type == QAccessible::NameChanged ? "name" : "description",
                           event->object()->objectName());
    if (type == QAccessible::Focus)
        readerOn = event->object();
    if (!change && type != QAccessible::Focus && type != QAccessible::Alert && !notice)
        return;
    heard.push_back({type, event->object(), iface ? iface->text(QAccessible::Name) : QString(),
                     iface ? iface->text(QAccessible::Description) : QString()});
}

QAccessibleInterface* accessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class Form1AccessibilityTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    QString nameOf(QObject* object) { return accessibleOf(object)->text(QAccessible::Name); }
    QString boardDescription() {
        return accessibleOf(form->ScaledLayout1)->text(QAccessible::Description);
    }
    std::vector<Heard> heardOf(QAccessible::Event type, QObject* object) const {
        std::vector<Heard> found;
        for (const Heard& h : heard)
            if (h.type == type && h.object == object)
                found.push_back(h);
        return found;
    }
    // A key typed where the keyboard is: at the widget with the focus.
    void press(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key);
    }
    // A new game as a player without a mouse starts it: Space on the focused button.
    void keyboardNewGame() {
        form->btnNewGame->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        settle();
    }
    TileButton* focusedTile() const {
        return qobject_cast<TileButton*>(QApplication::focusWidget());
    }
    // The notices shown since `heard` was cleared, by the name each had as it showed.
    QStringList announced() const {
        QStringList names;
        for (const Heard& h : heard)
            if (h.type == QAccessible::ObjectShow)
                names << h.name;
        return names;
    }
    QString descriptionOf(QObject* object) {
        return accessibleOf(object)->text(QAccessible::Description);
    }
    // Where in `heard` the first event of `type` about `object` is; -1 if there is none.
    int whenHeard(QAccessible::Event type, QObject* object) const {
        for (std::size_t i = 0; i < heard.size(); ++i)
            if (heard[i].type == type && heard[i].object == object)
                return static_cast<int>(i);
        return -1;
    }
    // A screen reader about to read `object` as it takes the focus is told first that its name
    // and description changed, so that it drops what it kept of them.
    void toldBeforeItTakesTheFocus(QObject* object) {
        const int focus = whenHeard(QAccessible::Focus, object);
        QVERIFY(focus >= 0);
        for (QAccessible::Event change :
             {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
            const int told = whenHeard(change, object);
            QVERIFY(told >= 0);
            QVERIFY(told < focus);
        }
    }

private slots:
    void initTestCase() {
        // Offscreen there is no screen reader to switch accessibility on; do what one would.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform != nullptr);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(recordEvent);
    }
    void cleanupTestCase() {
        QAccessible::installUpdateHandler(nullptr);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }
    void init() {
        QVERIFY(openWindow());
        heard.clear();
        readerOn = nullptr;
        faults.clear();
    }
    void cleanup() {
        closeWindow();
        QCOMPARE(faults, QStringList());
    }

    void controlsHaveJapaneseNamesAndTheirRoles_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::newRow("to the tiles") << "btnGotoTile"
                                      << "タイルへ" << int(QAccessible::Button);
        QTest::newRow("to the settings") << "btnGotoSetting"
                                         << "設定へ" << int(QAccessible::Button);
        QTest::newRow("drawer button") << "btnMaster"
                                       << "メニュー" << int(QAccessible::Button);
        QTest::newRow("drawer") << "MultiView1"
                                << "メニュー" << int(QAccessible::Client);
        QTest::newRow("new game") << "btnNewGame"
                                  << "ニューゲーム" << int(QAccessible::Button);
        QTest::newRow("board") << "ScaledLayout1"
                               << "タイル盤" << int(QAccessible::Grouping);
        QTest::newRow("switch") << "Switch1"
                                << "アドバンスドスタイル" << int(QAccessible::CheckBox);
        QTest::newRow("spin box") << "SpinBox1"
                                  << "タイル移動速度" << int(QAccessible::SpinBox);
        QTest::newRow("slider") << "TrackBar1"
                                << "メニューの幅" << int(QAccessible::Slider);
        QTest::newRow("footer") << "ListBoxGroupFooter1"
                                << "制作 ルミナーク 2026" << int(QAccessible::StaticText);
        // A page is a panel called by the title on its toolbar: a screen reader reads it out as
        // the focus goes into the page, and skips a filler.
        QTest::newRow("settings page") << "Setting"
                                       << "設定" << int(QAccessible::Pane);
        QTest::newRow("tile page") << "Tile"
                                   << "ポコリス" << int(QAccessible::Pane);
    }
    void controlsHaveJapaneseNamesAndTheirRoles() {
        QFETCH(QString, object);
        QFETCH(QString, name);
        QFETCH(int, role);
        auto* widget = form->findChild<QWidget*>(object);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* iface = accessibleOf(widget);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(int(iface->role()), role);
    }

    // On AT-SPI a combo box's name is its current value, and a screen reader reads the label
    // it is labelled by before it; the other settings are labelled the same way.
    void theSettingsAreLabelledByTheirRows_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("role");
        QTest::newRow("combo box") << "cbTileRect"
                                   << "タイル表示形式" << int(QAccessible::ComboBox);
        QTest::newRow("spin box") << "SpinBox1"
                                  << "タイル移動速度" << int(QAccessible::SpinBox);
        QTest::newRow("switch") << "Switch1"
                                << "アドバンスドスタイル" << int(QAccessible::CheckBox);
    }
    void theSettingsAreLabelledByTheirRows() {
        QFETCH(QString, object);
        QFETCH(QString, label);
        QFETCH(int, role);
        QAccessibleInterface* iface = accessibleOf(form->findChild<QWidget*>(object));
        QCOMPARE(int(iface->role()), role);
        const auto labels = iface->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), label);
    }

    void theSpinBoxAndTheFooterSayWhatTheyDo() {
        QCOMPARE(accessibleOf(form->SpinBox1)->text(QAccessible::Description),
                 QStringLiteral("移動にかかる時間（0.1秒単位、0が最速）"));
        QCOMPARE(accessibleOf(form->ListBoxGroupFooter1)->text(QAccessible::Description),
                 QStringLiteral("このアプリについて"));
    }

    // Walks the whole tree as a screen reader would, from the window down, so a control added
    // later without a name is caught too.
    void everyControlInTheTreeHasAName() {
        newGame();
        const QList<QAccessible::Role> controls = {QAccessible::Button,  QAccessible::CheckBox,
                                                   QAccessible::SpinBox, QAccessible::ComboBox,
                                                   QAccessible::Slider,  QAccessible::RadioButton};
        int seen = 0;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
            const auto* widget = qobject_cast<const QWidget*>(iface->object());
            const bool control = controls.contains(iface->role()) ||
                                 (widget != nullptr && (widget->focusPolicy() & Qt::TabFocus));
            if (control) {
                ++seen;
                QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                         qPrintable(QStringLiteral("%1 %2 role %3")
                                        .arg(iface->object()->metaObject()->className(),
                                             iface->object()->objectName())
                                        .arg(int(iface->role()))));
            }
            // A combo box's popup list is part of it, not a control of its own.
            if (iface->role() == QAccessible::ComboBox)
                return;
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        walk(accessibleOf(form.get()));
        // 15 tiles, 3 tool buttons, new game, switch, spin box, combo box, slider.
        QVERIFY2(seen >= 23, qPrintable(QString::number(seen)));
    }

    void tileNamesFollowTheBoard() {
        newGame();
        knownBoard();
        TileButton* seven = tileOnCell(7);
        QCOMPARE(nameOf(tileOnCell(1)), QStringLiteral("1番 1行目 1列目"));
        QCOMPARE(nameOf(seven), QStringLiteral("7番 2行目 3列目"));
        QCOMPARE(nameOf(tileOnCell(16)), QStringLiteral("16番 4行目 4列目"));
        QCOMPARE(int(accessibleOf(seven)->role()), int(QAccessible::Button));
        QCOMPARE(nameOf(form->BlankTile()), QStringLiteral("空き 2行目 2列目"));
        QCOMPARE(boardDescription(), QStringLiteral("空き 2行目 2列目"));

        QTest::mouseClick(seven, Qt::LeftButton);
        // A sliding tile is still where it came from until the move is made.
        driver->advanceBy(50);
        QCOMPARE(nameOf(seven), QStringLiteral("7番 2行目 3列目"));
        settle();
        QCOMPARE(nameOf(seven), QStringLiteral("7番 2行目 2列目"));
        QCOMPARE(nameOf(form->BlankTile()), QStringLiteral("空き 2行目 3列目"));
        QCOMPARE(boardDescription(), QStringLiteral("空き 2行目 3列目"));

        // A scrambled board: every tile says its own face and the cell it stands on.
        newGame();
        QSet<QString> names;
        for (TileButton* t : form->BoardChildren()) {
            if (t == form->BlankTile())
                continue;
            const board::CellPos cell = form->GetCellOfTag(t->Tag());
            QCOMPARE(nameOf(t), QStringLiteral("%1番 %2行目 %3列目")
                                    .arg(t->text())
                                    .arg(cell.row + 1)
                                    .arg(cell.column + 1));
            names.insert(nameOf(t));
        }
        QCOMPARE(names.size(), 15);
    }

    void theHiddenBlankIsNotOnTheBoard() {
        newGame();
        knownBoard();
        QAccessibleInterface* board = accessibleOf(form->ScaledLayout1);
        QAccessibleInterface* blank = accessibleOf(form->BlankTile());
        QCOMPARE(board->childCount(), 15);
        QCOMPARE(board->indexOfChild(blank), -1);
        for (int i = 0; i < board->childCount(); ++i) {
            QAccessibleInterface* child = board->child(i);
            QVERIFY(child->object() != form->BlankTile());
            QVERIFY(child->text(QAccessible::Name).contains(QStringLiteral("番")));
            QCOMPARE(board->indexOfChild(child), i);
            QCOMPARE(child->parent()->object(), form->ScaledLayout1);
        }
        QVERIFY(board->child(15) == nullptr);
        QVERIFY(board->child(-1) == nullptr);
        // Also once the tile page is not on show: the blank stays out, the rest stay in.
        QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
        settle();
        QCOMPARE(board->childCount(), 15);
        QCOMPARE(board->indexOfChild(blank), -1);
    }

    void aScreenReaderPressFollowsTheRulesOfAClick() {
        newGame();
        knownBoard();
        QAccessibleActionInterface* far = accessibleOf(tileOnCell(16))->actionInterface();
        QAccessibleActionInterface* near = accessibleOf(tileOnCell(7))->actionInterface();
        QVERIFY(far != nullptr && near != nullptr);
        QVERIFY(near->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QSignalSpy refused(form.get(), &TForm1::MoveRefused);
        heard.clear();
        far->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(refused.size(), 1);
        QCOMPARE(announced(), QStringList({QStringLiteral("動かせません")}));
        near->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form->MovingTile(), tileOnCell(7));
        // Lost while the slide runs, and no refusal either.
        accessibleOf(tileOnCell(2))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(form->MovingTile(), tileOnCell(7));
        QCOMPARE(refused.size(), 1);
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 7);
        QCOMPARE(boardFault(*form), QString());
    }

    // A click gives a tile the focus, and the screen reader stays on it through its slide: the
    // announcer says where it went and where the gap is now, once the move is made.
    void aClickedMoveIsAnnounced() {
        closeWindow();
        QVERIFY(openActiveWindow());
        newGame();
        knownBoard();
        TileButton* seven = tileOnCell(7);
        heard.clear();
        QTest::mouseClick(seven, Qt::LeftButton);
        QCOMPARE(readerOn, seven);
        driver->advanceBy(50);
        // Nothing is said of the board while the tile is on its way.
        QCOMPARE(announced(), QStringList());
        QVERIFY(heardOf(QAccessible::DescriptionChanged, form->ScaledLayout1).empty());
        settle();
        QCOMPARE(announced(), QStringList({QStringLiteral("7番 2行目 2列目 空き 2行目 3列目")}));
        const auto status = heardOf(QAccessible::DescriptionChanged, form->ScaledLayout1);
        QCOMPARE(status.size(), std::size_t(1));
        QCOMPARE(status.front().description, QStringLiteral("空き 2行目 3列目"));
        QVERIFY(heardOf(QAccessible::Alert, form->ScaledLayout1).empty());
        QCOMPARE(QApplication::focusWidget(), seven);

        // A click that moves nothing is a refusal, and says nothing else; the tile it gives the
        // focus to is read as it takes it.
        heard.clear();
        TileButton* far = tileOnCell(16);
        QTest::mouseClick(far, Qt::LeftButton);
        settle();
        QCOMPARE(announced(), QStringList({QStringLiteral("動かせません")}));
        toldBeforeItTakesTheFocus(far);
        for (const Heard& h : heard)
            QVERIFY(h.object == far || h.object == heard.back().object);
    }

    // The last move made on the tile the screen reader is on: the announcer says the win with
    // it, once.
    void theWinIsAnnouncedOnce() {
        newGame();
        knownBoard();
        form->SpinBox1->setValue(0);
        QTest::mouseClick(tileOnCell(7), Qt::LeftButton);
        settle();
        heard.clear();
        QTest::mouseClick(tileOnCell(6), Qt::LeftButton); // face 7 goes home: solved
        driver->advanceBy(16);
        QVERIFY(form->Cleared());

        const auto alerts = heardOf(QAccessible::Alert, form->ScaledLayout1);
        QCOMPARE(alerts.size(), std::size_t(1));
        QCOMPARE(alerts.front().description, QStringLiteral("完成！おめでとうございます"));
        const auto status = heardOf(QAccessible::DescriptionChanged, form->ScaledLayout1);
        QVERIFY(!status.empty());
        QCOMPARE(status.back().description, QStringLiteral("完成！おめでとうございます"));
        const QStringList win = {QStringLiteral("7番 2行目 3列目 完成！おめでとうございます")};
        QCOMPARE(announced(), win);
        // The piece that was missing is a numbered tile again, and on the board.
        const auto blankName = heardOf(QAccessible::NameChanged, form->Button6);
        QCOMPARE(blankName.size(), std::size_t(1));
        QCOMPARE(blankName.front().name, QStringLiteral("6番 2行目 2列目"));
        QCOMPARE(accessibleOf(form->ScaledLayout1)->childCount(), 16);

        // The fade-in ending and clicks after the win add nothing.
        settle();
        for (TileButton* t : form->BoardChildren())
            QTest::mouseClick(t, Qt::LeftButton);
        settle();
        QCOMPARE(heardOf(QAccessible::Alert, form->ScaledLayout1).size(), std::size_t(1));
        QCOMPARE(announced(), win);

        // A new game takes the win back.
        newGame();
        QVERIFY(!form->Cleared());
        QVERIFY(boardDescription().startsWith(QStringLiteral("空き ")));
    }

    void aNewGameThatFailsAnnouncesNothing() {
        form->SetMessagePresenter([](QWidget*, const QString&) {});
        for (TileButton* t : form->BoardChildren())
            delete t;
        heard.clear();
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        for (const Heard& h : heard)
            QCOMPARE(int(h.type), int(QAccessible::Focus)); // the click's, on the button
    }

    // A screen reader follows the focus only inside the active frame: a filler or a frame that
    // is never active (what Qt makes of a plain window and of a QFrame) loses it.
    void theWindowIsTheActiveFrameAndItsToolBarsAreToolBars() {
        closeWindow();
        QVERIFY(openActiveWindow());
        QAccessibleInterface* window = accessibleOf(form.get());
        QCOMPARE(int(window->role()), int(QAccessible::Window));
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tile"));
        QVERIFY(window->state().active);
        for (QWidget* bar :
             {static_cast<QWidget*>(form->tbSetting), static_cast<QWidget*>(form->tbTile),
              static_cast<QWidget*>(form->ToolBar1)})
            QCOMPARE(int(accessibleOf(bar)->role()), int(QAccessible::ToolBar));
        // The tile page's title is read out on the way from the new-game button to the board.
        QAccessibleInterface* board = accessibleOf(form->ScaledLayout1);
        QCOMPARE(board->parent()->text(QAccessible::Name), QStringLiteral("ポコリス"));
    }

    // Started from the keys, the game goes on on the board: the focus is on the first tile the
    // Tab key reaches (the board is walked backwards), which is read out with the page's title
    // and where the gap is. Started with the mouse, the focus stays off the board.
    void aKeyboardNewGamePutsTheFocusOnTheBoard() {
        closeWindow();
        QVERIFY(openActiveWindow());
        keyboardNewGame();
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        TileButton* focus = focusedTile();
        QVERIFY(focus != nullptr);
        QCOMPARE(focus, form->BlankTile() == form->Button16 ? form->Button15 : form->Button16);
        QVERIFY(descriptionOf(focus).startsWith(QStringLiteral("空き ")));
        QCOMPARE(descriptionOf(focus), boardDescription());

        QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
        settle();
        newGame();
        QVERIFY(focusedTile() == nullptr);
    }

    // What a screen reader reads out after an arrow key: the moved tile takes the focus with
    // its new cell as its name and the new gap as its description, told to the reader just
    // before; also when the focus was off the board. A tile that keeps the focus, the reader on
    // it, has the announcer say both.
    void anArrowKeyMoveSaysTheTileAndTheGap() {
        closeWindow();
        QVERIFY(openActiveWindow());
        keyboardNewGame();
        knownBoard(6);
        TileButton* seven = tileOnCell(7);
        form->btnGotoSetting->setFocus(Qt::TabFocusReason);
        heard.clear();
        press(Qt::Key_Left);
        settle();
        QCOMPARE(focusedTile(), seven);
        toldBeforeItTakesTheFocus(seven);
        const Heard& focus = heard.at(std::size_t(whenHeard(QAccessible::Focus, seven)));
        QCOMPARE(focus.name, QStringLiteral("7番 2行目 2列目"));
        QCOMPARE(focus.description, QStringLiteral("空き 2行目 3列目"));
        QCOMPARE(announced(), QStringList());

        // The same tile back: the focus ends where it was, and the announcer says the win.
        heard.clear();
        press(Qt::Key_Right);
        settle();
        QCOMPARE(focusedTile(), seven);
        QCOMPARE(announced(),
                 QStringList({QStringLiteral("7番 2行目 3列目 完成！おめでとうございます")}));
    }

    // A tile reached by Tab after moves elsewhere on the board is read with the gap as it is
    // now, not as the reader last heard it from that tile.
    void aTileReachedByTabIsReadAsItIsNow() {
        closeWindow();
        QVERIFY(openActiveWindow());
        keyboardNewGame();
        knownBoard(6);
        TileButton* one = tileOnCell(1);
        one->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Left); // 7 into the gap
        settle();
        QCOMPARE(focusedTile(), tileOnCell(6));
        heard.clear();
        one->setFocus(Qt::TabFocusReason);
        toldBeforeItTakesTheFocus(one);
        QCOMPARE(heard.at(std::size_t(whenHeard(QAccessible::Focus, one))).description,
                 QStringLiteral("空き 2行目 3列目"));
    }

    // A key towards the border next to the gap moves nothing: a notice says so, each time, and
    // the focused tile still describes the gap.
    void aRefusedMoveIsAnnounced() {
        closeWindow();
        QVERIFY(openActiveWindow());
        keyboardNewGame();
        knownBoard(1);
        QSignalSpy refused(form.get(), &TForm1::MoveRefused);
        TileButton* focus = focusedTile();
        QVERIFY(focus != nullptr);
        heard.clear();
        press(Qt::Key_Right);
        settle();
        // What the window shows once the keys are in use, the focus ring with it.
        const QImage seen = form->grab().toImage();
        press(Qt::Key_Down);
        settle();
        QCOMPARE(refused.size(), 2);
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(focusedTile(), focus);
        const QString refusal = QStringLiteral("動かせません");
        QCOMPARE(announced(), QStringList({refusal, refusal}));
        const QString gap = QStringLiteral("空き 1行目 1列目");
        QCOMPARE(descriptionOf(focus), gap);
        // The notice is for the ear alone.
        QCOMPARE(form->grab().toImage(), seen);

        // Space on a tile out of line with the gap, as a player tabbing through the tiles does.
        TileButton* far = tileOnCell(16);
        far->setFocus(Qt::TabFocusReason);
        heard.clear();
        press(Qt::Key_Space);
        settle();
        QCOMPARE(refused.size(), 3);
        QCOMPARE(announced(), QStringList({refusal}));

        // With the focus off the board, the refusal takes it there.
        form->btnGotoSetting->setFocus(Qt::TabFocusReason);
        heard.clear();
        press(Qt::Key_Down);
        settle();
        QCOMPARE(refused.size(), 4);
        QVERIFY(focusedTile() != nullptr);
        QCOMPARE(announced(), QStringList({refusal}));

        // Moves that are made are no refusal; nor are keys after the win. The second move is
        // of the tile the first one moved, which keeps the focus: the win is announced.
        heard.clear();
        press(Qt::Key_Left);
        settle();
        press(Qt::Key_Right);
        settle();
        QVERIFY(form->Cleared());
        press(Qt::Key_Right);
        QCOMPARE(refused.size(), 4);
        QCOMPARE(announced(),
                 QStringList({QStringLiteral("2番 1行目 2列目 完成！おめでとうございます")}));
    }

    // On AT-SPI a combo box's name is its value, but a screen reader reads the label in its
    // place and looks for the value through a selection interface that Qt 6.4 does not have:
    // the value is the description too, read out on focus. A change on the box the reader is
    // on is announced, and the description follows as the box next takes the focus.
    void theTileShapeSaysItsValue() {
        QCOMPARE(descriptionOf(form->cbTileRect), QStringLiteral("正方形"));
        heard.clear();
        form->cbTileRect->setCurrentIndex(0);
        const auto change = heardOf(QAccessible::DescriptionChanged, form->cbTileRect);
        QCOMPARE(change.size(), std::size_t(1));
        QCOMPARE(change.front().description, QStringLiteral("フィット"));
        // Changed away from the focus, as by the settings being restored, it is not news.
        QCOMPARE(announced(), QStringList());

        closeWindow();
        QVERIFY(openActiveWindow());
        form->cbTileRect->setFocus(Qt::TabFocusReason);
        heard.clear();
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Up})
            press(key);
        QCOMPARE(announced(), QStringList({QStringLiteral("フィット"), QStringLiteral("正方形"),
                                           QStringLiteral("フィット")}));
        form->SpinBox1->setFocus(Qt::TabFocusReason);
        heard.clear();
        form->cbTileRect->setFocus(Qt::BacktabFocusReason);
        const int told = whenHeard(QAccessible::DescriptionChanged, form->cbTileRect);
        QVERIFY(told >= 0);
        QVERIFY(told < whenHeard(QAccessible::Focus, form->cbTileRect));
        QCOMPARE(descriptionOf(form->cbTileRect), QStringLiteral("フィット"));
    }

    // Minimised, a window is still called by its title (Qt would read its empty icon text).
    void aMinimisedWindowIsNamedByItsTitle() {
        TForm2 about;
        for (QWidget* window : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(&about)}) {
            window->showMinimized();
            QVERIFY(window->isMinimized());
            QVERIFY(!window->windowTitle().isEmpty());
            QCOMPARE(nameOf(window), window->windowTitle());
        }
    }

    // Tab reaches the speed, and the first a screen reader hears of it is its focus, which it
    // reads out by name and value; Up tells it the new value. A move of the text's cursor told
    // first made Orca take the spin box as already read, and say neither.
    void theSpeedIsReadOutAsTabReachesItAndAsItSteps() {
        struct Told {
            QAccessible::Event type;
            QObject* object;
            QVariant value;
        };
        static std::vector<Told> told;
        told.clear();
        closeWindow();
        QVERIFY(openActiveWindow());
        QSpinBox* speed = form->SpinBox1;
        form->cbTileRect->setFocus(Qt::TabFocusReason);
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            const auto* change = event->type() == QAccessible::ValueChanged
                                     ? static_cast<QAccessibleValueChangeEvent*>(event)
                                     : nullptr;
            told.push_back({event->type(), event->object(), change ? change->value() : QVariant()});
        });
        press(Qt::Key_Tab);
        press(Qt::Key_Up);
        QAccessible::installUpdateHandler(recordEvent);

        std::vector<Told> ofSpeed;
        for (const Told& t : told)
            if (t.object == speed || speed->isAncestorOf(qobject_cast<QWidget*>(t.object)))
                ofSpeed.push_back(t);
        QVERIFY(!ofSpeed.empty());
        QCOMPARE(ofSpeed.front().type, QAccessible::Focus);
        QCOMPARE(ofSpeed.front().object, speed);
        QAccessibleInterface* iface = accessibleOf(speed);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("タイル移動速度"));
        const auto changes = std::count_if(ofSpeed.begin(), ofSpeed.end(), [](const Told& t) {
            return t.type == QAccessible::ValueChanged && t.value == QVariant(4);
        });
        QCOMPARE(changes, 1);
        QCOMPARE(iface->valueInterface()->currentValue(), QVariant(4));
    }

    void aNewGameRenamesEveryTile() {
        newGame();
        heard.clear();
        newGame();
        QSet<QObject*> renamed;
        for (const Heard& h : heard) {
            if (h.type != QAccessible::NameChanged || !qobject_cast<TileButton*>(h.object))
                continue;
            renamed.insert(h.object);
            QCOMPARE(h.name, nameOf(h.object));
        }
        QCOMPARE(renamed.size(), 16);
        const auto status = heardOf(QAccessible::DescriptionChanged, form->ScaledLayout1);
        QCOMPARE(status.size(), std::size_t(1));
        QCOMPARE(status.front().description, boardDescription());
    }
};

QTEST_MAIN(Form1AccessibilityTest)
#include "Form1AccessibilityTest.moc"
