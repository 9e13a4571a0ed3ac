/*
 * Loads the application's pictures from the resources folder on first use and keeps each one in a
 * process-wide cache keyed by file name. Each accessor in Pictures is generated by the macro and
 * passes its file name to picture(). That function returns the cached pixmap or reads the file
 * through loadFile. The test helpers read the per-file load count and empty the cache, so tests
 * can see whether a later call read the file again.
 */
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
    // How many times the file was read; only the tests read this count.
    int loads = 0;
};

QHash<QString, Slot> &cache()
{
    // Built on the first call and shared by every accessor until the program exits.
    static QHash<QString, Slot> slots;
    return slots;
}

// Reads the picture by content (the files are PNG whatever their ending).
// When a sharper "@2x" variant exists and the screen has a higher pixel
// ratio, that one is used with its device pixel ratio set, so it shows at
// the same logical size.
QPixmap loadFile(const QString &folder, const QString &fileName)
{
    const QString path = QDir(folder).filePath(fileName);
    if (!QFileInfo::exists(path))
        return {};
    QString chosen = path;
    qreal ratio = 1.0;
    // The sharper file is looked for only when an application exists and its pixel ratio is above
    // 1. A 64 by 64 "@2x" file with ratio 2 then draws as 32 by 32.
    if (qApp && qGuiApp->devicePixelRatio() > 1.0) {
        const QFileInfo info(path);
        const QString hiDpi =
            QDir(folder).filePath(info.completeBaseName() + QStringLiteral("@2x.") + info.suffix());
        if (QFileInfo::exists(hiDpi)) {
            chosen = hiDpi;
            ratio = 2.0;
        }
    }
    QImageReader reader(chosen);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap picture(const QString &fileName)
{
    // operator[] inserts an empty slot for a new name, so the name is in the cache after its first
    // request even when loading fails.
    Slot &slot = cache()[fileName];
    if (!slot.picture.isNull())
        return slot.picture;
    const QString folder = AppPaths::ResourcesFolder();
    // Without a usable folder nothing is read, and the load count stays the same.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    ++slot.loads;
    // A failed read leaves the slot null, so the next call reads the file again and counts another
    // load.
    slot.picture = loadFile(folder, fileName);
    return slot.picture;
}

} // namespace

namespace Pictures {

#define TALLYRA_PICTURE(accessor, file)                                                           \
    QPixmap accessor()                                                                            \
    {                                                                                             \
        return picture(QStringLiteral(file));                                                     \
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
    // The same files the accessors above load, in the same order.
    return {QStringLiteral("006.png"),           QStringLiteral("035.png"),
            QStringLiteral("058.png"),           QStringLiteral("121.png"),
            QStringLiteral("PicAdd.pct"),        QStringLiteral("PicAddDisabled.pct"),
            QStringLiteral("PicAddPressed.pct"), QStringLiteral("PicRemove.pct"),
            QStringLiteral("PicRemoveDisabled.pct"), QStringLiteral("PicRemovePressed.pct"),
            QStringLiteral("Edit48.png"),        QStringLiteral("Symbol - Add48.png"),
            QStringLiteral("EditBtn.png"),       QStringLiteral("EditBtnPushed.png"),
            QStringLiteral("FavoriteOff.png"),   QStringLiteral("FavoriteOn.png"),
            QStringLiteral("checkmark18.png"),   QStringLiteral("cross18.png"),
            QStringLiteral("app32.png"),         QStringLiteral("app48.png")};
}

int LoadCountForTesting(const QString &fileName)
{
    // value returns a default slot for an unknown name, so the count is 0 and no entry is added.
    return cache().value(fileName).loads;
}

void ClearCacheForTesting()
{
    // Drops pictures and counts alike, so the next accessor call reads its file again.
    cache().clear();
}

} // namespace Pictures
