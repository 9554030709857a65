#include "ui/TilesVersionUnit2.h"

#include "widgets/controls/PictureBox.h"
#include "widgets/layouts/AlignLayout.h"

#include <QShortcut>

TForm2::TForm2(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("タイル：ルミナーク"));
    // Only the main window's closing ends the game.
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(100, 100, 237, 256);

    auto* layout = new AlignLayout(this);
    Image1 = new PictureBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    layout->addAligned(Image1, AlignLayout::Align::VertCenter, {}, QSizeF(237, 73));
    connect(Image1, &PictureBox::clicked, this, &TForm2::Image1Click);
    // Escape closes it too, as it closes a dialog: the picture takes no keys.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TForm2::close);
}

void TForm2::showEvent(QShowEvent* event) {
    // Reading the banner's drawing was nearly all of this window's cost at start-up, 1 million
    // instructions before the main window's first paint; it waits until the window is shown.
    if (!bannerLoaded_)
        bannerLoaded_ = Image1->LoadPicture(QStringLiteral(":/images/banner.svg"));
    QWidget::showEvent(event);
}

void TForm2::Image1Click() {
    close();
}
