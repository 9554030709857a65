#pragma once

#include "board/BoardRules.h"
#include "board/RandomSource.h"
// Complete, so that Qt's meta-types know the tile a signal carries for the QObject it is.
#include "widgets/controls/TileButton.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class AlignLayout;
class ClickableLabel;
class DrawerView;
class FloatAnimation;
class GlowEffect;
class ListBoxItem;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class ScaledLayout;
class SlidingPageControl;
class StyleBook;
class SwipeRecognizer;
class TabAction;
class ToggleSwitch;
class ToolBar;
class ToolButton;
class TrackBar;
class TForm2;

// The game's main window: a settings page and a tile page in a sliding page control, the board
// of sixteen tile buttons, and the handlers that play the game on it.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, in the order the window declares them.
    ScaledLayout* ScaledLayout1 = nullptr;
    TileButton* Button1 = nullptr;
    TileButton* Button2 = nullptr;
    TileButton* Button3 = nullptr;
    TileButton* Button4 = nullptr;
    TileButton* Button5 = nullptr;
    TileButton* Button6 = nullptr;
    TileButton* Button7 = nullptr;
    TileButton* Button8 = nullptr;
    TileButton* Button9 = nullptr;
    FloatAnimation* FlButtonAnimation = nullptr;
    TileButton* Button10 = nullptr;
    TileButton* Button11 = nullptr;
    TileButton* Button12 = nullptr;
    TileButton* Button13 = nullptr;
    TileButton* Button14 = nullptr;
    TileButton* Button15 = nullptr;
    TileButton* Button16 = nullptr;
    SlidingPageControl* TabControlSetting = nullptr;
    QWidget* Tile = nullptr;
    QWidget* Setting = nullptr;
    GlowEffect* GlowEffectTile = nullptr;
    FloatAnimation* FloatAnimationTileGrow = nullptr;
    ToolBar* tbSetting = nullptr;
    ToolBar* tbTile = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* btnNewGame = nullptr;
    GlowEffect* GlowEffectNewGame = nullptr;
    FloatAnimation* FloatAnimationNewGame = nullptr;
    QSpinBox* SpinBox1 = nullptr;
    QComboBox* cbTileRect = nullptr;
    QScrollArea* lbSetting = nullptr;
    ListBoxItem* ListBoxItem1 = nullptr;
    ListBoxItem* ListBoxItem2 = nullptr;
    ListBoxItem* ListBoxItem3 = nullptr;
    ToolButton* btnGotoSetting = nullptr;
    ToolButton* btnGotoTile = nullptr;
    GlowEffect* GlowEffectGotoSetting = nullptr;
    FloatAnimation* FloatAnimationGotoSetting = nullptr;
    SwipeRecognizer* GestureManager1 = nullptr;
    QObject* ActionList1 = nullptr;
    TabAction* NextTabAction1 = nullptr;
    TabAction* PreviousTabAction1 = nullptr;
    QLabel* ListBoxGroupHeader1 = nullptr;
    QLabel* ListBoxGroupHeader2 = nullptr;
    ListBoxItem* ListBoxItem4 = nullptr;
    ToggleSwitch* Switch1 = nullptr;
    StyleBook* StyleBook1 = nullptr;
    ClickableLabel* ListBoxGroupFooter1 = nullptr;
    DrawerView* MultiView1 = nullptr;
    ToolButton* btnMaster = nullptr;
    ToolBar* ToolBar1 = nullptr;
    QLabel* Label3 = nullptr;
    TrackBar* TrackBar1 = nullptr;
    QWidget* Layout1 = nullptr;

    // The about window, opened from the settings footer.
    TForm2* Form2 = nullptr;

    // The board's state beside the tiles themselves, for others to read; only the game's own
    // rules change it.
    int TileCount() const { return tileCount_; }
    // The tile that stands for the empty square; null before the first game.
    TileButton* BlankTile() const;
    // The tile of the slide in progress, or of the last slide.
    TileButton* MovingTile() const;
    // True from the solved celebration until the next new game.
    bool Cleared() const { return cleared_; }

    // Board operations on the sixteen tiles.
    board::CellPos GetCellOfTag(int tag) const;
    TileButton* FindTileByTag(int tag) const;
    void SwapTiles(TileButton* a, TileButton* b);
    void ResetTiles();
    bool IsSolved() const;
    void ApplyTileShape();

    // Moves.
    void TileClick(TileButton* tile);
    void TryMoveTile(TileButton* tile);
    void StartSlide(TileButton* tile, const QString& propertyPath, float target);
    void ShowCleared();

    // New game.
    bool StartNewGame();
    void PickBlankTile();
    void ShuffleTiles();

    // Keyboard play: an arrow key clicks the tile on the far side of the empty square, so that
    // the tile moves the way the arrow points; nothing while another page is on show.
    void ArrowKeyPress(board::Arrow arrow);
    // The board's tile that has the keyboard focus; null while the focus is elsewhere.
    TileButton* FocusedTile() const;
    // The tile the Tab key reaches first on the board, which the keyboard walks backwards; null
    // while no tile can take the focus.
    TileButton* FirstTileForKeys() const;

    // The children of the board layout in child order; a null entry for a child that is not a
    // tile.
    std::vector<TileButton*> BoardChildren() const;

    // Where the new-game rules draw their random numbers; the game's own generator reseeds
    // from the clock. Tests put in a seeded one to replay a game.
    void SetRandomSource(std::unique_ptr<board::RandomSource> random);
    // Polishes what the tile page and the drawer hold, which start hidden and are otherwise
    // polished as they are first shown: the game calls it once its window is on screen, so
    // that the first new game and the first look into the drawer do not pay for it.
    void PolishHiddenParts();
    // Shows a modal error message; tests replace it to see the message without blocking.
    void SetMessagePresenter(std::function<void(QWidget*, const QString&)> presenter);

    // The layouts that place the pages' children, for the display format and for tests.
    AlignLayout* TilePageLayout() const { return tilePageLayout_; }
    AlignLayout* SettingPageLayout() const { return settingPageLayout_; }
    AlignLayout* DrawerListLayout() const { return drawerListLayout_; }

