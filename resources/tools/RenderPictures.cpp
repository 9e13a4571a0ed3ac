// Build-time tool: renders one SVG picture to a PNG file at its logical size
// and to a second PNG file at twice that size, for screens with a pixel ratio
// of 2. The output is PNG whatever the file name ends with, so the program
// loads it by content.
//
// Usage: RenderPictures <input.svg> <width> <height> <output> <output@2x>

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "RenderPictures: %s\n", qPrintable(message));
    return EXIT_FAILURE;
}

bool render(QSvgRenderer &renderer, const QSize &size, const QString &output, QString &error)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();

    QImageWriter writer(output, "png");
    writer.setCompression(9);
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
        error = QStringLiteral("cannot write %1: %2").arg(output, writer.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing into an image needs no display, so no GUI application is
    // made: the tool runs on build machines without one.
    QCoreApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 6)
        return fail(QStringLiteral("usage: RenderPictures <input.svg> <width> <height> <output> "
                                   "<output@2x>"));

    bool widthOk = false;
    bool heightOk = false;
    const QSize size(args.at(2).toInt(&widthOk), args.at(3).toInt(&heightOk));
    if (!widthOk || !heightOk || size.isEmpty())
        return fail(QStringLiteral("bad size %1 x %2").arg(args.at(2), args.at(3)));

    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(args.at(1)));

    // Each picture is drawn on a grid of the pixel size of the area that
    // shows it; a picture used at two sizes (the application icon) is scaled
    // evenly. A view box of another shape would stretch the drawing.
    const QRectF viewBox = renderer.viewBoxF();
    if (viewBox.isEmpty() ||
        !qFuzzyCompare(viewBox.width() * size.height(), viewBox.height() * size.width()))
        return fail(QStringLiteral("%1: view box %2 x %3 has not the shape of %4 x %5")
                        .arg(args.at(1))
                        .arg(viewBox.width())
                        .arg(viewBox.height())
                        .arg(size.width())
                        .arg(size.height()));

    QString error;
    if (!render(renderer, size, args.at(4), error) ||
        !render(renderer, size * 2, args.at(5), error))
        return fail(error);
    return EXIT_SUCCESS;
}
