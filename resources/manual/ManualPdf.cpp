// Renders the user manual (Markdown with PNG pictures) to a PDF file.
//
//     tallyra-manual-pdf <manual.md> <output.pdf> [<pictures' base folder>]
//
// Pictures ("images/x.png") are looked up relative to the base folder, by
// default the Markdown file's; the build takes them for each manual's
// language into a folder of its own. A picture that is
// missing or unreadable fails the run, so the build never ships a manual with
// holes in it. A PNG that records a resolution above the screen's (as the
// screenshot tool writes for its double-density pictures) is shown at its
// logical size, so it stays sharp in print.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cstdio>

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kMarginMm = 20.0;
// A4 less the margins on both sides, in units of 1/96 inch.
constexpr double kContentWidth = (210.0 - 2 * kMarginMm) / 25.4 * kScreenDpi;

void fail(const QString &message)
{
    std::fprintf(stderr, "tallyra-manual-pdf: %s\n", qPrintable(message));
}

// Logical size of a picture: its pixel size divided by the density it records.
QSizeF logicalSize(const QImage &image)
{
    const double dpi = image.dotsPerMeterX() * 0.0254;
    const double ratio = dpi > kScreenDpi * 1.25 ? dpi / kScreenDpi : 1.0;
    QSizeF size = QSizeF(image.size()) / ratio;
    if (size.width() > kContentWidth)
        size = size * (kContentWidth / size.width());
    return size;
}

// Loads every picture the document names, registers it with the document and
// gives it its logical size. False when one cannot be read.
bool loadPictures(QTextDocument &document)
{
    bool ok = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QUrl url = document.baseUrl().resolved(QUrl(format.name()));
            const QImage image(url.toLocalFile());
            if (image.isNull()) {
                fail(QStringLiteral("picture %1 is missing or unreadable").arg(url.toLocalFile()));
                ok = false;
                continue;
            }
            document.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const QSizeF size = logicalSize(image);
            format.setWidth(size.width());
            format.setHeight(size.height());
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return ok;
}

// Lays the document out in pages of the writer's printable area (in 1/96
// inch units, as the pictures are sized) and paints them with a footer.
void printPages(QTextDocument &document, QPdfWriter &writer)
{
    const double scale = writer.resolution() / kScreenDpi;
    const QRectF paper = writer.pageLayout().paintRectPixels(writer.resolution());
    const QSizeF page(paper.width() / scale, paper.height() / scale);
    document.setPageSize(page);

    QFont footerFont = document.defaultFont();
    footerFont.setPixelSize(11); // in the 1/96 inch units the painter is scaled to
    QPainter painter(&writer);
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        // The layout draws every paragraph that reaches into the page whole;
        // without the painter's clip, a paragraph broken across pages would
        // also show its lines from the neighbouring pages in the margins.
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        // The footer sits in the bottom margin, below the text.
        painter.save();
        painter.scale(scale, scale);
        painter.setFont(footerFont);
        painter.setPen(QColor(0x66, 0x66, 0x66));
        const QRectF footer(0, page.height() + 4, page.width(), 24);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Quorvane Tallyra User Manual"));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignTop,
                         QStringLiteral("%1 / %2").arg(i + 1).arg(pages));
        painter.restore();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application, but the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        fail(QStringLiteral(
            "usage: tallyra-manual-pdf <manual.md> <output.pdf> [<pictures' base folder>]"));
        return 2;
    }
    const QString base = args.size() == 4 ? QFileInfo(args.at(3)).absoluteFilePath()
                                          : QFileInfo(args.at(1)).absolutePath();

    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(args.at(1)));
        return 1;
    }
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setBaseUrl(QUrl::fromLocalFile(base + QLatin1Char('/')));
    document.setMarkdown(QString::fromUtf8(source.readAll()), QTextDocument::MarkdownDialectGitHub);
    if (!loadPictures(document))
        return 1;

    // Written aside and moved into place at the end, so a failed run leaves
    // no half-written manual behind.
    QSaveFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("cannot write %1").arg(args.at(2)));
        return 1;
    }
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("Quorvane Tallyra User Manual"));
        writer.setCreator(QStringLiteral("Quorvane Tallyra"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        printPages(document, writer);
    }
    if (!output.commit()) {
        fail(QStringLiteral("cannot write %1").arg(args.at(2)));
        return 1;
    }
    return 0;
}
