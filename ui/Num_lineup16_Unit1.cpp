#include "ui/Num_lineup16_Unit1.h"

#include "ui/BoardAccessible.h"
#include "ui/TileButtonAccess.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/AlignLayout.h"
#include "widgets/ClickableLabel.h"
#include "widgets/DrawerView.h"
#include "widgets/FloatAnimation.h"
#include "widgets/GlowEffect.h"
#include "widgets/ListBoxItem.h"
#include "widgets/ScaledLayout.h"
#include "widgets/SlidingPageControl.h"
#include "widgets/StyleBook.h"
#include "widgets/SwipeRecognizer.h"
#include "widgets/TabAction.h"
#include "widgets/TileButton.h"
#include "widgets/ToggleSwitch.h"
#include "widgets/ToolBar.h"
#include "widgets/ToolButton.h"
#include "widgets/TrackBar.h"

#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

using Align = AlignLayout::Align;

namespace {

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

ToolBar* makeToolBar(const QString& objectName, QWidget* parent) {
    auto* bar = new ToolBar(parent);
    bar->setObjectName(objectName);
    return bar;
}

ToolButton* makeToolButton(const QString& objectName, ToolButton::Glyph glyph, QWidget* parent) {
    auto* button = new ToolButton(glyph, parent);
    button->setObjectName(objectName);
    return button;
}

ListBoxItem* makeItem(const QString& objectName, int height, const QString& text, QWidget* parent) {
    auto* item = new ListBoxItem(parent);
    item->setObjectName(objectName);
    item->setFixedHeight(height);
    item->SetText(text);
    return item;
}

void polishWhileEmpty(QWidget* part) {
    // Qt polishes a widget's children along with it, and every new widget asks to be polished
    // from the event loop. A part that starts hidden, polished while it has no children yet
    // and with its children's requests dropped once they exist, is passed over by the window's
    // polish before the first paint: the style-sheet rules of the tile page and the drawer were
    // 3.2 million instructions of it, 3 % of the work up to the first frame. Qt still polishes
    // each child before it is first shown.
    part->ensurePolished();
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , random_(std::make_unique<board::ClockRandom>()) {
    InstallBoardAccessibility(); // before the board's widgets exist
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tile"));
    resize(411, 464);

    // The style set comes first, so that each widget is polished once, with it, as it is built;
    // set over a finished tree it re-polished every widget: 2.7 million more instructions before
    // the first paint, 3 % of them.
    StyleBook1 = new StyleBook(this);
    StyleBook1->setObjectName(QStringLiteral("StyleBook1"));
    StyleBook1->LoadVariants(QStringLiteral(":/style/tile"));
    setStyleSheet(StyleBook1->CurrentStyleSheet());

    auto* root = new AlignLayout(this);
    TabControlSetting = new SlidingPageControl(this);
    TabControlSetting->setObjectName(QStringLiteral("TabControlSetting"));
    root->addAligned(TabControlSetting, Align::Client, {}, QSizeF(411, 464));

    buildSettingPage();
    buildTilePage();
    buildDrawer();
    buildGlows();

    ActionList1 = new QObject(this);
    ActionList1->setObjectName(QStringLiteral("ActionList1"));
    NextTabAction1 = new TabAction(ActionList1);
    NextTabAction1->setObjectName(QStringLiteral("NextTabAction1"));
    NextTabAction1->setProperty("category", QStringLiteral("タブ"));
    PreviousTabAction1 = new TabAction(ActionList1);
    PreviousTabAction1->setObjectName(QStringLiteral("PreviousTabAction1"));
    PreviousTabAction1->setProperty("category", QStringLiteral("タブ"));

    GestureManager1 = new SwipeRecognizer(this);
    GestureManager1->setObjectName(QStringLiteral("GestureManager1"));
    GestureManager1->SetSensitivity(80);
    GestureManager1->Watch(TabControlSetting);
    GestureManager1->Watch(lbSetting);

    // The handlers are attached only now, after every designed value is in place, so building
    // the window runs none of them.
    connect(btnNewGame, &QPushButton::clicked, this, &TForm1::btnNewGameClick);
    connect(ListBoxGroupFooter1, &ClickableLabel::clicked, this, &TForm1::ListBoxGroupFooter1Click);
    for (TileButton* tile : BoardChildren()) {
        if (tile != nullptr)
            connect(tile, &QPushButton::clicked, this, [this, tile] { Button1Click(tile); });
    }
    connect(FlButtonAnimation, &FloatAnimation::Finish, this, &TForm1::FlButtonAnimationFinish);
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
    AnnounceBoardChanges(this);

    // What the hidden parts hold waits for them to be shown, or for PolishHiddenParts().
    for (QWidget* child : hiddenPartsWidgets())
        QCoreApplication::removePostedEvents(child, QEvent::PolishRequest);

    FormCreate();
}

void TForm1::PolishHiddenParts() {
    for (QWidget* child : hiddenPartsWidgets())
        child->ensurePolished();
}

QList<QWidget*> TForm1::hiddenPartsWidgets() const {
    return Tile->findChildren<QWidget*>() + MultiView1->findChildren<QWidget*>();
}

TForm1::~TForm1() = default;

void TForm1::buildSettingPage() {
    Setting = new QWidget;
    Setting->setObjectName(QStringLiteral("Setting"));
    Setting->setWindowTitle(QStringLiteral("設定"));
    TabControlSetting->AddPage(Setting);
    settingPageLayout_ = new AlignLayout(Setting);

    tbSetting = makeToolBar(QStringLiteral("tbSetting"), Setting);
    settingPageLayout_->addAligned(tbSetting, Align::MostTop, {}, QSizeF(411, 48));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("設定"), tbSetting);
    tbSetting->Layout()->addAligned(Label2, Align::Contents);
    btnGotoTile =
        makeToolButton(QStringLiteral("btnGotoTile"), ToolButton::Glyph::ArrowRight, tbSetting);
    tbSetting->Layout()->addAligned(btnGotoTile, Align::Right, QMargins(0, 0, 0, 3),
                                    QSizeF(48, 45));
    btnMaster = makeToolButton(QStringLiteral("btnMaster"), ToolButton::Glyph::Drawer, tbSetting);
    btnMaster->setToolTip(QString());
    tbSetting->Layout()->addAligned(btnMaster, Align::Left, QMargins(0, 0, 0, 3), QSizeF(49, 45));

    lbSetting = new QScrollArea(Setting);
    lbSetting->setObjectName(QStringLiteral("lbSetting"));
    lbSetting->setFrameShape(QFrame::NoFrame);
    lbSetting->setWidgetResizable(true);
    lbSetting->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's menu of scroll positions would be in English; the wheel and a drag scroll the list.
    lbSetting->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    lbSetting->setFocusPolicy(Qt::NoFocus);
    settingPageLayout_->addAligned(lbSetting, Align::Client, QMargins(10, 10, 10, 10));

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("lbSettingContent"));
    // In the list from the start, so that what is built in it can be styled as it is built.
    lbSetting->setWidget(list);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    ListBoxGroupHeader1 =
        makeLabel(QStringLiteral("ListBoxGroupHeader1"), QStringLiteral("ゲーム開始設定"), list);
    ListBoxGroupHeader1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListBoxGroupHeader1->setFixedHeight(30);
    rows->addWidget(ListBoxGroupHeader1);

