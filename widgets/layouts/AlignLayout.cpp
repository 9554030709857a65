/*
 * Arranges the parent widget's children by per-child alignment rules kept in entries_, one Entry
 * per layout item holding its rule, margins, designed size, designed place and overhang edges.
 * Every setter finds the entry by its widget, changes it and calls invalidate, so Qt runs
 * setGeometry again later; applyNow runs it at once against the parent's rect. setGeometry makes
 * two passes: first the docked rules in the order MostTop, Top, Bottom, Left, Right, each cutting
 * its strip from a shrinking free rectangle, then the remaining rules inside that free rectangle
 * or the whole one. Rules that size a child write the size they gave back into its entry.
 */
#include "widgets/layouts/AlignLayout.h"

#include "widgets/effects/RoundedEdges.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace {

// Widgets get exactly the rectangle the rules give, whatever their size policy says, grown by
// the margins they overhang into.
template <class E> void place(E& e, const QRect& r) {
    // Items without a widget, such as spacers or nested layouts, take r as it is; overhang and
    // contents margins apply only to widgets.
    QWidget* w = e.item->widget();
    if (w == nullptr) {
        e.item->setGeometry(r);
        return;
    }
    if (e.overhang) {
        const QMargins& m = e.margins;
        // Only the flagged edges reach out. Example: overhang LeftEdge, margins left 8, r
        // (20,0,100,50) gives reach (8,0,0,0), widget geometry (12,0,108,50) and a contents
        // rectangle of (8,0,100,50) in widget coordinates, the same 100 by 50 the rule gave.
        const QMargins reach(e.overhang.testFlag(Qt::LeftEdge) ? m.left() : 0,
                             e.overhang.testFlag(Qt::TopEdge) ? m.top() : 0,
                             e.overhang.testFlag(Qt::RightEdge) ? m.right() : 0,
                             e.overhang.testFlag(Qt::BottomEdge) ? m.bottom() : 0);
        // The contents rectangle first, so that the resize that follows sees it.
        w->setContentsMargins(reach);
        w->setGeometry(r.marginsAdded(reach));
        return;
    }
    w->setGeometry(r);
}

// Insets r by m and clamps width and height at 0 rather than letting them go negative: a 30-wide r
// with left and right margins of 20 gives width 0 at x + 20.
QRectF shrink(const QRectF& r, const QMargins& m) {
    return QRectF(r.x() + m.left(), r.y() + m.top(),
                  std::max(0.0, r.width() - m.left() - m.right()),
                  std::max(0.0, r.height() - m.top() - m.bottom()));
}

} // namespace

AlignLayout::AlignLayout(QWidget* parent)
    : QLayout(parent) {
    // With no size constraint the layout never resizes its parent to fit its own hints.
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
}

AlignLayout::~AlignLayout() {
    // Deleting each QWidgetItem leaves its widget alone; the widgets stay children of the parent
    // widget.
    for (auto& e : entries_)
        delete e.item;
}

void AlignLayout::addAligned(QWidget* w, Align a, QMargins margins, QSizeF size, QPointF place) {
    // addChildWidget makes w a child of the layout's widget, if it is not one already, before the
    // item wraps it.
    addChildWidget(w);
    Entry e;
    e.item = new QWidgetItem(w);
    e.align = a;
    e.margins = margins;
    // QSizeF::isEmpty is true when either side is 0 or less, so a size of (120, 0) also takes the
    // widget's current size.
    e.size = size.isEmpty() ? QSizeF(w->size()) : size;
    e.place = place;
    entries_.push_back(e);
    invalidate();
}

void AlignLayout::setAlign(QWidget* w, Align a) {
    if (auto* e = find(w)) {
        e->align = a;
        invalidate();
    }
}

void AlignLayout::setChildOverhang(QWidget* w, Qt::Edges edges) {
    if (auto* e = find(w)) {
        e->overhang = edges;
        // With no edges place() no longer sets the contents margins, so the last reach it gave is
        // cleared here.
        if (!edges)
            w->setContentsMargins(0, 0, 0, 0);
        invalidate();
    }
}

AlignLayout::Align AlignLayout::align(const QWidget* w) const {
    const auto* e = find(w);
    // An unknown widget reads as None, the same as an unaligned child.
    return e != nullptr ? e->align : Align::None;
}

