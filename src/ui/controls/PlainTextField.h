#pragma once

#include <QClipboard>
#include <QPlainTextEdit>

class QMimeData;

// A multi-line plain text field that pastes only text: a paste or drop whose
// data offers no text does nothing.
//
// Qt 6.4 (Debian 12 ships 6.4.2) crashes in
// QWidgetTextControl::insertFromMimeData on a data object without formats,
// which is what the X11 clipboard hands over while nothing has been copied
// yet: start the program under Xvfb with an empty clipboard, click into a
// bare QPlainTextEdit and press Ctrl+V. The guard can go once the framework
// no longer crashes there (tests/ui/controls/tst_PlainTextField.cpp and
// tests/xvfb/paste.sh show it).
class PlainTextField : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit PlainTextField(QWidget *parent = nullptr);

    // Whether the data has text to paste: asks for the text itself, as
    // QLineEdit does, since the data object alone says nothing.
    static bool OffersText(const QMimeData *data);

    // Whether a paste from the clipboard (or the selection, for a middle
    // click) would insert something. The Edit menu enables Paste with it.
    static bool ClipboardHasText(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