    ListBoxItem1 = makeItem(QStringLiteral("ListBoxItem1"), 95, QString(), list);
    btnNewGame = new QPushButton(QStringLiteral("ニューゲーム"), ListBoxItem1);
    btnNewGame->setObjectName(QStringLiteral("btnNewGame"));
    ListBoxItem1->Layout()->addAligned(btnNewGame, Align::Top, QMargins(10, 10, 10, 10),
                                       QSizeF(100, 73));
    rows->addWidget(ListBoxItem1);

    ListBoxGroupHeader2 =
        makeLabel(QStringLiteral("ListBoxGroupHeader2"), QStringLiteral("表示設定"), list);
    ListBoxGroupHeader2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListBoxGroupHeader2->setFixedHeight(30);
    rows->addWidget(ListBoxGroupHeader2);

    ListBoxItem3 =
        makeItem(QStringLiteral("ListBoxItem3"), 60, QStringLiteral("タイル表示形式"), list);
    cbTileRect = new QComboBox(ListBoxItem3);
    cbTileRect->setObjectName(QStringLiteral("cbTileRect"));
    // Styled before its items are in: the font the style sheet gives it makes Qt build the
    // drop-down list at once and lay out the items there are, which, done with none, waits
    // until the list first opens. 0.6 million instructions less before the first paint.
    cbTileRect->ensurePolished();
    cbTileRect->addItems({QStringLiteral("フィット"), QStringLiteral("正方形")});
    cbTileRect->setCurrentIndex(1);
    ListBoxItem3->Layout()->addAligned(cbTileRect, Align::Right, QMargins(10, 10, 10, 10),
                                       QSizeF(182, 40));
    rows->addWidget(ListBoxItem3);