signals:
    // What happened to the board, emitted when it has happened: a new game has laid out and
    // shuffled a board; a slide has ended with `tile` committed to the empty square's cell;
    // the board is solved and the celebration has begun. Never for a new game that failed.
    void NewBoard();
    void MoveCommitted(TileButton* tile);
    void Solved();
    // A move asked for in vain: an arrow key towards a border, where no tile stands on that side
    // of the gap, or a tile pressed that is not in line with the gap. A press lost during a slide
    // or after the win is no refusal.
    void MoveRefused();

public slots:
    void FormCreate();
    void btnNewGameClick();
    void Button1Click(TileButton* sender);
    void FlButtonAnimationFinish();
    void ListBoxGroupFooter1Click();
    void cbTileRectChange();
    void Switch1Switch();
    void btnGotoTileClick();
    void btnGotoSettingClick();
    void NextTabAction1Update();
    void PreviousTabAction1Update();
    void MultiView1StartShowing();
    void MultiView1Hidden();
    void TrackBar1Change();

private:
    // Builds the component tree with its designed values (Form1Components.cpp).
    void buildComponents();
    void buildSettingPage();
    void buildTilePage();
    void buildDrawer();
    void buildGlows();
    // What starts hidden and is styled after the first paint: every widget the tile page and
    // the drawer hold.
    QList<QWidget*> hiddenPartsWidgets() const;
    // Moves the settings list, with its margins, from the page or drawer that `from` lays out
    // into the one `to` lays out, filling it; nothing when it is there already.
    void moveSettingList(AlignLayout* from, AlignLayout* to);
    void setUpKeyboardPlay();
    void nameControlsForScreenReaders();
    void refreshHover();

    AlignLayout* tilePageLayout_ = nullptr;
    AlignLayout* settingPageLayout_ = nullptr;
    AlignLayout* drawerListLayout_ = nullptr;
    int tileCount_ = 0;
    QPointer<TileButton> blankTile_;
    QPointer<TileButton> movingTile_;
    float MoveFromX = 0.0f;
    float MoveFromY = 0.0f;
    bool cleared_ = false;
    // The focus was on a tile when the slide started: it goes to the moved tile at the end.
    bool focusFollowsSlide_ = false;
    // The new-game button was last pressed by the mouse, not by a key or a screen reader.
    bool newGameByMouse_ = false;
    std::unique_ptr<board::RandomSource> random_;
    std::function<void(QWidget*, const QString&)> presentMessage_;
};
