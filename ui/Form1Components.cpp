// The main window's component tree: every widget, layout, animation and glow, with the values
// the window is designed with. The game's operations and handlers are in Num_lineup16_Unit1.cpp.
#include "ui/Num_lineup16_Unit1.h"

#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/FaceCachedButton.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/controls/StepSpinBox.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolBar.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/effects/GlowEffect.h"
#include "widgets/input/EnterClicks.h"
#include "widgets/input/SwipeRecognizer.h"
#include "widgets/input/TabAction.h"
#include "widgets/input/WheelGuard.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"
#include "widgets/style/StyleBook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

using Align = AlignLayout::Align;

namespace {

// The menu button's designed width. An open drawer leaves as wide a strip of its shade
// uncovered, to click on or drag, however wide the slider makes it: at the slider's 100 the
// drawer's 420 covered all of a 411 window and left only Escape to close it.
constexpr int kMenuButtonWidth = 49;
// The smallest window in which every page is laid out whole. As wide as the drawer's designed
// 220 beside that strip of shade (269), which leaves the settings list room for its 182-wide
// fields with their margins (202) and a scroll bar; narrower, the drawer cut its fields and a
// window 200 wide cut them on the page. As high as the tile page needs to show the square
// board at 0.4 of its designed size, where its 30-unit face numbers are 12 pixels, the smallest
// text the design sets: toolbar 48, the board's top margin 53, the board 160, its bottom
// margin 10. At 120 high the board was gone.
constexpr QSize kMinimumSize(static_cast<int>(DrawerView::kDefaultWidth) + kMenuButtonWidth,
                             48 + 53 + 160 + 10);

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
    new EnterClicks(button);
    return button;
}

ListBoxItem* makeItem(const QString& objectName, int height, const QString& text, QWidget* parent) {
    auto* item = new ListBoxItem(parent);
    item->setObjectName(objectName);
    item->SetDesignHeight(height);
    item->SetText(text);
    return item;
}

// A group's header or footer: a line of text at least `height` high, more where a larger font
// or a narrow list needs it, wrapped rather than cut.
QLabel* makeListLine(QLabel* label, const QString& objectName, const QString& text, int height) {
    label->setObjectName(objectName);
    label->setText(text);
    label->setWordWrap(true);
    label->setMinimumHeight(height);
    return label;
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

void TForm1::buildComponents() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tile"));
    resize(411, 464);
    setMinimumSize(kMinimumSize);

    // The style set comes first, so that each widget is polished once, with it, as it is built;
    // set over a finished tree it re-polished every widget: 2.7 million more instructions before
    // the first paint, 3 % of them.
    StyleBook1 = new StyleBook(this);
    StyleBook1->setObjectName(QStringLiteral("StyleBook1"));
    StyleBook1->SetVariantFiles(QStringLiteral(":/style/tile"));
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
    GestureManager1->Watch(TabControlSetting);
    GestureManager1->Watch(lbSetting);

    // What the hidden parts hold waits for them to be shown, or for PolishHiddenParts().
    for (QWidget* child : hiddenPartsWidgets())
        QCoreApplication::removePostedEvents(child, QEvent::PolishRequest);
}

void TForm1::PolishHiddenParts() {
    for (QWidget* child : hiddenPartsWidgets())
        child->ensurePolished();
}

QList<QWidget*> TForm1::hiddenPartsWidgets() const {
    return Tile->findChildren<QWidget*>() + MultiView1->findChildren<QWidget*>();
}