    ListBoxItem2 =
        makeItem(QStringLiteral("ListBoxItem2"), 60, QStringLiteral("タイル移動速度"), list);
    SpinBox1 = new QSpinBox(ListBoxItem2);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(0, 10);
    SpinBox1->setSingleStep(1);
    SpinBox1->setValue(3);
    SpinBox1->setFocusPolicy(Qt::NoFocus);
    // The value changes only by its steps: the text cannot take the focus or be typed into.
    if (auto* text = SpinBox1->findChild<QLineEdit*>()) {
        text->setFocusPolicy(Qt::NoFocus);
        text->setReadOnly(true);
    }
    SpinBox1->setCursor(Qt::IBeamCursor);
    // Qt's own menu here would only copy the number or step it, and in English.
    SpinBox1->setContextMenuPolicy(Qt::NoContextMenu);
    ListBoxItem2->Layout()->addAligned(SpinBox1, Align::Right, QMargins(10, 10, 10, 10),
                                       QSizeF(182, 40));
    rows->addWidget(ListBoxItem2);

    ListBoxItem4 =
        makeItem(QStringLiteral("ListBoxItem4"), 60, QStringLiteral("アドバンスドスタイル"), list);
    Switch1 = new ToggleSwitch(ListBoxItem4);
    Switch1->setObjectName(QStringLiteral("Switch1"));
    Switch1->setChecked(true);
    ListBoxItem4->Layout()->addAligned(Switch1, Align::Right, QMargins(10, 15, 10, 15),
                                       QSizeF(69, 27));
    rows->addWidget(ListBoxItem4);

    ListBoxGroupFooter1 = new ClickableLabel(list);
    ListBoxGroupFooter1->setObjectName(QStringLiteral("ListBoxGroupFooter1"));
    ListBoxGroupFooter1->setText(QStringLiteral("制作 ルミナーク 2026"));
    ListBoxGroupFooter1->setAlignment(Qt::AlignCenter);
    ListBoxGroupFooter1->setFixedHeight(30);
    rows->addWidget(ListBoxGroupFooter1);
    rows->addStretch(1);
}

void TForm1::buildTilePage() {
    Tile = new QWidget;
    Tile->setObjectName(QStringLiteral("Tile"));
    Tile->setWindowTitle(QStringLiteral("タイル"));
    TabControlSetting->AddPage(Tile);
    polishWhileEmpty(Tile);
    tilePageLayout_ = new AlignLayout(Tile);

    tbTile = makeToolBar(QStringLiteral("tbTile"), Tile);
    tilePageLayout_->addAligned(tbTile, Align::MostTop, {}, QSizeF(411, 48));
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("ポコリス"), tbTile);
    tbTile->Layout()->addAligned(Label1, Align::Contents);
    btnGotoSetting =
        makeToolButton(QStringLiteral("btnGotoSetting"), ToolButton::Glyph::ArrowLeft, tbTile);
    tbTile->Layout()->addAligned(btnGotoSetting, Align::Left, QMargins(0, 0, 0, 3), QSizeF(48, 45));

    ScaledLayout1 = new ScaledLayout(Tile);
    ScaledLayout1->setObjectName(QStringLiteral("ScaledLayout1"));
    ScaledLayout1->SetOriginalSize(400, 398);
    tilePageLayout_->addAligned(ScaledLayout1, Align::Center, QMargins(10, 10, 10, 10),
                                QSizeF(400, 398));
    // The bottom row reaches 399 design units, one past the reference height: it draws into
    // the margin below the board instead of losing its last pixel row.
    tilePageLayout_->setChildOverhang(ScaledLayout1, Qt::BottomEdge);

    TileButton** tiles[] = {&Button1,  &Button2,  &Button3,  &Button4,  &Button5,  &Button6,
                            &Button7,  &Button8,  &Button9,  &Button10, &Button11, &Button12,
                            &Button13, &Button14, &Button15, &Button16};
    for (int k = 0; k < 16; ++k) {
        auto* tile = new TileButton(ScaledLayout1);
        const QString name = QStringLiteral("Button%1").arg(k + 1);
        tile->setObjectName(name);
        tile->setText(name);
        tile->SetDesignSize(99, 99);
        tile->SetPositionX(board::CellPitch * static_cast<float>(k % 4));
        tile->SetPositionY(board::CellPitch * static_cast<float>(k / 4));
        *tiles[k] = tile;
    }
    // The keyboard walks the board backwards, from the last tile to the first.
    for (int k = 15; k > 0; --k)
        QWidget::setTabOrder(*tiles[k], *tiles[k - 1]);
    ScaledLayout1->placeChildren();

    FlButtonAnimation = new FloatAnimation(this, this);
    FlButtonAnimation->setObjectName(QStringLiteral("FlButtonAnimation"));
    FlButtonAnimation->SetDuration(0.1f);
    FlButtonAnimation->SetInterpolation(FloatAnimation::Interpolation::Quartic);
    FlButtonAnimation->SetStartFromCurrent(true);
}

