#include "widgets/layouts/DrawerView.h"

#include "widgets/animation/AnimationPacer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleHints>
#include <QStyleOption>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The controls inside `root` that Tab stops at, in the window's tab order from `root` on: shown,
// enabled, and taking the focus by Tab as the platform has it (every control, or only those
// that take typing too). A control that hands its focus to another (its focus proxy) stands for
// that one.
QList<QWidget*> tabStops(const QWidget* root) {
    const Qt::FocusPolicy tabbing =
        QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
            ? Qt::TabFocus
            : Qt::StrongFocus;
    QList<QWidget*> stops;
    for (QWidget* w = root->nextInFocusChain(); w != root && w != nullptr;
         w = w->nextInFocusChain()) {
        QWidget* target = w;
        while (target->focusProxy() != nullptr)
            target = target->focusProxy();
        if (root->isAncestorOf(target) && (target->focusPolicy() & tabbing) == tabbing &&
            target->isVisible() && target->isEnabled() && !stops.contains(target))
            stops.append(target);
    }
    return stops;
}

} // namespace

DrawerView::DrawerView(QWidget* host)
    : QWidget(host)
    , host_(host)
    , shade_(new QWidget(host))
    , slide_(new QVariantAnimation(this))
    , escape_(new QShortcut(QKeySequence(Qt::Key_Escape), this)) {
    Q_ASSERT(host != nullptr);
    setAutoFillBackground(true);
    shade_->setObjectName(QStringLiteral("drawerShade"));
    // The host deletes its children in the order of their stacking, the shade possibly first.
    connect(shade_, &QObject::destroyed, this, [this] { shade_ = nullptr; });
    shade_->installEventFilter(this);
    host_->installEventFilter(this);

    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setOpenness(value.toReal());
        // Closed as soon as the last pixel column has left the host: the ease-out's tail would
        // otherwise keep an unseen drawer, and whatever it holds, for another 4 to 5 frames.
        if (state_ == State::Closing && IsAnimating() && geometry().right() < 0) {
            slide_->stop();
            onSlideFinished();
        }
    });
    connect(slide_, &QAbstractAnimation::finished, this, &DrawerView::onSlideFinished);
    new AnimationPacer(slide_, host);

    escape_->setContext(Qt::WindowShortcut);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &DrawerView::Close);

    // Explicitly hidden, so that showing the host later does not show them too.
    shade_->hide();
    hide();
    placeWidgets();
}

DrawerView::~DrawerView() {
    // The shade is the host's child; it goes with the drawer unless the host has deleted it.
    delete std::exchange(shade_, nullptr);
}

void DrawerView::SetMasterButton(QAbstractButton* button) {
    disconnect(masterConnection_);
    master_ = button;
    if (button != nullptr)
        masterConnection_ = connect(button, &QAbstractButton::clicked, this, &DrawerView::Toggle);
}

void DrawerView::SetDrawerWidth(float width) {
    // Dragging divides by the width, and a drawer narrower than a pixel cannot be seen anyway.
    width_ = std::max(1.0f, width);
    placeWidgets();
}

void DrawerView::SetShadeGrip(int width) {
    grip_ = std::max(0, width);
    placeWidgets();
}

int DrawerView::shownWidth() const {
    const int set = static_cast<int>(std::lround(width_));
    return std::max(1, std::min(set, host_->width() - grip_));
}

bool DrawerView::IsAnimating() const {
    return AnimationPacer::IsRunning(slide_);
}

void DrawerView::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

void DrawerView::Open() {
    shadePressed_ = false;
    dragging_ = false;
    switch (state_) {
    case State::Opening:
    case State::Open:
        // Already heading open, unless a drag on the shade stopped it part way.
        if (!IsAnimating() && openness_ < 1.0)
            slideTo(1.0);
        return;
    case State::Closing:
        finishHiding();
        if (state_ != State::Closed)
            return; // a Hidden handler has opened it already
        break;
    case State::Closed:
        break;
    }
    beginShowing();
}

void DrawerView::Close() {
    shadePressed_ = false;
    dragging_ = false;
    switch (state_) {
    case State::Closed:
        return;
    case State::Closing:
        if (!IsAnimating())
            slideTo(0.0);
        return;
    case State::Opening:
    case State::Open:
        setState(State::Closing);
        emit StartHiding();
        if (state_ == State::Closing)
            slideTo(0.0);
        return;
    }
}

void DrawerView::beginShowing() {
    setState(State::Opening);
    // Taken first: a StartShowing handler may move the widget with the focus into the drawer.
    focusBefore_ = window()->focusWidget();
    // Emitted while the drawer is still hidden, so a handler can fill it before the first frame.
    emit StartShowing();
    if (state_ != State::Opening)
        return; // a handler has closed it again
    placeWidgets();
    shade_->raise();
    raise();
    shade_->show();
    show();
    // The keyboard goes where the eye does: into the drawer, over everything else.
    if (const QList<QWidget*> stops = tabStops(this); !stops.isEmpty())
        stops.front()->setFocus(Qt::OtherFocusReason);
    slideTo(1.0);
}

