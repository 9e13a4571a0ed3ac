#include "TestMain.h"
#include "storage/AppPaths.h"
#include "ui/style/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

namespace {

struct Picture
{
    const char *accessorName;
    QPixmap (*accessor)();
    const char *file;
    QSize size; // of the area that shows it
};

const Picture pictures[] = {
    {"Exclaim48", Pictures::Exclaim48, "006.png", {48, 48}},
    {"Help48", Pictures::Help48, "035.png", {48, 48}},
    {"Error48", Pictures::Error48, "058.png", {48, 48}},
    {"prefs32", Pictures::prefs32, "121.png", {32, 32}},
    {"PicAdd", Pictures::PicAdd, "PicAdd.pct", {23, 20}},
    {"PicAddDisabled", Pictures::PicAddDisabled, "PicAddDisabled.pct", {23, 20}},
    {"PicAddPressed", Pictures::PicAddPressed, "PicAddPressed.pct", {23, 20}},
    {"PicRemove", Pictures::PicRemove, "PicRemove.pct", {22, 20}},
    {"PicRemoveDisabled", Pictures::PicRemoveDisabled, "PicRemoveDisabled.pct", {22, 20}},
    {"PicRemovePressed", Pictures::PicRemovePressed, "PicRemovePressed.pct", {22, 20}},
    {"Edit48", Pictures::Edit48, "Edit48.png", {48, 48}},
    {"SymbolAdd48", Pictures::SymbolAdd48, "Symbol - Add48.png", {48, 48}},
    {"EditBtn", Pictures::EditBtn, "EditBtn.png", {28, 23}},
    {"EditBtnPushed", Pictures::EditBtnPushed, "EditBtnPushed.png", {28, 23}},
    {"FavoriteOff", Pictures::FavoriteOff, "FavoriteOff.png", {25, 25}},
    {"FavoriteOn", Pictures::FavoriteOn, "FavoriteOn.png", {25, 25}},
    {"checkmark18", Pictures::checkmark18, "checkmark18.png", {18, 18}},
    {"cross18", Pictures::cross18, "cross18.png", {18, 18}},
    {"app32", Pictures::app32, "app32.png", {32, 32}},
    {"app48", Pictures::app48, "app48.png", {48, 48}},
};
constexpr int pictureCount = int(sizeof pictures / sizeof pictures[0]);

QString hiDpiName(const QString &file)
{
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

// The build's resources folder, taken before any test points the lookup
// elsewhere.
QString &shippedFolder()
{
    static QString folder;
    return folder;
}

QString resourcePath(const QString &file)
{
    return QDir(shippedFolder()).filePath(file);
}

QImage readByContent(const QString &path, QByteArray *format = nullptr)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (format)
        *format = reader.format();
    return reader.read();
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

bool copyResource(const QString &file, const QString &folder)
{
    return QFile::copy(resourcePath(file), QDir(folder).filePath(file));
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        shippedFolder() = AppPaths::ResourcesFolder();
        QVERIFY(QFileInfo(shippedFolder()).isDir());
    }

    void init()
    {
        AppPaths::SetResourcesFolderOverride(QString());
        Pictures::ClearCacheForTesting();
    }

    void cleanup()
    {
        AppPaths::SetResourcesFolderOverride(QString());
        Pictures::ClearCacheForTesting();
    }

    void picture_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < pictureCount; ++i)
            QTest::newRow(pictures[i].accessorName) << i;
    }

    // Both files of every picture are PNG whatever their ending, drawn at the
    // size of their area (and twice that), and not blank.
    void picture()
    {
        QFETCH(int, index);
        const Picture &picture = pictures[index];
        const QString file = QString::fromUtf8(picture.file);

        QByteArray format;
        const QImage plain = readByContent(resourcePath(file), &format);
        QVERIFY2(!plain.isNull(), qPrintable(resourcePath(file)));
        QCOMPARE(format, QByteArray("png"));
        QCOMPARE(plain.size(), picture.size);
        QVERIFY(opaquePixels(plain) > picture.size.width() * picture.size.height() / 10);

        const QImage sharp = readByContent(resourcePath(hiDpiName(file)), &format);
        QVERIFY2(!sharp.isNull(), qPrintable(hiDpiName(file)));
        QCOMPARE(format, QByteArray("png"));
        QCOMPARE(sharp.size(), picture.size * 2);
    }

    // The runs at other screen scales (QT_SCALE_FACTOR, see tests/CMakeLists.txt)
    // really get that scale, or their checks would be the plain run's again.
    void scaleFactorTakesEffect()
    {
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        if (scale.isEmpty())
            QSKIP("Run at the screen's own scale");
        QCOMPARE(qApp->devicePixelRatio(), scale.toDouble());
        QCOMPARE(Pictures::LoadPicture(resourcePath(QStringLiteral("FavoriteOn.png")),
                                       qApp->devicePixelRatio())
                     .devicePixelRatio(),
                 2.0);
    }

    void accessor_data() { picture_data(); }

    // The accessor gives the picture at its logical size and reads the file
    // once; later calls give the same cached pixmap.
    void accessor()
    {
        QFETCH(int, index);
        const Picture &picture = pictures[index];
        const QString file = QString::fromUtf8(picture.file);

        const QPixmap first = picture.accessor();
        QVERIFY(!first.isNull());
        QCOMPARE(first.deviceIndependentSize().toSize(), picture.size);
        // The sharp file on a sharp screen (run with QT_SCALE_FACTOR=2 to see it).
        QCOMPARE(first.devicePixelRatio(), qApp->devicePixelRatio() > 1.0 ? 2.0 : 1.0);
        QCOMPARE(Pictures::LoadCountForTesting(file), 1);

        const QPixmap second = picture.accessor();
        QCOMPARE(second.cacheKey(), first.cacheKey());
        QCOMPARE(Pictures::LoadCountForTesting(file), 1);
    }

    void fileNamesListsEveryPicture()
    {
        QStringList expected;
        for (const Picture &picture : pictures)
            expected.append(QString::fromUtf8(picture.file));
        QCOMPARE(Pictures::FileNames(), expected);
    }

    // A missing file gives no picture and is looked for again at the next
    // call; once it is there it is read and then kept.
    void missingFileIsRetried()
    {
        QTemporaryDir folder;
        AppPaths::SetResourcesFolderOverride(folder.path());
        const QString file = QStringLiteral("FavoriteOn.png");

        QVERIFY(Pictures::FavoriteOn().isNull());
        QVERIFY(Pictures::FavoriteOn().isNull());
        QCOMPARE(Pictures::LoadCountForTesting(file), 2);

        QVERIFY(copyResource(file, folder.path()));
        QVERIFY(!Pictures::FavoriteOn().isNull());
        QVERIFY(!Pictures::FavoriteOn().isNull());
        QCOMPARE(Pictures::LoadCountForTesting(file), 3);

        // Kept for the rest of the run, even when the file goes away.
        QVERIFY(QFile::remove(QDir(folder.path()).filePath(file)));
        QVERIFY(!Pictures::FavoriteOn().isNull());
        QCOMPARE(Pictures::LoadCountForTesting(file), 3);
    }

    void unreadableFileIsRetried()
    {
        QTemporaryDir folder;
        AppPaths::SetResourcesFolderOverride(folder.path());
        const QString path = folder.filePath(QStringLiteral("cross18.png"));
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        QVERIFY(Pictures::cross18().isNull());
        QVERIFY(QFile::remove(path));
        QVERIFY(copyResource(QStringLiteral("cross18.png"), folder.path()));
        QVERIFY(!Pictures::cross18().isNull());
        QCOMPARE(Pictures::LoadCountForTesting(QStringLiteral("cross18.png")), 2);
    }

    void missingFolderGivesNoPicture()
    {
        QTemporaryDir parent;
        AppPaths::SetResourcesFolderOverride(parent.filePath(QStringLiteral("gone")));
        QVERIFY(Pictures::app48().isNull());
        QCOMPARE(Pictures::LoadCountForTesting(QStringLiteral("app48.png")), 0);

        // The slot stayed empty: with the folder back the picture loads.
        AppPaths::SetResourcesFolderOverride(QString());
        QVERIFY(!Pictures::app48().isNull());
    }

    void sharpVariantOnHighRatio_data()
    {
        QTest::addColumn<qreal>("screenRatio");
        QTest::addColumn<qreal>("pixmapRatio");
        QTest::newRow("plain screen") << 1.0 << 1.0;
        QTest::newRow("one and a half") << 1.5 << 2.0;
        QTest::newRow("double") << 2.0 << 2.0;
        QTest::newRow("triple") << 3.0 << 2.0;
    }

    // Above a ratio of 1 the "@2x" file is used, marked with its ratio so it
    // paints at the logical size; also for names with spaces and ".pct".
    void sharpVariantOnHighRatio()
    {
        QFETCH(qreal, screenRatio);
        QFETCH(qreal, pixmapRatio);
        for (const char *name : {"Symbol - Add48.png", "PicAdd.pct"}) {
            const QString file = QString::fromUtf8(name);
            const QPixmap pixmap = Pictures::LoadPicture(resourcePath(file), screenRatio);
            const QSize logical = readByContent(resourcePath(file)).size();
            QVERIFY(!pixmap.isNull());
            QCOMPARE(pixmap.devicePixelRatio(), pixmapRatio);
            QCOMPARE(pixmap.size(), logical * pixmapRatio);
            QCOMPARE(pixmap.deviceIndependentSize().toSize(), logical);
        }
    }

    void plainFileWhenNoSharpVariant()
    {
        QTemporaryDir folder;
        QVERIFY(copyResource(QStringLiteral("PicAdd.pct"), folder.path()));
        const QPixmap pixmap =
            Pictures::LoadPicture(folder.filePath(QStringLiteral("PicAdd.pct")), 2.0);
        QVERIFY(!pixmap.isNull());
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        QCOMPARE(pixmap.size(), QSize(23, 20));
    }

    // Without the plain file there is no picture, even if the sharp one exists.
    void sharpVariantAloneIsNoPicture()
    {
        QTemporaryDir folder;
        QVERIFY(copyResource(QStringLiteral("PicAdd@2x.pct"), folder.path()));
        QVERIFY(Pictures::LoadPicture(folder.filePath(QStringLiteral("PicAdd.pct")), 2.0).isNull());
    }

    // Drawn at (0, 0) the sharp add half covers exactly its 23 × 20 logical
    // pixels, divider included, so the remove half fits beside it at x = 23.
    void sharpPicturePaintsAtLogicalSize()
    {
        const QPixmap add = Pictures::LoadPicture(resourcePath(QStringLiteral("PicAdd.pct")), 2.0);
        QImage canvas(46, 24, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.drawPixmap(0, 0, add);
        painter.end();
        QVERIFY(qAlpha(canvas.pixel(22, 10)) > 0);
        QVERIFY(qAlpha(canvas.pixel(10, 19)) > 0);
        for (int y = 0; y < canvas.height(); ++y)
            QCOMPARE(qAlpha(canvas.pixel(23, y)), 0);
        for (int x = 0; x < canvas.width(); ++x)
            QCOMPARE(qAlpha(canvas.pixel(x, 20)), 0);
    }
};

TALLYRA_TEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
