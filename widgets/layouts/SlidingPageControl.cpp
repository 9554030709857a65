/*
 * Keeps an ordered list of child pages with one active index and changes pages either at once, by
 * swapping visibility, or with a 0-to-1 linear animation. Each value of that animation calls
 * placePages, which shifts the entering and the leaving page by the same fraction of the control's
 * width. When the slide ends, or is cut short, finishSlide hides the leaving page and returns
 * every page to the full rectangle.
 */
#include "widgets/layouts/SlidingPageControl.h"

#include "widgets/animation/AnimationPacer.h"

#include <cmath>

SlidingPageControl::SlidingPageControl(QWidget* parent)
    : QWidget(parent) {
    slide_.setStartValue(0.0);
    slide_.setEndValue(1.0);
    slide_.setDuration(SlideMilliseconds);
    slide_.setEasingCurve(QEasingCurve::Linear);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { placePages(); });
    connect(&slide_, &QVariantAnimation::finished, this, [this] { finishSlide(); });
    new AnimationPacer(&slide_, this);
}

bool SlidingPageControl::IsSliding() const {
    return AnimationPacer::IsRunning(&slide_);
}

int SlidingPageControl::AddPage(QWidget* page) {
    page->setParent(this);
    pages_.push_back(page);
    const int index = PageCount() - 1;
    if (active_ < 0)
        active_ = index;
    page->setVisible(index == active_);
    placePages();
    return index;
}

QWidget* SlidingPageControl::Page(int index) const {
    if (index < 0 || index >= PageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

void SlidingPageControl::SetActivePage(QWidget* page, Transition transition, Direction direction) {
    for (int i = 0; i < PageCount(); ++i)
        if (Page(i) == page)
            SetActiveIndex(i, transition, direction);
}

void SlidingPageControl::SetActiveIndex(int index, Transition transition, Direction direction) {
    if (index < 0 || index >= PageCount() || index == active_)
        return;
    // A slide still running is brought to its end first: only two pages ever move together.
    if (IsSliding()) {
        slide_.stop();
        // stop() does not emit finished, so the leaving page is hidden here by hand before active_
        // moves on.
        finishSlide();
    }
    const int previous = active_;
    active_ = index;
    // With no previous page, or while the control is hidden, there is nothing to watch, so the
    // change is instant.
    if (transition == Transition::Slide && previous >= 0 && isVisible()) {
        leaving_ = previous;
        direction_ = direction;
        slide_.start();
        // At the start the offset is 0, so the new page is placed one full width to the side
        // before it is shown, and raised so it draws over the leaving one.
        placePages();
        Page(active_)->show();
        Page(active_)->raise();
    } else {
        leaving_ = -1;
        for (int i = 0; i < PageCount(); ++i)
            Page(i)->setVisible(i == active_);
        placePages();
    }
    emit ActiveChanged(active_);
}

void SlidingPageControl::finishSlide() {
    if (QWidget* old = Page(leaving_); old != nullptr && leaving_ != active_)
        old->hide();
    leaving_ = -1;
    placePages();
}

void SlidingPageControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePages();
}

void SlidingPageControl::placePages() {
    const QRect full = rect();
    const int w = full.width();
    int offset = 0;
    if (leaving_ >= 0 && IsSliding()) {
        const double t = slide_.currentValue().toDouble();
        // Example: t = 0.25 and w = 400 give offset 100; with Normal, the active page's left is
        // 300 and the leaving page's left is -100.
        offset = static_cast<int>(std::lround(t * w));
    }
    const int sign = direction_ == Direction::Normal ? 1 : -1;
    for (int i = 0; i < PageCount(); ++i) {
        QRect r = full;
        if (leaving_ >= 0 && IsSliding()) {
            if (i == active_)
                r.moveLeft(sign * (w - offset));
            else if (i == leaving_)
                r.moveLeft(-sign * offset);
        }
        // Setting the geometry only when it differs spares each frame a needless move or resize
        // event.
        if (Page(i)->geometry() != r)
            Page(i)->setGeometry(r);
    }
}
