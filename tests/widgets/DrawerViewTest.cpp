/*
 * Drives a DrawerView sliding panel through clicks, drags, key presses, direct calls and stepped
 * animation time, and checks its geometry, visibility, painted pixels and signals. Each test gets
 * a fresh 600 by 400 host with a page filling it through a layout, a master button on the page and
 * a drawer laid over both. init builds these and cleanup destroys them. Time for every slide moves
 * only through clock_->advanceBy, so a test can stop inside a slide and look. SignalLog records
 * each signal with the drawer's visibility and flags any signal that cannot follow the ones before
 * it, and openFully is the shared way to reach a settled open drawer.
 */
#include "widgets/layouts/DrawerView.h"

#include "ManualAnimationDriver.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <random>

namespace {

// White page under a clearly different drawer colour, so a grabbed pixel tells whether it lies on
// the drawer, on the shade over the page, or on the bare page.
const QColor kPageColour(255, 255, 255);
const QColor kDrawerColour(40, 90, 160);

// Largest absolute difference over the red, green and blue channels, used as the tolerance for
// grabbed pixels; for example (179,179,179) against (181,178,179) gives 2.
int channelDistance(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Follows the drawer's signals and fails on any that cannot follow the ones before it, so
// a run of them shows both the order and the pairing.
class SignalLog : public QObject {
public:
    // The states the signals must walk through in turn; StartHiding is accepted from Opening as
    // well as Open, because a drawer may be closed while it is still sliding in.
    enum class Phase { Closed, Opening, Open, Closing };

    // Each lambda has the log as its context object, so the connections end when the log is
    // destroyed.
    explicit SignalLog(DrawerView* drawer)
        : drawer_(drawer) {
        connect(drawer, &DrawerView::StartShowing, this, [this] { step("StartShowing"); });
        connect(drawer, &DrawerView::Shown, this, [this] { step("Shown"); });
        connect(drawer, &DrawerView::StartHiding, this, [this] { step("StartHiding"); });
        connect(drawer, &DrawerView::Hidden, this, [this] { step("Hidden"); });
    }

    // names holds every signal in arrival order, rejected ones included; errors holds one text per
    // signal that broke the order.
    QStringList names;
    QStringList errors;
    Phase phase = Phase::Closed;
    // What the drawer looked like as each signal went out.
    QList<bool> visibleAtSignal;

private:
    // The name and the drawer's visibility are recorded before the check, so a rejected signal
    // still appears in names. On a rejected step phase stays as it was; for example, "Shown"
    // arriving after StartShowing and StartHiding finds phase Closing and adds the error "Shown
    // after StartShowing StartHiding".
    void step(const QString& name) {
        names << name;
        visibleAtSignal << drawer_->isVisible();
        const Phase before = phase;
        if (name == "StartShowing" && before == Phase::Closed)
            phase = Phase::Opening;
        else if (name == "Shown" && before == Phase::Opening)
            phase = Phase::Open;
        else if (name == "StartHiding" && (before == Phase::Opening || before == Phase::Open))
            phase = Phase::Closing;
        else if (name == "Hidden" && before == Phase::Closing)
            phase = Phase::Closed;
        else
            errors << QString("%1 after %2").arg(name, names.mid(0, names.size() - 1).join(' '));
    }

    // Not owned; it is only read inside step, which runs only when this same drawer emits.
    DrawerView* drawer_;
};

} // namespace

class DrawerViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        clock_ = std::make_unique<ManualAnimationDriver>();
        host_ = std::make_unique<QWidget>();
        host_->resize(600, 400);
        QPalette palette = host_->palette();
        palette.setColor(QPalette::Window, kPageColour);
        host_->setPalette(palette);

        // The page fills the host through a layout, which must leave the drawer alone.
        auto* column = new QVBoxLayout(host_.get());
        column->setContentsMargins(0, 0, 0, 0);
        page_ = new QWidget;
        master_ = new QPushButton("≡", page_);
        master_->setGeometry(0, 0, 49, 45);
        column->addWidget(page_);

