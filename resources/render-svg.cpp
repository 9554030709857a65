// Renders an SVG to a PNG with the same renderer the game draws its artwork with, so the
// installed desktop icons look exactly like the icons inside the game.
//
//     render-svg <in.svg> <out.png> <width> [<height>]

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int parseSize(const char* text) {
    bool ok = false;
    const int value = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && value > 0 && value <= 4096 ? value : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: render-svg <in.svg> <out.png> <width> [<height>]\n");
        return 2;
    }
    const int width = parseSize(argv[3]);
    const int height = argc == 5 ? parseSize(argv[4]) : width;
    if (width == 0 || height == 0) {
        std::fprintf(stderr, "render-svg: sizes must be whole numbers from 1 to 4096\n");
        return 2;
    }

    QCoreApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-svg: cannot read %s\n", argv[1]);
        return 1;
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    if (!image.convertToFormat(QImage::Format_ARGB32)
             .save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render-svg: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