void TForm1::buildSettingPage() {
    Setting = new SlidingPage;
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
    tbSetting->Layout()->addAligned(btnMaster, Align::Left, QMargins(0, 0, 0, 3),
                                    QSizeF(kMenuButtonWidth, 45));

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

    ListBoxGroupHeader1 = makeListLine(new QLabel(list), QStringLiteral("ListBoxGroupHeader1"),
                                       QStringLiteral("ゲーム開始設定"), 30);
    ListBoxGroupHeader1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->addWidget(ListBoxGroupHeader1);

    ListBoxItem1 = makeItem(QStringLiteral("ListBoxItem1"), 95, QString(), list);
    // Its glow pulses around it 24 times a second, and Qt repaints the button under the ring each
    // time: drawn through the style sheet, that was half of every pulse frame.
    btnNewGame = new FaceCachedButton(QStringLiteral("ニューゲーム"), ListBoxItem1);
    btnNewGame->setObjectName(QStringLiteral("btnNewGame"));
    new EnterClicks(btnNewGame);
    ListBoxItem1->Layout()->addAligned(btnNewGame, Align::Top, QMargins(10, 10, 10, 10),
                                       QSizeF(100, 73));
    rows->addWidget(ListBoxItem1);

    ListBoxGroupHeader2 = makeListLine(new QLabel(list), QStringLiteral("ListBoxGroupHeader2"),
                                       QStringLiteral("表示設定"), 30);
    ListBoxGroupHeader2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->addWidget(ListBoxGroupHeader2);

    ListBoxItem3 =
        makeItem(QStringLiteral("ListBoxItem3"), 60, QStringLiteral("タイル表示形式"), list);
    cbTileRect = new ComboBox(ListBoxItem3);
    cbTileRect->setObjectName(QStringLiteral("cbTileRect"));
    // Styled before its items are in: the font the style sheet gives it makes Qt build the
    // drop-down list at once and lay out the items there are, which, done with none, waits
    // until the list first opens. 0.6 million instructions less before the first paint.
    cbTileRect->ensurePolished();
    cbTileRect->addItems({QStringLiteral("フィット"), QStringLiteral("正方形")});
    cbTileRect->setCurrentIndex(1);
    // The wheel does not choose it: it changes it only once the player has (WheelGuard).
    cbTileRect->setFocusPolicy(Qt::StrongFocus);
    new WheelGuard(cbTileRect);
    ListBoxItem3->Layout()->addAligned(cbTileRect, Align::Right, QMargins(10, 10, 10, 10),
                                       QSizeF(182, 40));
    rows->addWidget(ListBoxItem3);

    ListBoxItem2 =
        makeItem(QStringLiteral("ListBoxItem2"), 60, QStringLiteral("タイル移動速度"), list);
    // The value changes only by its steps, never by typing. Tab reaches it, so that the speed
    // is in a keyboard player's reach too; a click leaves the focus where it was.
    SpinBox1 = new StepSpinBox(ListBoxItem2);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(0, 10);
    SpinBox1->setSingleStep(1);
    SpinBox1->setValue(3);
    new WheelGuard(SpinBox1);
    SpinBox1->setCursor(Qt::IBeamCursor);
    ListBoxItem2->Layout()->addAligned(SpinBox1, Align::Right, QMargins(10, 10, 10, 10),
                                       QSizeF(182, 40));
    rows->addWidget(ListBoxItem2);

    ListBoxItem4 =
        makeItem(QStringLiteral("ListBoxItem4"), 60, QStringLiteral("アドバンスドスタイル"), list);
    Switch1 = new ToggleSwitch(ListBoxItem4);
    Switch1->setObjectName(QStringLiteral("Switch1"));
    Switch1->setChecked(true);
    new EnterClicks(Switch1);
    ListBoxItem4->Layout()->addAligned(Switch1, Align::Right, QMargins(10, 15, 10, 15),
                                       QSizeF(69, 27));
    rows->addWidget(ListBoxItem4);

    ListBoxGroupFooter1 = new ClickableLabel(list);
    makeListLine(ListBoxGroupFooter1, QStringLiteral("ListBoxGroupFooter1"),
                 QStringLiteral("制作 ルミナーク 2026"), 30);
    ListBoxGroupFooter1->setAlignment(Qt::AlignCenter);
    rows->addWidget(ListBoxGroupFooter1);
    rows->addStretch(1);
}

void TForm1::buildTilePage() {
    Tile = new SlidingPage;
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
    // Its designed duration (the class's own is 0.2 s); every slide and the fade set theirs.
    FlButtonAnimation->SetDuration(0.1f);
    FlButtonAnimation->SetInterpolation(FloatAnimation::Interpolation::Quartic);
    FlButtonAnimation->SetStartFromCurrent(true);
}