void TForm1::buildDrawer() {
    MultiView1 = new DrawerView(this);
    MultiView1->setObjectName(QStringLiteral("MultiView1"));
    polishWhileEmpty(MultiView1);
    MultiView1->SetMasterButton(btnMaster);
    MultiView1->SetDrawerWidth(220);
    auto* column = new QVBoxLayout(MultiView1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(30); // Layout1's top margin: its contents start 70 below the top

    ToolBar1 = makeToolBar(QStringLiteral("ToolBar1"), MultiView1);
    ToolBar1->setFixedHeight(40);
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("マルチビュー"), ToolBar1);
    ToolBar1->Layout()->addAligned(Label3, Align::Client);
    column->addWidget(ToolBar1);

    Layout1 = new QWidget(MultiView1);
    Layout1->setObjectName(QStringLiteral("Layout1"));
    drawerListLayout_ = new AlignLayout(Layout1);
    column->addWidget(Layout1, 1);

    // Not in the column: the slider keeps its designed place over the gap above Layout1.
    TrackBar1 = new TrackBar(MultiView1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->SetRange(0, 100);
    TrackBar1->SetValue(0);
    TrackBar1->setGeometry(16, 48, 185, 16);
}

namespace {

const QColor DarkTurquoise(0, 206, 209);

GlowEffect* makeGlow(const QString& objectName, QWidget* target, const QColor& color,
                     float softness, float opacity) {
    auto* glow = new GlowEffect(target);
    glow->setObjectName(objectName);
    glow->SetGlowColor(color);
    glow->SetSoftness(softness);
    glow->SetOpacity(opacity);
    return glow;
}

// The glows' animations run linearly; the pulses go up and back down for ever.
FloatAnimation* makeGlowAnimation(const QString& objectName, QObject* owner, GlowEffect* glow,
                                  const QString& property, float stop, float seconds, bool pulse) {
    auto* animation = new FloatAnimation(owner, glow);
    animation->setObjectName(objectName);
    animation->SetPropertyName(property);
    animation->SetStartValue(0.0f);
    animation->SetStopValue(stop);
    animation->SetDuration(seconds);
    animation->SetAutoReverse(pulse);
    animation->SetLoop(pulse);
    // A pulse shows in the glow's softness steps: 24 a second, not one per display frame.
    if (pulse)
        animation->SetShownSteps(GlowEffect::kSoftnessSteps);
    return animation;
}

} // namespace

void TForm1::buildGlows() {
    // The two button glows reach 20 units at full softness: hosted by their pages, over the
    // white card and the toolbar around them, they fade out whole instead of stopping at a line.
    GlowEffectNewGame =
        makeGlow(QStringLiteral("GlowEffectNewGame"), btnNewGame, DarkTurquoise, 0.5f, 1.0f);
    GlowEffectNewGame->SetHost(Setting, GlowEffect::Layer::Over);
    FloatAnimationNewGame =
        makeGlowAnimation(QStringLiteral("FloatAnimationNewGame"), this, GlowEffectNewGame,
                          QStringLiteral("Softness"), 1.0f, 0.5f, true);

    GlowEffectGotoSetting =
        makeGlow(QStringLiteral("GlowEffectGotoSetting"), btnGotoSetting, Qt::red, 1.0f, 1.0f);
    GlowEffectGotoSetting->SetHost(Tile, GlowEffect::Layer::Over);
    FloatAnimationGotoSetting =
        makeGlowAnimation(QStringLiteral("FloatAnimationGotoSetting"), this, GlowEffectGotoSetting,
                          QStringLiteral("Softness"), 1.0f, 0.5f, true);

    GlowEffectTile = makeGlow(QStringLiteral("GlowEffectTile"), Tile, DarkTurquoise, 0.3f, 0.5f);
    FloatAnimationTileGrow =
        makeGlowAnimation(QStringLiteral("FloatAnimationTileGrow"), this, GlowEffectTile,
                          QStringLiteral("Opacity"), 0.5f, 1.0f, false);

    // The new-game button invites a first game from the start.
    FloatAnimationNewGame->SetEnabled(true);
}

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
}

