#pragma once

#include <QPixmap>
#include <QString>

// The named pictures, read from the resources folder on first use and kept for
// the rest of the run. An accessor returns a null pixmap ("no picture") when
// the file or the folder is missing; the next call then tries again.
namespace Pictures {

QPixmap Exclaim48();
QPixmap Help48();
QPixmap Error48();
QPixmap prefs32();
QPixmap PicAdd();
QPixmap PicAddDisabled();
QPixmap PicAddPressed();
QPixmap PicRemove();
QPixmap PicRemoveDisabled();
QPixmap PicRemovePressed();
QPixmap Edit48();
QPixmap SymbolAdd48();
QPixmap EditBtn();
QPixmap EditBtnPushed();
QPixmap FavoriteOff();
QPixmap FavoriteOn();
QPixmap checkmark18();
QPixmap cross18();
QPixmap app32();
QPixmap app48();

// The file names of all twenty pictures, in the order above.
QStringList FileNames();

// Reads one picture file by its content (they are PNG whatever their ending).
// With a devicePixelRatio above 1 the sharper "<name>@2x.<ending>" beside it
// is read instead when there is one, and the pixmap carries the ratio so it
// paints at the size of the plain file. A null pixmap when the file is
// missing or unreadable.
QPixmap LoadPicture(const QString &path, qreal devicePixelRatio);

// How many times the accessors have gone to disk for a picture file (found
// or not); lets tests check the cache.
int LoadCountForTesting(const QString &fileName);

// Forgets every cached picture (tests only; the program never clears the cache).
void ClearCacheForTesting();

} // namespace Pictures
