#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

// The manuals in the source tree, each with its language: manual.md is
// English, manual.<language>.md that language.
QList<std::pair<QString, QString>> manuals()
{
    QList<std::pair<QString, QString>> found;
    const QDir folder(QStringLiteral(TALLYRA_MANUAL_SOURCE_DIR));
    for (const QString &name : folder.entryList({QStringLiteral("manual*.md")}, QDir::Files)) {
        const QStringList parts = name.split(QLatin1Char('.'));
        found.append(
            {folder.filePath(name), parts.size() == 3 ? parts.at(1) : QStringLiteral("en")});
    }
    return found;
}

// The pictures a manual names: ![...](images/<name>).
QStringList picturesNamedIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression Picture(QStringLiteral("!\\[[^\\]]*\\]\\(images/([^)]+)\\)"));
    QStringList names;
    for (const QRegularExpressionMatch &match :
         Picture.globalMatch(QString::fromUtf8(file.readAll())))
        names.append(match.captured(1));
    return names;
}

QString builtPicture(const QString &language, const QString &name)
{
    return QStringLiteral(TALLYRA_MANUAL_BUILD_DIR "/%1/images/%2").arg(language, name);
}

} // namespace

// The manuals' pictures are taken by the build, one set per manual language.
class TestManualPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyNamedPictureIsBuilt_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("language");
        for (const auto &[path, language] : manuals())
            QTest::newRow(qPrintable(language)) << path << language;
        QVERIFY(manuals().size() >= 2);
    }
    void everyNamedPictureIsBuilt()
    {
        QFETCH(QString, manual);
        QFETCH(QString, language);
        const QStringList names = picturesNamedIn(manual);
        QVERIFY(!names.isEmpty());
        for (const QString &name : names) {
            const QImage image(builtPicture(language, name));
            QVERIFY2(!image.isNull(), qPrintable(builtPicture(language, name)));
            // Taken at twice the screen's density, as the manual's renderer expects.
            QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 192);
        }
    }

    // The German manual shows German windows: its File menu is not the
    // English one.
    void picturesSpeakTheManualsLanguage()
    {
        const QImage english(builtPicture(QStringLiteral("en"), QStringLiteral("file-menu.png")));
        const QImage german(builtPicture(QStringLiteral("de"), QStringLiteral("file-menu.png")));
        QVERIFY(!english.isNull() && !german.isNull());
        QVERIFY(english != german);
    }

    // Nothing of the pictures is kept in the source tree any more.
    void noPictureIsCommitted()
    {
        QCOMPARE(QDir(QStringLiteral(TALLYRA_MANUAL_SOURCE_DIR "/images"))
                     .entryList({QStringLiteral("*.png")}, QDir::Files),
                 QStringList());
    }
};

TALLYRA_TEST_MAIN(TestManualPictures)
#include "tst_ManualPictures.moc"
