#pragma once

#include <QFrame>

class AlignLayout;

// A page or drawer toolbar: a strip whose children are placed by alignment (a centred title
// over the whole strip, buttons docked left and right).
class ToolBar : public QFrame {
    Q_OBJECT
public:
    explicit ToolBar(QWidget* parent = nullptr);
    AlignLayout* Layout() const { return layout_; }

private:
    AlignLayout* layout_;
};
