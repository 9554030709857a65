// The start-up baseline: a plain Qt window of the game's size with about as many widgets as the
// game builds, and Japanese text so the same CJK fonts are loaded, but none of the game's own
// widgets, style sheet or resources.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(411, 464);

    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("設定")));
    column->addWidget(new QLabel(QStringLiteral("ゲーム開始設定")));

    auto* grid = new QGridLayout;
    for (int k = 0; k < 16; ++k)
        grid->addWidget(new QPushButton(QString::number(k + 1)), k / 4, k % 4);
    column->addLayout(grid);

    auto* row = new QGridLayout;
    const QString captions[] = {QStringLiteral("ニューゲーム"), QStringLiteral("戻る"),
                                QStringLiteral("次へ"), QStringLiteral("メニュー")};
    for (int k = 0; k < 4; ++k)
        row->addWidget(new QPushButton(captions[k]), 0, k);
    column->addLayout(row);

    auto* shape = new QComboBox;
    shape->addItems({QStringLiteral("フィット"), QStringLiteral("正方形")});
    column->addWidget(new QLabel(QStringLiteral("タイル表示形式")));
    column->addWidget(shape);
    auto* speed = new QSpinBox;
    speed->setRange(0, 10);
    column->addWidget(new QLabel(QStringLiteral("タイル移動速度")));
    column->addWidget(speed);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    column->addWidget(slider);
    column->addWidget(new QLabel(QStringLiteral("制作 2026")));

    window.show();
    return QApplication::exec();
}