void DrawerView::finishHiding() {
    slide_->stop();
    // Let go of first: hiding a widget with the focus makes Qt pass the focus on to the next
    // control, which a screen reader would read out on its way back.
    if (QWidget* focus = window()->focusWidget(); focus != nullptr && isAncestorOf(focus))
        focus->clearFocus();
    shade_->hide();
    hide();
    setState(State::Closed);
    emit Hidden();
    // After the Hidden handlers, which may have put the widget that had it back in its place.
    if (state_ == State::Closed)
        giveFocusBack();
}

void DrawerView::giveFocusBack() {
    QWidget* before = std::exchange(focusBefore_, nullptr).data();
    const auto canTake = [this](const QWidget* w) {
        return w != nullptr && w->window() == window() && w->isVisible() && w->isEnabled();
    };
    QWidget* back = nullptr;
    if (canTake(before))
        back = before;
    else if (canTake(master_) && master_->focusPolicy() != Qt::NoFocus)
        back = master_;
    else if (const QList<QWidget*> stops = tabStops(window()); !stops.isEmpty())
        back = stops.front();
    if (back != nullptr)
        back->setFocus(Qt::OtherFocusReason);
}

bool DrawerView::focusNextPrevChild(bool next) {
    if (!IsShowing() || !isVisible())
        return QWidget::focusNextPrevChild(next);
    // Round the drawer's own controls; none of the host's under the shade.
    const QList<QWidget*> stops = tabStops(this);
    if (stops.isEmpty())
        return true;
    const qsizetype at = stops.indexOf(window()->focusWidget());
    const qsizetype count = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void DrawerView::setState(State state) {
    state_ = state;
    escape_->setEnabled(IsOpen());
}

void DrawerView::slideTo(qreal target) {
    slide_->stop();
    const qreal distance = std::abs(target - openness_);
    if (distance < 1e-9) {
        setOpenness(target);
        onSlideFinished();
        return;
    }
    slide_->setStartValue(openness_);
    slide_->setEndValue(target);
    slide_->setDuration(std::max(1, static_cast<int>(std::lround(kSlideMs * distance))));
    slide_->start();
}

void DrawerView::onSlideFinished() {
    // Land exactly on the end, whatever rounding the interpolation left.
    if (state_ == State::Opening || state_ == State::Open)
        setOpenness(1.0);
    else if (state_ == State::Closing)
        setOpenness(0.0);

    if (state_ == State::Opening) {
        setState(State::Open);
        emit Shown();
    } else if (state_ == State::Closing) {
        finishHiding();
    }
}

void DrawerView::setOpenness(qreal openness) {
    openness_ = std::clamp(openness, 0.0, 1.0);
    placeWidgets();
    shade_->update();
}

void DrawerView::placeWidgets() {
    const int w = shownWidth();
    const int x = static_cast<int>(std::lround(-w * (1.0 - openness_)));
    setGeometry(x, 0, w, host_->height());
    shade_->setGeometry(host_->rect());
}

bool DrawerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_) {
        if (event->type() == QEvent::Resize)
            placeWidgets();
        return false;
    }
    if (watched == shade_) {
        if (event->type() == QEvent::Paint) {
            paintShade();
            return true;
        }
        return shadeMouseEvent(event);
    }
    return QWidget::eventFilter(watched, event);
}

void DrawerView::paintShade() {
    QPainter painter(shade_);
    painter.fillRect(shade_->rect(),
                     QColor::fromRgbF(0, 0, 0, static_cast<float>(kShadeOpacity * openness_)));
}

bool DrawerView::shadeMouseEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && IsShowing()) {
            shadePressed_ = true;
            dragging_ = false;
            pressPos_ = mouse->globalPosition();
            pressOpenness_ = openness_;
        }
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (!shadePressed_ || (release && mouse->button() != Qt::LeftButton))
            return true;
        const QPointF moved = mouse->globalPosition() - pressPos_;
        if (!dragging_ && std::hypot(moved.x(), moved.y()) >= kClickSlop) {
            // Once the pointer has gone this far it is a drag for good, even if it comes back.
            dragging_ = true;
            slide_->stop();
        }
        if (dragging_)
            setOpenness(pressOpenness_ + moved.x() / static_cast<qreal>(shownWidth()));
        if (!release)
            return true;

        const bool dragged = dragging_;
        shadePressed_ = false;
        dragging_ = false;
        if (!dragged)
            Close();
        else if (openness_ >= 0.5)
            Open();
        else
            Close();
        return true;
    }
    case QEvent::Wheel:
        return true; // the page under the shade does not scroll
    default:
        return false;
    }
}

void DrawerView::paintEvent(QPaintEvent*) {
    // Lets a style sheet give the drawer a background or a border.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
