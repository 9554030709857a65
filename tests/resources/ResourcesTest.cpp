// The embedded font must cover every character the game shows, and the artwork must load at
// the sizes the windows lay it out for. A failure here usually means new Japanese text was
// added without rerunning scripts/make-font-subset.py.

#include "resources/AppIcon.h"
#include "resources/Fonts.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Every character of the text the font subset script reads: the strings list and the game's
// sources and style sheets.
QString textTheGameShows() {
    // Paths are built on the SOURCE_ROOT preprocessor definition. The extra strings list is read
    // first, then every file under each scanned folder, subfolders included, whose name matches
    // one of that folder's patterns.
    const QString root = QStringLiteral(SOURCE_ROOT);
    QStringList files{root + QStringLiteral("/resources/strings-extra.txt")};
    // Each folder has its own name patterns. The resources folder contributes only its style
    // sheets.
    const struct {
        const char* folder;
        QStringList patterns;
    } scanned[] = {
        {"/ui", {"*.cpp", "*.h"}},
        {"/widgets", {"*.cpp", "*.h"}},
        {"/app", {"*.cpp", "*.h"}},
        {"/resources", {"*.qss"}},
    };
    for (const auto& place : scanned) {
        QDirIterator it(root + QLatin1String(place.folder), place.patterns, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files << it.next();
        }
    }
    QString text;
    for (const QString& path : files) {
        QFile file(path);
        // One unreadable file empties the whole result. The caller's check for the game's Japanese
        // title then fails, so a coverage check never passes on partial text.
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "cannot read" << path;
            return {};
        }
        text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The image starts fully transparent, and the SVG is drawn to fill the whole image. A size twice
// the drawing's own size therefore gives a double-density rendering.
QImage render(const QString& svg, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Only fully opaque pixels count. Antialiased, partly transparent edge pixels are left out.
int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    // Loading runs before every other slot. The second call must also return true, so repeated
    // loading keeps reporting success.
    void initTestCase() {
        QVERIFY(loadEmbeddedFonts());
        QVERIFY2(loadEmbeddedFonts(), "a second call must still report the fonts as loaded");
    }

    // On failure, the message lists the styles the family does have.
    void embeddedFamilyHasBothWeights() {
        QVERIFY(QFontDatabase::families().contains(uiFontFamily()));
        QCOMPARE(uiFontFamily(), QStringLiteral("Pokoris Sans JP"));
        const QStringList styles = QFontDatabase::styles(uiFontFamily());
        QVERIFY2(styles.contains(QStringLiteral("Regular")), qPrintable(styles.join(", ")));
        QVERIFY2(styles.contains(QStringLiteral("Bold")), qPrintable(styles.join(", ")));
    }

    // The interface font is the embedded family at the size of the desktop's own, in points or
    // in pixels as the desktop gives it, hinted the same on every machine; made the
    // application's font, it is what a widget without a font of its own draws in.
    void interfaceFontTakesTheDesktopsSizeOnly_data() {
        // The points column is -1 when the desktop font is sized in pixels, and pixels is -1 when
        // it is sized in points, matching what QFont reports for the unused unit.
        QTest::addColumn<QFont>("desktop");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("GNOME's default") << QFont(QStringLiteral("Cantarell"), 11) << 11.0 << -1;
        QTest::newRow("larger text") << QFont(QStringLiteral("Sans"), 16) << 16.0 << -1;
        QFont inPixels(QStringLiteral("DejaVu Sans"));
        inPixels.setPixelSize(20);
        // The desktop font is bold here so the test shows that weight is not carried over.
        inPixels.setBold(true);
        QTest::newRow("in pixels, bold") << inPixels << -1.0 << 20;
    }
    void interfaceFontTakesTheDesktopsSizeOnly() {
        QFETCH(QFont, desktop);
        QFETCH(qreal, points);
        QFETCH(int, pixels);
        // Only the size is taken from the desktop font. Family, weight and hinting are fixed, so a
        // bold desktop font still yields Normal.
        const QFont font = interfaceFont(desktop);
        QCOMPARE(font.family(), uiFontFamily());
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.weight(), QFont::Normal);
        QCOMPARE(font.hintingPreference(), QFont::PreferVerticalHinting);

        // QFontInfo checks the family actually resolved, not just the family requested.
        QVERIFY(useInterfaceFont(desktop));
        QCOMPARE(QGuiApplication::font(), font);
        QCOMPARE(QFontInfo(QGuiApplication::font()).family(), uiFontFamily());
    }

    // Coverage is checked once per weight, since regular and bold are separate faces.
    void fontCoversTheGamesText_data() {
        QTest::addColumn<int>("weight");
        QTest::newRow("regular") << int(QFont::Normal);
        QTest::newRow("bold") << int(QFont::Bold);
    }

    void fontCoversTheGamesText() {
        QFETCH(int, weight);
        QFont font(uiFontFamily());
        font.setWeight(QFont::Weight(weight));
        font.setPixelSize(16);
        // QRawFont resolves the concrete face that would be drawn, so the checks below test real
        // glyph data.
        const QRawFont raw = QRawFont::fromFont(font);
        // Without this a missing family would quietly test whatever font stood in for it.
        QCOMPARE(raw.familyName(), uiFontFamily());
        // This confirms the resolved face has the weight asked for, not the family's other weight.
        QCOMPARE(raw.weight(), weight);

        const QString text = textTheGameShows();
        QVERIFY(text.contains(QStringLiteral("ポコリス")));
        // The style sheets, which live in a subfolder, are read as well.
        QVERIFY(text.contains(QStringLiteral("font-family: \"Pokoris Sans JP\"")));
        QSet<char32_t> missing;
        // Control and format characters, such as line breaks and tabs in the sources, need no
        // glyph and are skipped.
        for (const char32_t c : text.toUcs4()) {
            const bool control = QChar::category(c) == QChar::Other_Control ||
                                 QChar::category(c) == QChar::Other_Format;
            if (!control && !raw.supportsCharacter(c)) {
                missing.insert(c);
            }
        }
        // The missing characters go into the failure message so they can be seen at once. The set
        // gives no particular order.
        QString list;
        for (const char32_t c : missing) {
            list += QString::fromUcs4(&c, 1);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not in the embedded font: ") + list +
                            QStringLiteral(" (rerun scripts/make-font-subset.py)")));
    }

    void artworkLoadsAtItsSize_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // The 16-pixel icon is exempt from the clear-corner check.
        QTest::addColumn<bool>("transparentCorners");
        QTest::newRow("banner") << ":/images/banner.svg" << QSize(702, 166) << true;
        QTest::newRow("settings tab") << ":/images/icon-settings.svg" << QSize(256, 256) << true;
        QTest::newRow("tile tab") << ":/images/icon-tile.svg" << QSize(256, 256) << true;
        QTest::newRow("app icon") << ":/images/app-icon.svg" << QSize(256, 256) << true;
        QTest::newRow("app icon, 16 px") << ":/images/app-icon-16.svg" << QSize(16, 16) << false;
    }

    void artworkLoadsAtItsSize() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, transparentCorners);
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // Requiring the default size and the view box to both equal the layout size makes one
        // drawing unit one pixel.
        QCOMPARE(renderer.defaultSize(), size);
        QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), size));

        // Drawn at a device pixel ratio of 2, as on a high-density screen.
        const QImage image = render(path, size * 2);
        // More than a tenth of the pixels must be opaque. For the banner at 1404 by 332, that is
        // more than 46,612 of 466,128.
        QVERIFY2(opaquePixels(image) > image.width() * image.height() / 10,
                 "the drawing is (nearly) empty");
        if (transparentCorners) {
            // These are the last valid column and row indices.
            const int w = image.width() - 1;
            const int h = image.height() - 1;
            for (const QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)}) {
                QCOMPARE(qAlpha(image.pixel(corner)), 0);
            }
        }
    }

    // Both pixmaps are converted to the render helper's pixel format so the images are compared
    // pixel by pixel.
    void applicationIconUsesTheSmallDrawingAtSixteenPixels() {
        const QIcon icon = applicationIcon();
        QVERIFY(!icon.isNull());
        const QImage small = icon.pixmap(QSize(16, 16))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // At 16 pixels the icon must match the small drawing, and it must differ from the large
        // drawing scaled down to that size.
        QCOMPARE(small, render(QStringLiteral(":/images/app-icon-16.svg"), QSize(16, 16)));
        QVERIFY(small != render(QStringLiteral(":/images/app-icon.svg"), QSize(16, 16)));

        const QImage large = icon.pixmap(QSize(64, 64))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // At 64 pixels the large drawing is used at exactly the requested size.
        QCOMPARE(large.size(), QSize(64, 64));
        QCOMPARE(large, render(QStringLiteral(":/images/app-icon.svg"), QSize(64, 64)));
    }
};

// Creates the application object that the font database and painting need, then runs the private
// slots in declaration order, with initTestCase first.
QTEST_MAIN(ResourcesTest)
#include "ResourcesTest.moc"
