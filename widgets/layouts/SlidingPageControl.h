#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <vector>

// A page for the control below: a plain widget with a class of its own, so that a screen reader's
// view of a page can be told from that of any other container.
class SlidingPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A stack of pages without a tab strip that changes page with a slide: the old and the new page
// move side by side, linearly, by one page width. The active page changes when the slide
// begins; when its time has passed only the active page is shown.
class SlidingPageControl : public QWidget {
    Q_OBJECT
public:
    enum class Transition { None, Slide };
    enum class Direction { Normal, Reversed }; // Normal: the new page comes in from the right

    static constexpr int SlideMilliseconds = 300;

    explicit SlidingPageControl(QWidget* parent = nullptr);

    // Adds a page; the first page added becomes the active one.
    int AddPage(QWidget* page);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    QWidget* Page(int index) const;

    int ActiveIndex() const { return active_; }
    QWidget* ActivePage() const { return Page(active_); }
    void SetActiveIndex(int index, Transition transition = Transition::None,
                        Direction direction = Direction::Normal);
    void SetActivePage(QWidget* page, Transition transition = Transition::None,
                       Direction direction = Direction::Normal);
    // Also while the slide is held because it cannot be seen.
    bool IsSliding() const;

signals:
    void ActiveChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePages();
    void finishSlide();

    std::vector<QWidget*> pages_;
    int active_ = -1;
    int leaving_ = -1;
    Direction direction_ = Direction::Normal;
    QVariantAnimation slide_;
};
