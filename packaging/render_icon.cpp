// Renders the program's SVG icon to square PNGs for the icon theme's fixed sizes, at
// build time, so the package's bitmaps never drift from the one drawing.
// Usage: render_icon <icon.svg> <out-dir> <size>...  writes <out-dir>/<size>/quorvel.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <out-dir> <size>...\n");
        return 2;
    }
    // No display is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s as SVG\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "render_icon: %s is not a size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        const QString dir = QDir(QString::fromLocal8Bit(argv[2])).filePath(QString::number(size));
        if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/quorvel.png"), "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s/quorvel.png\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
