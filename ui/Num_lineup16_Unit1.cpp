#include "ui/Num_lineup16_Unit1.h"

#include "ui/TileButtonAccess.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/effects/GlowEffect.h"
#include "widgets/input/FocusRing.h"
#include "widgets/input/SwipeRecognizer.h"
#include "widgets/input/TabAction.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"
#include "widgets/style/StyleBook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSpinBox>
#include <QWindow>
#include <algorithm>
#include <utility>

using Align = AlignLayout::Align;

namespace {

// The board's top margin under the 48-unit toolbar: the square board keeps clear of the glow
// around the arrow button; the stretched one uses the whole page.
constexpr int kSquareBoardTop = 53;
constexpr int kStretchedBoardTop = 5;
// The about window opens this far right of and below the main window.
constexpr QPoint kAboutWindowOffset(50, 50);
// The missing piece fades in to this opacity; still disabled, it shows at 0.6 of it, a little
// fainter than the other tiles.
constexpr float kRevealedOpacity = 0.9f;

// `window` moved the least way that puts it inside `area`, cut to the area's size if larger.
QRect keptInside(QRect window, const QRect& area) {
    window.setSize(window.size().boundedTo(area.size()));
    window.moveLeft(std::clamp(window.left(), area.left(), area.right() + 1 - window.width()));
    window.moveTop(std::clamp(window.top(), area.top(), area.bottom() + 1 - window.height()));
    return window;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , random_(std::make_unique<board::ClockRandom>()) {
    buildComponents();

    // The handlers are attached only now, after every designed value is in place, so building
    // the window runs none of them.
    connect(btnNewGame, &QPushButton::pressed, this,
            [this] { newGameByMouse_ = QGuiApplication::mouseButtons() != Qt::NoButton; });
    connect(btnNewGame, &QPushButton::clicked, this, &TForm1::btnNewGameClick);
    connect(ListBoxGroupFooter1, &ClickableLabel::clicked, this, &TForm1::ListBoxGroupFooter1Click);
    for (TileButton* tile : BoardChildren()) {
        if (tile != nullptr)
            connect(tile, &QPushButton::clicked, this, [this, tile] { Button1Click(tile); });
    }
    connect(FlButtonAnimation, &FloatAnimation::Finish, this, &TForm1::FlButtonAnimationFinish);
    // A tile's opacity is a look of its own that no Qt event reports: the tile page's glow is
    // told of each frame of the missing piece's fade-in. A slide moves its tile, which it sees.
    connect(FlButtonAnimation, &QVariantAnimation::valueChanged, this, [this] {
        if (FlButtonAnimation->PropertyName() == QLatin1String("Opacity"))
            GlowEffectTile->LookChanged();
    });
    connect(cbTileRect, &QComboBox::currentIndexChanged, this, &TForm1::cbTileRectChange);
    connect(Switch1, &ToggleSwitch::Switch, this, &TForm1::Switch1Switch);
    connect(btnGotoTile, &QToolButton::clicked, this, &TForm1::btnGotoTileClick);
    connect(btnGotoSetting, &QToolButton::clicked, this, &TForm1::btnGotoSettingClick);
    connect(NextTabAction1, &TabAction::Update, this, &TForm1::NextTabAction1Update);
    connect(PreviousTabAction1, &TabAction::Update, this, &TForm1::PreviousTabAction1Update);
    connect(GestureManager1, &SwipeRecognizer::SwipedLeft, NextTabAction1, &TabAction::Execute);
    connect(GestureManager1, &SwipeRecognizer::SwipedRight, PreviousTabAction1,
            &TabAction::Execute);
    connect(MultiView1, &DrawerView::StartShowing, this, &TForm1::MultiView1StartShowing);
    connect(MultiView1, &DrawerView::Hidden, this, &TForm1::MultiView1Hidden);
    connect(TrackBar1, &TrackBar::Change, this, &TForm1::TrackBar1Change);

    // Keyboard play and screen readers.
    setUpKeyboardPlay();
    nameControlsForScreenReaders();

    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    TabControlSetting->SetActivePage(Setting, SlidingPageControl::Transition::None);
    Tile->setEnabled(false);
    btnGotoTile->setEnabled(false);
}

TileButton* TForm1::BlankTile() const {
    return blankTile_.data();
}

TileButton* TForm1::MovingTile() const {
    return movingTile_.data();
}

std::vector<TileButton*> TForm1::BoardChildren() const {
    std::vector<TileButton*> children;
    for (QObject* child : ScaledLayout1->children()) {
        if (child->isWidgetType())
            children.push_back(qobject_cast<TileButton*>(child));
    }
    return children;
}

board::CellPos TForm1::GetCellOfTag(int tag) const {
    return board::GetCellOfTag(tileCount_, tag);
}

TileButton* TForm1::FindTileByTag(int tag) const {
    const auto children = BoardChildren();
    return board::FindTileByTag<TileButton*>(children, tileCount_, tag);
}

void TForm1::SwapTiles(TileButton* a, TileButton* b) {
    board::SwapTiles(a, b);
}

void TForm1::ResetTiles() {
    const auto children = BoardChildren();
    tileCount_ = board::ResetTiles<TileButton*>(children);
    // The tiles' texts and opacities, which no Qt event reports, are set anew.
    GlowEffectTile->LookChanged();
}

bool TForm1::IsSolved() const {
    const auto children = BoardChildren();
    return board::IsSolved<TileButton*>(children);
}

void TForm1::ApplyTileShape() {
    QMargins margins = tilePageLayout_->childMargins(ScaledLayout1);
    if (cbTileRect->currentIndex() == 1) {
        tilePageLayout_->setAlign(ScaledLayout1, Align::Fit);
        margins.setTop(kSquareBoardTop);
        tilePageLayout_->setChildMargins(ScaledLayout1, margins);
        // The stretched board follows its page down to nothing; a square made from no width
        // would never grow again, so it starts from the board's own width instead.
        qreal width = tilePageLayout_->childSize(ScaledLayout1).width();
        if (width <= 0)
            width = ScaledLayout1->OriginalWidth();
        tilePageLayout_->setChildSize(ScaledLayout1, QSizeF(width, width));
    } else {
        tilePageLayout_->setAlign(ScaledLayout1, Align::Client);
        margins.setTop(kStretchedBoardTop);
        tilePageLayout_->setChildMargins(ScaledLayout1, margins);
    }
    tilePageLayout_->applyNow();
}

void TForm1::PickBlankTile() {
    const auto children = BoardChildren();
    blankTile_ = board::PickBlankTile<TileButton*>(children, tileCount_, *random_);
}

void TForm1::ShuffleTiles() {
    const auto children = BoardChildren();
    board::ShuffleTiles<TileButton*>(children, tileCount_, blankTile_.data(), *random_);
}

void TForm1::Button1Click(TileButton* sender) {
    TileClick(sender);
}

void TForm1::TileClick(TileButton* tile) {
    if (!FlButtonAnimation->Running() && !cleared_)
        TryMoveTile(tile);
}

void TForm1::TryMoveTile(TileButton* tile) {
    const TileButton* blank = blankTile_.data();
    if (tile == nullptr || blank == nullptr)
        return;
    switch (board::SlideAxisFor(tileCount_, tile->Tag(), blank->Tag())) {
    case board::SlideAxis::Y:
        StartSlide(tile, QStringLiteral("Position.Y"), blank->PositionY());
        break;
    case board::SlideAxis::X:
        StartSlide(tile, QStringLiteral("Position.X"), blank->PositionX());
        break;
    case board::SlideAxis::None:
        emit MoveRefused();
        break;
    }
}

void TForm1::StartSlide(TileButton* tile, const QString& propertyPath, float target) {
    MoveFromX = tile->PositionX();
    MoveFromY = tile->PositionY();
    movingTile_ = tile;
    FlButtonAnimation->SetParent(tile);
    FlButtonAnimation->SetPropertyName(propertyPath);
    FlButtonAnimation->SetStopValue(target);
    // The speed setting counts tenths of a second; at 0 the slide is quickest but still a slide.
    const int speed = SpinBox1->value();
    FlButtonAnimation->SetDuration(speed != 0 ? static_cast<float>(speed) / 10.0f : 0.01f);
    // Disabling a focused tile makes Qt pass the focus on to the next tile, whose ring would
    // show there for the whole slide, like a hint. Taken off the tile first, the focus rests
    // nowhere until the slide ends and comes back to the moved tile then.
    focusFollowsSlide_ = FocusedTile() != nullptr;
    if (focusWidget() == tile)
        tile->clearFocus();
    tile->setEnabled(false);
    FlButtonAnimation->Start();
}

void TForm1::FlButtonAnimationFinish() {
    if (TileButton* moving = movingTile_.data(); !cleared_ && moving != nullptr) {
        moving->setEnabled(true);
        // The move is made before the focus comes back, so that what the focus reads out is
        // the tile's new cell and the new gap.
        if (board::CommitSlide<TileButton*>(moving, blankTile_.data(), MoveFromX, MoveFromY))
            emit MoveCommitted(moving);
        if (std::exchange(focusFollowsSlide_, false) &&
            (focusWidget() == nullptr || FocusedTile() != nullptr))
            moving->setFocus(Qt::OtherFocusReason);
        refreshHover();
    }
    if (IsSolved() && !cleared_)
        ShowCleared();
}

void TForm1::ShowCleared() {
    TileButton* blank = blankTile_.data();
    if (blank == nullptr)
        return;
    blank->SetOpacity(0.0f);
    blank->setVisible(true);
    // A request only: Qt gives no focus to a disabled widget, and the piece stays disabled.
    blank->setFocus();
    FlButtonAnimation->SetParent(blank);
    FlButtonAnimation->SetPropertyName(QStringLiteral("Opacity"));
    FlButtonAnimation->SetStopValue(kRevealedOpacity);
    FlButtonAnimation->SetDuration(1.0f);
    FlButtonAnimation->Start();
    cleared_ = true;

    // Everything now draws the player towards a new game.
    GlowEffectNewGame->SetEnabled(true);
    FloatAnimationNewGame->Start();
    GlowEffectGotoSetting->SetEnabled(true);
    FloatAnimationGotoSetting->Start();
    FloatAnimationTileGrow->SetStartValue(0.0f);
    GlowEffectTile->SetEnabled(true);
    FloatAnimationTileGrow->Start();
    emit Solved();
}

bool TForm1::StartNewGame() {
    // A slide or fade still running belongs to the old board: stop it where it is, so it can
    // neither commit against the new board nor leave a tile off its cell or half faded.
    FlButtonAnimation->Stop();
    ResetTiles();
    PickBlankTile();
    if (blankTile_.isNull()) {
        const QString message =
            QStringLiteral("エラー空きタイルを設定できません。アプリを再起動してください");
        if (presentMessage_)
            presentMessage_(this, message);
        else
            QMessageBox::critical(this, windowTitle(), message);
        return false;
    }
    ShuffleTiles();
    cleared_ = false;
    // The new-game pulse goes on unseen, ready for the next win.
    GlowEffectNewGame->SetEnabled(false);
    Tile->setEnabled(true);
    btnGotoTile->setEnabled(true);
    if (FloatAnimationTileGrow->Running())
        FloatAnimationTileGrow->Stop();
    GlowEffectTile->SetEnabled(false);
    if (FloatAnimationGotoSetting->Running())
        FloatAnimationGotoSetting->Stop();
    GlowEffectGotoSetting->SetEnabled(false);
    emit NewBoard();
    return true;
}

void TForm1::btnNewGameClick() {
    if (!StartNewGame())
        return;
    ApplyTileShape();
    TabControlSetting->SetActivePage(Tile, SlidingPageControl::Transition::Slide,
                                     SlidingPageControl::Direction::Normal);
    // Played from the keys, the game goes on where it is played: on the board. A mouse player
    // keeps the focus where Qt leaves it, and so does an open drawer, which holds the keyboard.
    if (!std::exchange(newGameByMouse_, false) && !MultiView1->IsShowing())
        if (TileButton* first = FirstTileForKeys())
            first->setFocus(Qt::OtherFocusReason);
}

void TForm1::ListBoxGroupFooter1Click() {
    if (Form2 == nullptr)
        return;
    // The placement is for a window of normal state. One the player has maximised or made full
    // screen keeps the size and place the window system gave it: a Wayland compositor
    // disconnects a program that resizes such a window (Weston: "xdg_surface geometry ... does
    // not match the configured maximized state"), and an X11 window manager un-maximises it.
    if (!(Form2->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // Both windows have the same frame, so equal client sizes make equal outer sizes.
        const QRect frame = frameGeometry();
        QRect about(frame.topLeft() + kAboutWindowOffset, frame.size());
        // From a maximised window, or one near the screen's edge, the offset would take the
        // title bar's buttons and the far edges off the screen: the window moves back inside
        // the area free of panels, and is made smaller only where it is larger than that area.
        if (const QScreen* screen = this->screen(); screen != nullptr)
            about = keptInside(about, screen->availableGeometry());
        Form2->resize(about.size() - (frame.size() - size()));
        Form2->move(about.topLeft());
    }
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::cbTileRectChange() {
    ApplyTileShape();
}

void TForm1::Switch1Switch() {
    setStyleSheet(Switch1->isChecked() ? StyleBook1->CurrentStyleSheet() : QString());
    // The sheet styles the spin box's text field as part of the spin box, and Qt leaves the
    // sheet's font on it once the sheet is gone: the number kept 15 pixels beside text of the
    // desktop's size. It takes its spin box's font again.
    if (auto* text = SpinBox1->findChild<QLineEdit*>(); text != nullptr && !Switch1->isChecked())
        text->setFont(QFont());
}

void TForm1::btnGotoTileClick() {
    TabControlSetting->SetActivePage(Tile, SlidingPageControl::Transition::Slide,
                                     SlidingPageControl::Direction::Normal);
}

void TForm1::btnGotoSettingClick() {
    TabControlSetting->SetActivePage(Setting, SlidingPageControl::Transition::Slide,
                                     SlidingPageControl::Direction::Reversed);
}

void TForm1::NextTabAction1Update() {
    if (btnGotoTile->isEnabled() && TabControlSetting->ActiveIndex() == 0)
        btnGotoTileClick();
}

void TForm1::PreviousTabAction1Update() {
    if (btnGotoSetting->isEnabled() && TabControlSetting->ActiveIndex() == 1)
        btnGotoSettingClick();
}

void TForm1::MultiView1StartShowing() {
    moveSettingList(settingPageLayout_, drawerListLayout_);
    // In the drawer the list is no part of the page behind it, which a swipe would turn.
    GestureManager1->Unwatch(lbSetting);
}

void TForm1::MultiView1Hidden() {
    moveSettingList(drawerListLayout_, settingPageLayout_);
    GestureManager1->Watch(lbSetting);
}

void TForm1::moveSettingList(AlignLayout* from, AlignLayout* to) {
    QWidget* holder = to->parentWidget();
    if (lbSetting->parentWidget() == holder)
        return;
    const QMargins margins = from->childMargins(lbSetting);
    from->removeWidget(lbSetting);
    lbSetting->setParent(holder);
    to->addAligned(lbSetting, Align::Client, margins);
    lbSetting->show();
}

void TForm1::TrackBar1Change() {
    // Two units of width per unit of the slider, from the drawer's designed width at 0.
    MultiView1->SetDrawerWidth(2.0f * TrackBar1->Value() + DrawerView::kDefaultWidth);
}

TileButton* TForm1::FocusedTile() const {
    QWidget* focus = focusWidget();
    return focus != nullptr && focus->parentWidget() == ScaledLayout1
               ? qobject_cast<TileButton*>(focus)
               : nullptr;
}

TileButton* TForm1::FirstTileForKeys() const {
    const auto children = BoardChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (*it != nullptr && !(*it)->isHidden() && (*it)->isEnabled())
            return *it;
    }
    return nullptr;
}

void TForm1::refreshHover() {
    // Qt works out which widget is under the pointer only when the pointer moves: a tile that
    // slid away from under a resting pointer would keep its hover look until then. A move to
    // where the pointer already is lets Qt look again. Not while a button is held: that move
    // would be part of a drag.
    QWindow* window = windowHandle();
    if (window == nullptr || !isVisible() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    const QPoint global = QCursor::pos();
    const QPoint local = window->mapFromGlobal(global);
    if (!rect().contains(local))
        return;
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(window, &move);
}

void TForm1::setUpKeyboardPlay() {
    // A focus ring only for a player who moves around by keys.
    new FocusRing(this);
    // A new game from anywhere in the window, as desktop games start one: the new-game button's
    // own click, so that everything it does is done (the glows, the slide to the board).
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)})
        connect(new QShortcut(keys, this), &QShortcut::activated, btnNewGame, &QPushButton::click);

    // Shortcuts rather than a key handler: a push button takes the arrow keys to move the focus
    // to its neighbours, and a shortcut is offered the key before the focused widget is. The
    // context keeps the arrows to the tile page; the settings' combo box, spin box and slider
    // keep theirs.
    const std::pair<Qt::Key, board::Arrow> arrows[] = {{Qt::Key_Left, board::Arrow::Left},
                                                       {Qt::Key_Right, board::Arrow::Right},
                                                       {Qt::Key_Up, board::Arrow::Up},
                                                       {Qt::Key_Down, board::Arrow::Down}};
    for (const auto& [key, arrow] : arrows) {
        auto* shortcut = new QShortcut(QKeySequence(key), Tile);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, direction = arrow] { ArrowKeyPress(direction); });
    }
}

