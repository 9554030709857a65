#include "ui/TilesVersionUnit2.h"

TForm2::TForm2(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("タイル：ルミナーク"));
    setGeometry(100, 100, 237, 256);
}