bool TForm1::IsSolved() const {
    const auto children = BoardChildren();
    return board::IsSolved<TileButton*>(children);
}

void TForm1::ApplyTileShape() {
    QMargins margins = tilePageLayout_->childMargins(ScaledLayout1);
    if (cbTileRect->currentIndex() == 1) {
        tilePageLayout_->setAlign(ScaledLayout1, Align::Fit);
        margins.setTop(53);
        tilePageLayout_->setChildMargins(ScaledLayout1, margins);
        // The stretched board follows its page down to nothing; a square made from no width
        // would never grow again, so it starts from the board's own width instead.
        qreal width = tilePageLayout_->childSize(ScaledLayout1).width();
        if (width <= 0)
            width = ScaledLayout1->OriginalWidth();
        tilePageLayout_->setChildSize(ScaledLayout1, QSizeF(width, width));
    } else {
        tilePageLayout_->setAlign(ScaledLayout1, Align::Client);
        margins.setTop(5);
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
    // Disabling a focused tile makes Qt pass the focus on to another tile, where its ring
    // would look like a hint; it comes back to the moved tile when the slide ends.
    focusFollowsSlide_ = tileHasFocus();
    tile->setEnabled(false);
    FlButtonAnimation->Start();
}

void TForm1::FlButtonAnimationFinish() {
    if (TileButton* moving = movingTile_.data(); !cleared_ && moving != nullptr) {
        moving->setEnabled(true);
        if (std::exchange(focusFollowsSlide_, false) &&
            (focusWidget() == nullptr || tileHasFocus()))
            moving->setFocus(Qt::OtherFocusReason);
        if (board::CommitSlide<TileButton*>(moving, blankTile_.data(), MoveFromX, MoveFromY))
            emit MoveCommitted(moving);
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
    FlButtonAnimation->SetStopValue(0.9f);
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
}

void TForm1::ListBoxGroupFooter1Click() {
    if (Form2 == nullptr)
        return;
    // Both windows have the same frame, so equal client sizes make equal outer sizes.
    Form2->resize(size());
    Form2->move(frameGeometry().topLeft() + QPoint(50, 50));
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::cbTileRectChange() {
    ApplyTileShape();
}

void TForm1::Switch1Switch() {
    setStyleSheet(Switch1->isChecked() ? StyleBook1->CurrentStyleSheet() : QString());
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
    if (lbSetting->parentWidget() == Layout1)
        return;
    const QMargins margins = settingPageLayout_->childMargins(lbSetting);
    settingPageLayout_->removeWidget(lbSetting);
    lbSetting->setParent(Layout1);
    drawerListLayout_->addAligned(lbSetting, Align::Client, margins);
    lbSetting->show();
}

void TForm1::MultiView1Hidden() {
    if (lbSetting->parentWidget() == Setting)
        return;
    const QMargins margins = drawerListLayout_->childMargins(lbSetting);
    drawerListLayout_->removeWidget(lbSetting);
    lbSetting->setParent(Setting);
    settingPageLayout_->addAligned(lbSetting, Align::Client, margins);
    lbSetting->show();
}

void TForm1::TrackBar1Change() {
    MultiView1->SetDrawerWidth(2.0f * TrackBar1->Value() + 220.0f);
}

bool TForm1::tileHasFocus() const {
    const QWidget* focus = focusWidget();
    return focus != nullptr && focus->parentWidget() == ScaledLayout1;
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
    if (TileButton* tile = FindTileByTag(board::TileTagForArrow(tileCount_, blank->Tag(), arrow)))
        Button1Click(tile);
}

void TForm1::nameControlsForScreenReaders() {
    // Controls without a text of their own; the settings take the text of their row, as a
    // name and as the label that AT-SPI reads for a combo box, whose name there is its value.
    Setting->setAccessibleName(Setting->windowTitle());
    Tile->setAccessibleName(Tile->windowTitle());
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
