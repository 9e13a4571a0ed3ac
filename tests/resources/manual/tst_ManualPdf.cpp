#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

int countOf(const QByteArray &pdf, const QByteArray &pattern)
{
    return int(pdf.count(pattern));
}

} // namespace

// The build step that renders the user manual: tallyra-manual-pdf.
class TestManualPdf : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mWork;

    static QString tool()
    {
        // Built in the build tree's resources/manual folder, out of bin/.
        return QCoreApplication::applicationDirPath() +
               QStringLiteral("/../resources/manual/tallyra-manual-pdf");
    }

    void writeFile(const QString &name, const QByteArray &contents)
    {
        QFile file(mWork.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Runs the tool on the Markdown text, with the pictures' base folder if
    // one is given; returns its exit code.
    int render(const QByteArray &markdown, const QString &output,
               const QString &pictures = QString())
    {
        writeFile(QStringLiteral("manual.md"), markdown);
        QStringList arguments{mWork.filePath(QStringLiteral("manual.md")), output};
        if (!pictures.isEmpty())
            arguments << pictures;
        QProcess process;
        process.start(tool(), arguments);
        if (!process.waitForFinished(60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mWork.isValid());
        QVERIFY2(QFile::exists(tool()), qPrintable(tool()));
        QDir(mWork.path()).mkdir(QStringLiteral("images"));
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(mWork.filePath(QStringLiteral("images/window.png"))));
    }

    void rendersTextAndPicturesOnPages()
    {
        QByteArray markdown = "# Manual\n\nSome text.\n\n![A window](images/window.png)\n\n";
        for (int i = 0; i < 120; ++i)
            markdown +=
                "A paragraph long enough to fill the pages of the manual, line after line.\n\n";
        const QString output = mWork.filePath(QStringLiteral("out.pdf"));
        QCOMPARE(render(markdown, output), 0);
        QFile pdf(output);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(countOf(bytes, "/Subtype /Image"), 1);
        QVERIFY(countOf(bytes, "/Type /Page\n") >= 2);
    }

    // A missing picture fails the build step and leaves no manual behind.
    void missingPictureFails()
    {
        const QString output = mWork.filePath(QStringLiteral("missing.pdf"));
        QVERIFY(render("# Manual\n\n![Main window](images/main-window.png)\n", output) != 0);
        QVERIFY(!QFile::exists(output));
    }

    // The build takes the pictures into a folder of their own for each
    // language: there they are found, and not beside the Markdown file.
    void picturesComeFromTheFolderGiven()
    {
        QVERIFY(QDir(mWork.path()).mkpath(QStringLiteral("de/images")));
        QImage picture(50, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(mWork.filePath(QStringLiteral("de/images/menu.png"))));
        const QByteArray markdown = "# Handbuch\n\n![Menu](images/menu.png)\n";
        const QString output = mWork.filePath(QStringLiteral("de.pdf"));
        QCOMPARE(render(markdown, output, mWork.filePath(QStringLiteral("de"))), 0);
        QVERIFY(QFile::exists(output));
        QVERIFY(render(markdown, mWork.filePath(QStringLiteral("beside.pdf"))) != 0);
    }
};

TALLYRA_TEST_MAIN(TestManualPdf)
#include "tst_ManualPdf.moc"
