#include "PlainTextField.h"

#include <QGuiApplication>
#include <QMimeData>

PlainTextField::PlainTextField(QWidget *parent)
    : QPlainTextEdit(parent)
{}

bool PlainTextField::OffersText(const QMimeData *data)
{
    return data && !data->text().isEmpty();
}

bool PlainTextField::ClipboardHasText(QClipboard::Mode mode)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard && !clipboard->text(mode).isEmpty();
}

bool PlainTextField::canInsertFromMimeData(const QMimeData *source) const
{
    return OffersText(source);
}

void PlainTextField::insertFromMimeData(const QMimeData *source)
{
    // Every paste (keys, Edit menu, context menu, middle click) and every
    // drop ends here, so this one check keeps the framework's crash away.
    if (OffersText(source))
        QPlainTextEdit::insertFromMimeData(source);
}