void TForm1::ArrowKeyPress(board::Arrow arrow) {
    // The focus can stay on the tile page for the length of its slide out.
    if (TabControlSetting->ActivePage() != Tile)
        return;
    const TileButton* blank = blankTile_.data();
    if (blank == nullptr)
        return;
    TileButton* tile = FindTileByTag(board::TileTagForArrow(tileCount_, blank->Tag(), arrow));
    if (tile != nullptr)
        Button1Click(tile);
    else if (!cleared_)
        emit MoveRefused();
}

void TForm1::nameControlsForScreenReaders() {
    // Controls without a text of their own; the settings take the text of their row, as a
    // name and as the label that AT-SPI reads for a combo box, whose name there is its value.
    // A page is called by the title on its toolbar, which is what a sighted player reads.
    Setting->setAccessibleName(Label2->text());
    Tile->setAccessibleName(Label1->text());
    btnGotoTile->setAccessibleName(QStringLiteral("タイルへ"));
    btnGotoSetting->setAccessibleName(QStringLiteral("設定へ"));
    btnMaster->setAccessibleName(QStringLiteral("メニュー"));
    MultiView1->setAccessibleName(QStringLiteral("メニュー"));
    ScaledLayout1->setAccessibleName(QStringLiteral("タイル盤"));
    cbTileRect->setAccessibleName(ListBoxItem3->Text());
    ListBoxItem3->SetBuddy(cbTileRect);
    SpinBox1->setAccessibleName(ListBoxItem2->Text());
    ListBoxItem2->SetBuddy(SpinBox1);
    SpinBox1->setAccessibleDescription(QStringLiteral("移動にかかる時間（0.1秒単位、0が最速）"));
    Switch1->setAccessibleName(ListBoxItem4->Text());
    ListBoxItem4->SetBuddy(Switch1);
    TrackBar1->setAccessibleName(QStringLiteral("メニューの幅"));
    ListBoxGroupFooter1->setAccessibleDescription(QStringLiteral("このアプリについて"));
}

void TForm1::SetRandomSource(std::unique_ptr<board::RandomSource> random) {
    random_ = std::move(random);
}

void TForm1::SetMessagePresenter(std::function<void(QWidget*, const QString&)> presenter) {
    presentMessage_ = std::move(presenter);
}