        // Parented to the host but not added to its layout, so the layout sizes only the page and
        // the drawer keeps the geometry it sets itself.
        drawer_ = new DrawerView(host_.get());
        // Reuses the host's palette with only Window changed, so the drawer paints kDrawerColour,
        // which the pixel checks look for.
        palette.setColor(QPalette::Window, kDrawerColour);
        drawer_->setPalette(palette);
        drawer_->SetMasterButton(master_);
        log_ = std::make_unique<SignalLog>(drawer_);

        // The window must be exposed before grab() returns painted pixels and before simulated
        // mouse events reach the widgets.
        host_->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
    }
    // The log goes first, then the host, which deletes page, button and drawer as its children,
    // and the clock last, after every widget it drove.
    void cleanup() {
        log_.reset();
        host_.reset();
        clock_.reset();
    }

    // Closed, neither drawer nor shade shows, the default width is 220, and the middle of the host
    // hit-tests to the page.
    void isHiddenUntilOpened() {
        QVERIFY(!drawer_->isVisible());
        QVERIFY(!drawer_->Shade()->isVisible());
        QVERIFY(!drawer_->IsOpen());
        QCOMPARE(drawer_->DrawerWidth(), 220.0f);
        QCOMPARE(host_->childAt(300, 200), page_);
    }

    // The lambda samples state at the moment StartShowing fires: the drawer and shade are not yet
    // visible, but IsOpen already reports the new target.
    void masterButtonOpensItOverTheQuarterSecond() {
        bool visibleAtStart = true;
        bool shadeVisibleAtStart = true;
        bool openAtStart = false;
        connect(drawer_, &DrawerView::StartShowing, this, [&] {
            visibleAtStart = drawer_->isVisible();
            shadeVisibleAtStart = drawer_->Shade()->isVisible();
            openAtStart = drawer_->IsOpen();
        });

        QTest::mouseClick(master_, Qt::LeftButton);
        QCOMPARE(log_->names, QStringList{"StartShowing"});
        QVERIFY(!visibleAtStart);
        QVERIFY(!shadeVisibleAtStart);
        QVERIFY(openAtStart);
        QVERIFY(drawer_->isVisible());

        // Halfway through the slide x lies strictly between -220 and 0, because the drawer starts
        // a full width to the left of the host.
        clock_->advanceBy(DrawerView::kSlideMs / 2);
        QVERIFY2(drawer_->x() > -220 && drawer_->x() < 0,
                 qPrintable(QString::number(drawer_->x())));
        // Sampled in the shade right of the drawer at mid-slide, to show later that the shade
        // darkened over the slide rather than appearing at once.
        const QColor halfShade = host_->grab().toImage().pixelColor(500, 200);
        QVERIFY(drawer_->IsAnimating());
        QCOMPARE(log_->names, QStringList{"StartShowing"});

        // Ten milliseconds before the end it is still moving and Shown has not gone out; the last
        // ten finish the slide and bring Shown.
        clock_->advanceBy(DrawerView::kSlideMs / 2 - 10);
        QCOMPARE(log_->names, QStringList{"StartShowing"});
        QVERIFY(drawer_->Openness() < 1.0 && drawer_->IsAnimating());
        clock_->advanceBy(10);
        QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown"}));
        QCOMPARE(drawer_->geometry(), QRect(0, 0, 220, 400));
        QCOMPARE(drawer_->Shade()->geometry(), host_->rect());
        QVERIFY(!drawer_->IsAnimating());
        QVERIFY(drawer_->IsOpen());

        const QImage shot = host_->grab().toImage();
        // Black at 0.3 over the white page, and the drawer itself undimmed on top of the shade.
        const QColor shaded(179, 179, 179);
        // 255 × (1 − 0.3) = 178.5, which rounds to 179; a distance of 2 allows for rounding in the
        // blend.
        QVERIFY2(channelDistance(shot.pixelColor(500, 200), shaded) <= 2,
                 qPrintable(shot.pixelColor(500, 200).name()));
        // Just right of the 220-wide drawer at the top, so the shade covers the whole host and not
        // only the area beside the drawer's middle.
        QVERIFY(channelDistance(shot.pixelColor(230, 10), shaded) <= 2);
        // Inside the drawer, painted at its own colour, so the shade is not drawn over it.
        QVERIFY(channelDistance(shot.pixelColor(100, 200), kDrawerColour) <= 1);
        // The shade came in with the slide.
        QVERIFY(halfShade.red() > shaded.red() + 5 && halfShade.red() < 250);
        QVERIFY(log_->errors.isEmpty());
    }

    // Release offsets of 0, 4 and √18 ≈ 4.24 px all still count as a click, while the drag rows
    // show that exactly 5 px counts as a drag.
    void shadeClickClosesAndHiddenComesAfterHiding_data() {
        QTest::addColumn<QPoint>("releaseOffset");
        QTest::newRow("still") << QPoint(0, 0);
        QTest::newRow("4 px away") << QPoint(4, 0);
        QTest::newRow("3,3 away (4.2 px)") << QPoint(-3, 3);
    }
    void shadeClickClosesAndHiddenComesAfterHiding() {
        QFETCH(QPoint, releaseOffset);
        openFully();
        const QPoint at(450, 200);
        QTest::mousePress(drawer_->Shade(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(drawer_->Shade(), Qt::LeftButton, {}, at + releaseOffset);
        // The close starts on release: IsOpen turns false at once, yet the drawer stays visible
        // until its slide ends.
        QCOMPARE(log_->names.last(), QString("StartHiding"));
        QVERIFY(!drawer_->IsOpen());
        QVERIFY(drawer_->isVisible());

        clock_->advanceBy(DrawerView::kSlideMs / 2);
        QVERIFY2(drawer_->x() < 0 && drawer_->x() > -220,
                 qPrintable(QString::number(drawer_->x())));
        clock_->advanceBy(DrawerView::kSlideMs / 2);
        QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown", "StartHiding", "Hidden"}));
        // Hidden goes out after the drawer has been hidden, so a handler sees it already
        // invisible.
        QCOMPARE(log_->visibleAtSignal.last(), false);
        QVERIFY(!drawer_->Shade()->isVisible());
        QCOMPARE(drawer_->Openness(), 0.0);
        // With the shade hidden, the middle of the host hit-tests to the page again.
        QCOMPARE(host_->childAt(300, 200), page_);
        QVERIFY(log_->errors.isEmpty());
    }

    // During a drag x is the leftward pointer travel from 450, clamped to [-220, 0]: 341 gives
    // -109 and 339 gives -111, either side of half of 220. A move to -50 would give -500, clamped
    // to -220; only the last point counts, so going out and back to 440 gives -10; rightward and
    // vertical travel leave it at 0.
    void dragOnTheShadeMovesTheDrawerAndSettles_data() {
        QTest::addColumn<QList<QPoint>>("path"); // pointer positions after the press at 450,200
        QTest::addColumn<int>("xDuringDrag");    // drawer x at the last point
        QTest::addColumn<bool>("settlesOpen");

        QTest::newRow("exactly 5 px is a drag, not a click")
            << QList<QPoint>{{445, 200}} << -5 << true;
        QTest::newRow("a little to the left springs back")
            << QList<QPoint>{{430, 200}, {410, 200}} << -40 << true;
        QTest::newRow("just short of half stays open")
            << QList<QPoint>{{400, 200}, {341, 200}} << -109 << true;
        QTest::newRow("past half closes") << QList<QPoint>{{400, 200}, {339, 200}} << -111 << false;
        QTest::newRow("far left closes")
            << QList<QPoint>{{300, 200}, {100, 200}, {-50, 200}} << -220 << false;
        QTest::newRow("out and back again stays open")
            << QList<QPoint>{{300, 200}, {440, 200}} << -10 << true;
        QTest::newRow("to the right cannot open it further")
            << QList<QPoint>{{500, 200}, {580, 210}} << 0 << true;
        QTest::newRow("up and down only") << QList<QPoint>{{450, 260}, {452, 120}} << 0 << true;
    }
    void dragOnTheShadeMovesTheDrawerAndSettles() {
        QFETCH(QList<QPoint>, path);
        QFETCH(int, xDuringDrag);
        QFETCH(bool, settlesOpen);
        openFully();
        QWidget* shade = drawer_->Shade();

        QTest::mousePress(shade, Qt::LeftButton, {}, QPoint(450, 200));
        for (const QPoint& p : path)
            QTest::mouseMove(shade, p);
        QCOMPARE(drawer_->x(), xDuringDrag);
        QVERIFY(drawer_->IsOpen()); // a drag alone decides nothing
        // The release alone decides which way the drawer settles.
        QTest::mouseRelease(shade, Qt::LeftButton, {}, path.last());
        QCOMPARE(drawer_->IsOpen(), settlesOpen);

        // One full slide time is enough to settle from any place a drag can leave the drawer.
        clock_->advanceBy(DrawerView::kSlideMs);
        QVERIFY(!drawer_->IsAnimating());
        if (settlesOpen) {
            QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown"}));
            QCOMPARE(drawer_->geometry(), QRect(0, 0, 220, 400));
            QVERIFY(drawer_->isVisible());
        } else {
            QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown", "StartHiding", "Hidden"}));
            QVERIFY(!drawer_->isVisible());
        }
        QVERIFY(log_->errors.isEmpty());
    }

    // A drag that starts halfway through the opening takes over: after a 20 px move right the
    // drawer sits at xAtPress + 20, capped at 0, and 100 ms more of clock leaves it there. The
    // interrupted opening still ends with a single Shown.
    void dragDuringTheOpeningTakesOverFromTheSlide() {
        drawer_->Open();
        clock_->advanceBy(DrawerView::kSlideMs / 2);
        const int xAtPress = drawer_->x();
        QTest::mousePress(drawer_->Shade(), Qt::LeftButton, {}, QPoint(450, 200));
        QTest::mouseMove(drawer_->Shade(), QPoint(470, 200));
        clock_->advanceBy(100); // the slide has stopped: the pointer alone moves the drawer
        QVERIFY(std::abs(drawer_->x() - std::min(0, xAtPress + 20)) <= 1); // rounding
        QTest::mouseRelease(drawer_->Shade(), Qt::LeftButton, {}, QPoint(470, 200));
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown"}));
        QCOMPARE(drawer_->x(), 0);
    }

    // The drawer keeps the float width but takes the nearest whole pixel: 2 × 37.2 + 220 = 294.4
    // gives 294, and 2 × 37.3 + 220 = 294.6 gives 295.
    void widthTakesFractionsAndFollowsWhileOpen_data() {
        QTest::addColumn<float>("width");
        QTest::addColumn<int>("pixels");
        QTest::newRow("slider at 0") << 220.0f << 220;
        QTest::newRow("slider at 37.2") << 2 * 37.2f + 220 << 294;
        QTest::newRow("slider at 37.3") << 2 * 37.3f + 220 << 295;
        QTest::newRow("slider at 100") << 420.0f << 420;
    }
    void widthTakesFractionsAndFollowsWhileOpen() {
        QFETCH(float, width);
        QFETCH(int, pixels);

        drawer_->SetDrawerWidth(width);
        QCOMPARE(drawer_->DrawerWidth(), width);
        QCOMPARE(drawer_->width(), pixels);
        // While closed a new width moves the drawer too, keeping it exactly its own width to the
        // left of the host.
        QCOMPARE(drawer_->x(), -pixels); // still out of sight

        openFully();
        QCOMPARE(drawer_->geometry(), QRect(0, 0, pixels, 400));
        // While open, a width change applies at once with x kept at 0; for example 220 + 30.5 =
        // 250.5, which std::lround takes to 251.
        drawer_->SetDrawerWidth(width + 30.5f);
        QCOMPARE(drawer_->x(), 0);
        QCOMPARE(drawer_->width(), static_cast<int>(std::lround(width + 30.5f)));

        // Height and shade follow the host's size.
        host_->resize(640, 300);
        QCOMPARE(drawer_->height(), 300);
        QCOMPARE(drawer_->Shade()->geometry(), QRect(0, 0, 640, 300));
    }

    // However wide it is set, the drawer leaves its grip of shade uncovered, to click or drag on;
    // it follows its host's width while open and takes its own again where the host has room.
    void aDrawerWiderThanItsHostLeavesTheGripUncovered() {
        // With a 49 px grip a 580 wide drawer is cut to 600 − 49 = 551 in a 600 host and 451 in a
        // 500 host, then takes its full 580 again in a 700 host, leaving x = 551 to the shade.
        drawer_->SetShadeGrip(49);
        drawer_->SetDrawerWidth(580.0f);
        openFully();
        QCOMPARE(drawer_->DrawerWidth(), 580.0f);
        QCOMPARE(drawer_->geometry(), QRect(0, 0, 600 - 49, 400));
        QCOMPARE(host_->childAt(600 - 49, 200), drawer_->Shade());
        host_->resize(500, 400);
        QCOMPARE(drawer_->geometry(), QRect(0, 0, 500 - 49, 400));
        host_->resize(700, 400);
        QCOMPARE(drawer_->geometry(), QRect(0, 0, 580, 400));

        // A drag from the grip moves the drawer with the pointer; a click on it closes the drawer.
        host_->resize(600, 400);
        QWidget* shade = drawer_->Shade();
        // A press at 580 lies in the uncovered grip; a 100 px move left puts the drawer at -100,
        // which is not far enough to close it, so it settles back at 0.
        QTest::mousePress(shade, Qt::LeftButton, {}, QPoint(580, 200));
        QTest::mouseMove(shade, QPoint(480, 200));
        QCOMPARE(drawer_->x(), -100);
        QTest::mouseRelease(shade, Qt::LeftButton, {}, QPoint(480, 200));
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(drawer_->x(), 0);
        // A click without movement on the grip closes the drawer.
        QTest::mouseClick(shade, Qt::LeftButton, {}, QPoint(580, 200));
        clock_->advanceBy(DrawerView::kSlideMs);
        QVERIFY(!drawer_->IsShowing());
    }

    // The label, the spacing and the stretching widget are in the layout; the slider is a direct
    // child outside it. 40 + 30 puts the lower widget at y 70 with 400 − 70 = 330 of height.
    void contentMixesFixedPlacesWithALayout() {
        // The game's drawer: a toolbar, a slider placed by hand over the gap below it, and a
        // widget taking the rest 70 below the top.
        auto* column = new QVBoxLayout(drawer_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* toolBar = new QLabel("マルチビュー");
        toolBar->setFixedHeight(40);
        column->addWidget(toolBar);
        column->addSpacing(30);
        auto* layout1 = new QWidget;
        column->addWidget(layout1, 1);
        auto* slider = new QSlider(Qt::Horizontal, drawer_);
        slider->setGeometry(16, 48, 185, 16);

        openFully();
        QCOMPARE(toolBar->geometry(), QRect(0, 0, 220, 40));
        QCOMPARE(layout1->geometry(), QRect(0, 70, 220, 330));
        QCOMPARE(slider->geometry(), QRect(16, 48, 185, 16));

        drawer_->SetDrawerWidth(300.0f);
        // One 16 ms frame passes before the new width is checked on the layout's widgets.
        clock_->advanceBy(16);
        QCOMPARE(layout1->geometry(), QRect(0, 70, 300, 330));
        QCOMPARE(slider->geometry(), QRect(16, 48, 185, 16));
        // (100, 56) lies within the slider's x 16 to 200 and y 48 to 63, so the hand-placed slider
        // stays on top of the layout's area.
        QCOMPARE(drawer_->childAt(100, 56), slider);
    }

    // The window is activated so the key event reaches the page; while closed Escape emits
    // nothing, and while open it starts a close at once.
    void escapeClosesAnOpenDrawer() {
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        QTest::keyClick(page_, Qt::Key_Escape);
        QVERIFY(log_->names.isEmpty()); // closed: nothing to do

        openFully();
        QTest::keyClick(page_, Qt::Key_Escape);
        QVERIFY(!drawer_->IsOpen());
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(log_->names.last(), QString("Hidden"));
    }

    // Reopening mid-close keeps x where it was. The recorded names show Hidden ending the
    // interrupted close before the new StartShowing, which SignalLog requires, since StartShowing
    // is valid only after Closed.
    void reopeningWhileItSlidesOutKeepsItsPlaceAndPairsTheSignals() {
        openFully();
        drawer_->Close();
        clock_->advanceBy(DrawerView::kSlideMs / 2);
        const int xBefore = drawer_->x();
        QTest::mouseClick(master_, Qt::LeftButton);
        QCOMPARE(drawer_->x(), xBefore); // no jump back to the edge
        QVERIFY(drawer_->isVisible());
        QVERIFY(drawer_->IsOpen());
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(log_->names, (QStringList{"StartShowing", "Shown", "StartHiding", "Hidden",
                                           "StartShowing", "Shown"}));
        QCOMPARE(drawer_->x(), 0);
        QVERIFY(log_->errors.isEmpty());
    }

    // Open emits StartShowing, whose handler closes at once; what follows is StartHiding and
    // Hidden without any Shown, and both widgets end hidden.
    void closingFromTheStartShowingHandlerLeavesItClosed() {
        connect(drawer_, &DrawerView::StartShowing, drawer_, &DrawerView::Close);
        drawer_->Open();
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(log_->names, (QStringList{"StartShowing", "StartHiding", "Hidden"}));
        QVERIFY(!drawer_->isVisible());
        QVERIFY(!drawer_->Shade()->isVisible());
        QVERIFY(log_->errors.isEmpty());
    }

    // Random clicks, calls and time steps, as an impatient player would make them: whatever
    // happens, once the slide time has passed the drawer is fully open or fully closed, the
    // signals have paired up, and content borrowed in StartShowing is back after Hidden.
    void impatientUseAlwaysSettles() {
        // The label is borrowed into the drawer's layout on StartShowing. On Hidden it returns to
        // the page and is shown again, because a widget given a new parent becomes hidden.
        auto* pageContent = new QLabel("list", page_);
        auto* column = new QVBoxLayout(drawer_);
        connect(drawer_, &DrawerView::StartShowing, this, [&] { column->addWidget(pageContent); });
        connect(drawer_, &DrawerView::Hidden, this, [&] {
            pageContent->setParent(page_);
            pageContent->show();
        });

        // A fixed seed, so every run replays the same sequence of actions and delays.
        std::mt19937 random(20240611);
        for (int round = 0; round < 40; ++round) {
            // One to eight actions per round; action 5 does nothing, so that round only lets time
            // pass.
            const int actions = std::uniform_int_distribution<int>(1, 8)(random);
            for (int i = 0; i < actions; ++i) {
                switch (std::uniform_int_distribution<int>(0, 5)(random)) {
                case 0:
                    QTest::mouseClick(master_, Qt::LeftButton);
                    break;
                case 1:
                    drawer_->Open();
                    break;
                case 2:
                    drawer_->Close();
                    break;
                case 3:
                    // The shade is clicked or dragged only while visible.
                    if (drawer_->Shade()->isVisible())
                        QTest::mouseClick(drawer_->Shade(), Qt::LeftButton, {}, {500, 100});
                    break;
                case 4:
                    if (drawer_->Shade()->isVisible()) {
                        QTest::mousePress(drawer_->Shade(), Qt::LeftButton, {}, {500, 100});
                        QTest::mouseMove(drawer_->Shade(), {400, 100});
                        QTest::mouseRelease(drawer_->Shade(), Qt::LeftButton, {}, {400, 100});
                    }
                    break;
                default:
                    break;
                }
                // Gaps of 0 to 120 ms land many actions in the middle of a slide.
                clock_->advanceBy(std::uniform_int_distribution<int>(0, 120)(random));
            }
            // A full slide time after the last action, so every round ends settled before it is
            // checked.
            clock_->advanceBy(DrawerView::kSlideMs);

            QVERIFY2(log_->errors.isEmpty(), qPrintable(log_->errors.join("; ")));
            QVERIFY(!drawer_->IsAnimating());
            if (drawer_->IsOpen()) {
                QCOMPARE(log_->phase, SignalLog::Phase::Open);
                QCOMPARE(drawer_->geometry(), QRect(0, 0, 220, 400));
                QVERIFY(drawer_->isVisible() && drawer_->Shade()->isVisible());
                QCOMPARE(pageContent->parentWidget(), drawer_);
            } else {
                QCOMPARE(log_->phase, SignalLog::Phase::Closed);
                QVERIFY(!drawer_->isVisible() && !drawer_->Shade()->isVisible());
                QCOMPARE(pageContent->parentWidget(), page_);
            }
        }
        // More than five Hidden signals over 40 rounds show that the run really opened and closed
        // the drawer repeatedly.
        QVERIFY(log_->names.count("Hidden") > 5);
    }

    // A slide that outlived its drawer would write into freed memory on its next frame, which
    // the sanitizer build reports; here the slide goes with the drawer and says nothing more.
    void deletingTheHostWithTheDrawerOpenIsSafe() {
        // Fifty milliseconds into the close the drawer is mid-slide, with animation objects among
        // its children.
        openFully();
        drawer_->Close();
        clock_->advanceBy(50);
        QVERIFY(drawer_->IsAnimating());
        // QPointer turns null when its object is destroyed, so the checks below show every
        // animation went with the host.
        QList<QPointer<QAbstractAnimation>> animations;
        for (QAbstractAnimation* a : drawer_->findChildren<QAbstractAnimation*>())
            animations << a;
        QVERIFY(!animations.isEmpty());
        const QStringList signalsBefore = log_->names;
        host_.reset();
        for (const auto& a : animations)
            QVERIFY(a.isNull());
        // Time passing after the deletion must add no signals to the log.
        clock_->advanceBy(DrawerView::kSlideMs);
        QCOMPARE(log_->names, signalsBefore);
    }

    // The QPointer shows the shade is destroyed together with the drawer, and the page takes hits
    // again.
    void deletingTheDrawerTakesItsShade() {
        openFully();
        QPointer<QWidget> shade = drawer_->Shade();
        delete drawer_;
        QVERIFY(shade.isNull());
        QCOMPARE(host_->childAt(300, 200), page_);
    }

private:
    // Opens and waits a full slide, then checks the drawer has stopped at x 0.
    void openFully() {
        drawer_->Open();
        clock_->advanceBy(DrawerView::kSlideMs);
        QVERIFY(!drawer_->IsAnimating());
        QCOMPARE(drawer_->x(), 0);
    }

    // The test owns the clock, host and log; page_, master_ and drawer_ are owned by the host
    // through Qt parenting.
    std::unique_ptr<ManualAnimationDriver> clock_;
    std::unique_ptr<QWidget> host_;
    QWidget* page_ = nullptr;
    QPushButton* master_ = nullptr;
    DrawerView* drawer_ = nullptr;
    std::unique_ptr<SignalLog> log_;
};

QTEST_MAIN(DrawerViewTest)
#include "DrawerViewTest.moc"