void AlignLayout::setChildMargins(QWidget* w, QMargins margins) {
    if (auto* e = find(w)) {
        e->margins = margins;
        invalidate();
    }
}

QMargins AlignLayout::childMargins(const QWidget* w) const {
    const auto* e = find(w);
    return e != nullptr ? e->margins : QMargins();
}

void AlignLayout::setChildSize(QWidget* w, QSizeF size) {
    if (auto* e = find(w)) {
        e->size = size;
        invalidate();
    }
}

QSizeF AlignLayout::childSize(const QWidget* w) const {
    const auto* e = find(w);
    return e != nullptr ? e->size : QSizeF();
}

void AlignLayout::setChildPlace(QWidget* w, QPointF place) {
    if (auto* e = find(w)) {
        e->place = place;
        invalidate();
    }
}

void AlignLayout::applyNow() {
    // Without a parent widget there is no rectangle to lay out in, so nothing happens.
    if (parentWidget() != nullptr)
        setGeometry(parentWidget()->rect());
}

void AlignLayout::addItem(QLayoutItem* item) {
    // Items added through QLayout's own calls such as addWidget get the Entry defaults: None, no
    // margins, place (0,0), and for a widget its current size as the design size.
    Entry e;
    e.item = item;
    if (QWidget* w = item->widget())
        e.size = QSizeF(w->size());
    entries_.push_back(e);
    invalidate();
}

