/*
 * A frame built with an AlignLayout that has the frame as parent.
 */
#include "widgets/ToolBar.h"

#include "widgets/AlignLayout.h"

ToolBar::ToolBar(QWidget* parent)
    : QFrame(parent)
    , layout_(new AlignLayout(this)) {}
