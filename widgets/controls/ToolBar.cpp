/*
 * Creates the toolbar frame with an AlignLayout parented to it.
 */
#include "widgets/controls/ToolBar.h"

#include "widgets/layouts/AlignLayout.h"

ToolBar::ToolBar(QWidget* parent)
    : QFrame(parent)
    , layout_(new AlignLayout(this)) {}