QLayoutItem* AlignLayout::itemAt(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* AlignLayout::takeAt(int index) {
    if (index < 0 || index >= count())
        return nullptr;
    // The caller takes ownership of the returned item; its widget is neither hidden nor reparented
    // here.
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

int AlignLayout::count() const {
    return static_cast<int>(entries_.size());
}

QSize AlignLayout::sizeHint() const {
    // The hint is the parent's present size, so the layout asks for no change.
    return parentWidget() != nullptr ? parentWidget()->size() : QSize();
}

QSize AlignLayout::minimumSize() const {
    return QSize(0, 0);
}

void AlignLayout::setGeometry(const QRect& rect) {
    // The base call records rect as the layout's geometry before the children are placed.
    QLayout::setGeometry(rect);
    const QRectF whole(rect);
    QRectF free = whole;

    // Hidden widgets neither take a strip nor get placed; items without a widget always count as
    // visible.
    auto visible = [](const Entry& e) {
        QWidget* w = e.item->widget();
        return w == nullptr || !w->isHidden();
    };
    // Runs one docked rule over all entries in insertion order, so two Top children stack downward
    // in the order they were added.
    auto dock = [&](Align which) {
        for (auto& e : entries_) {
            if (e.align != which || !visible(e))
                continue;
            const QMargins& m = e.margins;
            QRectF r;
            switch (which) {
            case Align::MostTop:
            case Align::Top: {
                // Example: free (0,0,400,300), height 40, margins left 10, top 5, right 10, bottom
                // 5: r is (10,5,380,40), the strip is 50 and free's top moves to 50; the min keeps
                // free's top from passing its bottom when the strips outgrow the room.
                const double strip = e.size.height() + m.top() + m.bottom();
                r = QRectF(free.x() + m.left(), free.y() + m.top(),
                           free.width() - m.left() - m.right(), e.size.height());
                free.setTop(std::min(free.bottom(), free.top() + strip));
                break;
            }
            case Align::Bottom: {
                const double strip = e.size.height() + m.top() + m.bottom();
                // Mirrors Top from the bottom edge: with free's bottom at 300 and the same entry,
                // r starts at y 255 and free's bottom moves to 250.
                r = QRectF(free.x() + m.left(), free.bottom() - strip + m.top(),
                           free.width() - m.left() - m.right(), e.size.height());
                free.setBottom(std::max(free.top(), free.bottom() - strip));
                break;
            }
            case Align::Left:
            case Align::Right: {
                const double strip = e.size.width() + m.left() + m.right();
                // Where the strip is short of room its margins give way before the child does:
                // a field docked in a row narrower than the field and its margins stays whole.
                const double width = std::min(e.size.width(), free.width());
                // Example: free at x 0 and 100 wide, child width 150, margins 10 and 10: width is
                // 100 and x is min(10, 0) = 0, so the child fills the row and free's left moves to
                // its right, leaving no width; Right clamps x at free's left the same way.
                const double x = which == Align::Left
                                     ? std::min(free.x() + m.left(), free.right() - width)
                                     : std::max(free.right() - strip + m.left(), free.x());
                r = QRectF(x, free.y() + m.top(), width, free.height() - m.top() - m.bottom());
                if (which == Align::Left)
                    free.setLeft(std::min(free.right(), free.left() + strip));
                else
                    free.setRight(std::max(free.left(), free.right() - strip));
                break;
            }
            default:
                break;
            }
            // normalized() turns the negative width or height that oversized margins can give into
            // a positive one before RoundedEdges converts it for place().
            place(e, RoundedEdges(r.normalized()));
        }
    };
    dock(Align::MostTop);
    dock(Align::Top);
    dock(Align::Bottom);
    dock(Align::Left);
    dock(Align::Right);

    // Second pass, run once every docked strip has been taken out of free.
    for (auto& e : entries_) {
        if (!visible(e))
            continue;
        const QMargins& m = e.margins;
        QRectF r;
        switch (e.align) {
        case Align::None:
            // None uses the designed place as it stands, not offset by the origin of rect.
            r = QRectF(e.place, e.size);
            break;
        case Align::Client:
            r = shrink(free, m);
            // Client and Contents store the size they were given, so childSize reports it and a
            // later switch to Center keeps it.
            e.size = r.size();
            break;
        case Align::Contents:
            // Contents ignores the docked strips and covers the whole rect inside its margins.
            r = shrink(whole, m);
            e.size = r.size();
            break;
        case Align::Center: {
            const QRectF area = shrink(free, m);
            // Example: area (0,50,400,250) and size 100 by 40 give the centre (200,175) and r
            // (150,155,100,40).
            r = QRectF(area.center().x() - e.size.width() / 2,
                       area.center().y() - e.size.height() / 2, e.size.width(), e.size.height());
            break;
        }
        case Align::VertCenter: {
            const QRectF area = shrink(free, m);
            r = QRectF(area.x(), area.center().y() - e.size.height() / 2, area.width(),
                       e.size.height());
            // Only the width is written back; the height stays the designed one.
            e.size.setWidth(r.width());
            break;
        }
        case Align::Fit: {
            // The margins are kept as they are, not scaled with the child: a child that scaled
            // them would stand differently after every pass that took its fitted size as the
            // next design, creep, and stay small after a squeeze when the room came back.
            const QRectF area = shrink(free, m);
            // A zero design side or a squeezed-out area gives an empty rect at the area's corner
            // and leaves the stored size, and so the proportions, as they were.
            if (e.size.width() <= 0 || e.size.height() <= 0 || area.width() <= 0 ||
                area.height() <= 0) {
                r = QRectF(area.topLeft(), QSizeF(0, 0));
                break;
            }
            // The axis that runs out of room takes the area's own length, not a product that
            // only comes close to it: half-pixel edges would round differently on every pass.
            const double aspect = e.size.width() / e.size.height();
            // Example: design 200 by 100 (aspect 2) in an area 300 by 300 fits by width as 300 by
            // 150, centred 75 down; in an area 300 by 100 the height wins, giving 200 by 100,
            // centred 50 across.
            QSizeF fitted(area.width(), area.width() / aspect);
            if (fitted.height() > area.height())
                fitted = QSizeF(area.height() * aspect, area.height());
            r = QRectF(area.x() + (area.width() - fitted.width()) / 2,
                       area.y() + (area.height() - fitted.height()) / 2, fitted.width(),
                       fitted.height());
            // A collapsed window must not shrink the size to nothing for good: the
            // proportions are all that Fit needs to keep.
            if (r.width() > 0 && r.height() > 0)
                e.size = r.size();
            break;
        }
        default:
            continue; // docked, done above
        }
        place(e, RoundedEdges(r));
    }
}

AlignLayout::Entry* AlignLayout::find(const QWidget* w) {
    // Linear search in insertion order; the first entry whose item wraps w is returned, or nullptr
    // when none does.
    for (auto& e : entries_)
        if (e.item->widget() == w)
            return &e;
    return nullptr;
}

const AlignLayout::Entry* AlignLayout::find(const QWidget* w) const {
    for (const auto& e : entries_)
        if (e.item->widget() == w)
            return &e;
    return nullptr;
}