void TForm1::buildDrawer() {
    MultiView1 = new DrawerView(this);
    MultiView1->setObjectName(QStringLiteral("MultiView1"));
    polishWhileEmpty(MultiView1);
    MultiView1->SetMasterButton(btnMaster);
    MultiView1->SetShadeGrip(kMenuButtonWidth);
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

// A glow's designed look; named, so that a softness and an opacity cannot trade places.
struct GlowLook {
    QColor color;
    float softness = 0.0f;
    float opacity = 1.0f;
};

GlowEffect* makeGlow(const QString& objectName, QWidget* target, const GlowLook& look) {
    auto* glow = new GlowEffect(target);
    glow->setObjectName(objectName);
    glow->SetGlowColor(look.color);
    glow->SetSoftness(look.softness);
    glow->SetOpacity(look.opacity);
    return glow;
}

// What a glow's animation does: it runs linearly from 0 to `stop` over `seconds`; a pulse goes
// up and back down for ever.
struct GlowMotion {
    const char* property = "";
    float stop = 0.0f;
    float seconds = 0.0f;
    bool pulse = false;
};

FloatAnimation* makeGlowAnimation(const QString& objectName, QObject* owner, GlowEffect* glow,
                                  const GlowMotion& motion) {
    auto* animation = new FloatAnimation(owner, glow);
    animation->setObjectName(objectName);
    animation->SetPropertyName(QString::fromLatin1(motion.property));
    animation->SetStopValue(motion.stop);
    animation->SetDuration(motion.seconds);
    animation->SetAutoReverse(motion.pulse);
    animation->SetLoop(motion.pulse);
    // A pulse shows in the glow's softness steps: 24 a second, not one per display frame.
    if (motion.pulse)
        animation->SetShownSteps(GlowEffect::kSoftnessSteps);
    return animation;
}

} // namespace

void TForm1::buildGlows() {
    // The two button glows reach 20 units at full softness. The red one, hosted by its page over
    // the toolbar around it, fades out whole instead of stopping at the toolbar's edge. The
    // new-game one lies in its white card, under the button, and ends at the card's border,
    // where at its widest it has faded to a sixth: a pulse frame then repaints the card and the
    // button alone, not the group headers above and below them (258k instructions a frame
    // instead of 358k, callgrind).
    const GlowMotion softnessPulse{
        .property = "Softness", .stop = 1.0f, .seconds = 0.5f, .pulse = true};
    GlowEffectNewGame = makeGlow(QStringLiteral("GlowEffectNewGame"), btnNewGame,
                                 {.color = DarkTurquoise, .softness = 0.5f, .opacity = 1.0f});
    GlowEffectNewGame->SetHost(ListBoxItem1, GlowEffect::Layer::Under);
    FloatAnimationNewGame = makeGlowAnimation(QStringLiteral("FloatAnimationNewGame"), this,
                                              GlowEffectNewGame, softnessPulse);

    GlowEffectGotoSetting = makeGlow(QStringLiteral("GlowEffectGotoSetting"), btnGotoSetting,
                                     {.color = Qt::red, .softness = 1.0f, .opacity = 1.0f});
    GlowEffectGotoSetting->SetHost(Tile, GlowEffect::Layer::Over);
    FloatAnimationGotoSetting = makeGlowAnimation(QStringLiteral("FloatAnimationGotoSetting"), this,
                                                  GlowEffectGotoSetting, softnessPulse);

    GlowEffectTile = makeGlow(QStringLiteral("GlowEffectTile"), Tile,
                              {.color = DarkTurquoise, .softness = 0.3f, .opacity = 0.5f});
    FloatAnimationTileGrow =
        makeGlowAnimation(QStringLiteral("FloatAnimationTileGrow"), this, GlowEffectTile,
                          {.property = "Opacity", .stop = 0.5f, .seconds = 1.0f, .pulse = false});

    // The new-game button invites a first game from the start.
    FloatAnimationNewGame->SetEnabled(true);
}
