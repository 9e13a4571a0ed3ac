#include "Pictures.h"

#include "storage/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>

namespace {

struct Slot
{
    QPixmap picture;
    int loads = 0;
};

QHash<QString, Slot> &cache()
{
    static QHash<QString, Slot> slots;
    return slots;
}

// Every picture we ship is a PNG, also those named ".pct". Reading them as
// PNG first spares Qt loading every image-format plugin to find out what an
// unknown suffix holds; only a file that is no PNG after all is identified
// by its content.
QImage readPicture(const QString &path)
{
    {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            return image;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QSize pictureSize(const QString &path)
{
    {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QSize size = reader.size();
        if (size.isValid())
            return size;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.size();
}

QString hiDpiPath(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("@2x.") + info.suffix());
}

QPixmap picture(const QString &fileName)
{
    // A pixmap needs a GUI application; without one there is no picture.
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app)
        return {};
    Slot &slot = cache()[fileName];
    if (!slot.picture.isNull())
        return slot.picture;
    const QString folder = AppPaths::ResourcesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    ++slot.loads;
    // The highest ratio of all screens: the sharp variant also paints well
    // on a plain screen, the plain one would blur on a sharp screen.
    slot.picture = Pictures::LoadPicture(QDir(folder).filePath(fileName), app->devicePixelRatio());
    return slot.picture;
}

} // namespace

namespace Pictures {

QPixmap LoadPicture(const QString &path, qreal devicePixelRatio)
{
    // The plain file decides whether the picture exists at all.
    if (!QFileInfo(path).isFile())
        return {};
    if (devicePixelRatio > 1.0) {
        const QImage sharp = readPicture(hiDpiPath(path));
        const QSize logical = pictureSize(path);
        if (!sharp.isNull() && logical.width() > 0) {
            QPixmap pixmap = QPixmap::fromImage(sharp);
            pixmap.setDevicePixelRatio(qreal(sharp.width()) / logical.width());
            return pixmap;
        }
    }
    QPixmap pixmap = QPixmap::fromImage(readPicture(path));
    pixmap.setDevicePixelRatio(1.0);
    return pixmap;
}

#define TALLYRA_PICTURE(accessor, file)                                                            \
    QPixmap accessor()                                                                             \
    {                                                                                              \
        return picture(QStringLiteral(file));                                                      \
    }

TALLYRA_PICTURE(Exclaim48, "006.png")
TALLYRA_PICTURE(Help48, "035.png")
TALLYRA_PICTURE(Error48, "058.png")
TALLYRA_PICTURE(prefs32, "121.png")
TALLYRA_PICTURE(PicAdd, "PicAdd.pct")
TALLYRA_PICTURE(PicAddDisabled, "PicAddDisabled.pct")
TALLYRA_PICTURE(PicAddPressed, "PicAddPressed.pct")
TALLYRA_PICTURE(PicRemove, "PicRemove.pct")
TALLYRA_PICTURE(PicRemoveDisabled, "PicRemoveDisabled.pct")
TALLYRA_PICTURE(PicRemovePressed, "PicRemovePressed.pct")
TALLYRA_PICTURE(Edit48, "Edit48.png")
TALLYRA_PICTURE(SymbolAdd48, "Symbol - Add48.png")
TALLYRA_PICTURE(EditBtn, "EditBtn.png")
TALLYRA_PICTURE(EditBtnPushed, "EditBtnPushed.png")
TALLYRA_PICTURE(FavoriteOff, "FavoriteOff.png")
TALLYRA_PICTURE(FavoriteOn, "FavoriteOn.png")
TALLYRA_PICTURE(checkmark18, "checkmark18.png")
TALLYRA_PICTURE(cross18, "cross18.png")
TALLYRA_PICTURE(app32, "app32.png")
TALLYRA_PICTURE(app48, "app48.png")

#undef TALLYRA_PICTURE

QStringList FileNames()
{
    return {QStringLiteral("006.png"),
            QStringLiteral("035.png"),
            QStringLiteral("058.png"),
            QStringLiteral("121.png"),
            QStringLiteral("PicAdd.pct"),
            QStringLiteral("PicAddDisabled.pct"),
            QStringLiteral("PicAddPressed.pct"),
            QStringLiteral("PicRemove.pct"),
            QStringLiteral("PicRemoveDisabled.pct"),
            QStringLiteral("PicRemovePressed.pct"),
            QStringLiteral("Edit48.png"),
            QStringLiteral("Symbol - Add48.png"),
            QStringLiteral("EditBtn.png"),
            QStringLiteral("EditBtnPushed.png"),
            QStringLiteral("FavoriteOff.png"),
            QStringLiteral("FavoriteOn.png"),
            QStringLiteral("checkmark18.png"),
            QStringLiteral("cross18.png"),
            QStringLiteral("app32.png"),
            QStringLiteral("app48.png")};
}

int LoadCountForTesting(const QString &fileName)
{
    return cache().value(fileName).loads;
}

void ClearCacheForTesting()
{
    cache().clear();
}

} // namespace Pictures
