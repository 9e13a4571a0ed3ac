#include "EditorWindow.h"

#include "BuildInfo.h"

#include "ui/dialogs/DialogParts.h"
#include "ui/dialogs/Messages.h"
#include "ui/dialogs/TextFit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The editors are designed as sheets. A sheet needs a window to hang from and
// only macOS draws one; elsewhere they are ordinary dialogs with a title bar.
#ifdef Q_OS_MACOS
constexpr Qt::WindowType Frame = Qt::Sheet;
#else
constexpr Qt::WindowType Frame = Qt::Dialog;
#endif

bool isReturn(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

EditorWindow::EditorWindow(int contentWidth, int contentHeight, QWidget *parent)
    : QDialog(parent, Frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(64, 64);
    resize(contentWidth, contentHeight);
    // No control follows the right or bottom edge: resizing moves nothing,
    // so there is no layout and no size grip.
    setSizeGripEnabled(false);
}

void EditorWindow::ShowModal(QWidget *over)
{
    TextFit::Fit(this);
    Messages::CenterWindow(over, this);
    exec();
}

void EditorWindow::SetPurpose(const QString &purpose)
{
    //: Editor window title: the editor's purpose, then the application's name.
    setWindowTitle(tr("%1 — %2").arg(purpose, QString::fromLatin1(BuildInfo::DisplayName)));
}

void EditorWindow::AddTitleAndPicture()
{
    lblTitle = AddLabel(QStringLiteral("lblTitle"), tr("Title"), {20, 14, 323, 20});
    lblTitle->setFont(TitleFont(lblTitle->font()));

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(359, 14, 48, 48);
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    TextFit::SetAnchor(Canvas1, Qt::AlignRight);
}

QLabel *EditorWindow::AddLabel(const QString &objectName, const QString &text, const QRect &area)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(objectName);
    label->setGeometry(area);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton *EditorWindow::AddButton(const QString &objectName, const QString &caption, int left,
                                     int top)
{
    // Neither button is the default: a dialog's buttons would otherwise press
    // themselves on Return wherever the focus is, notes area included.
    QPushButton *button =
        DialogParts::AddButton(this, objectName, QRect(left, top, 80, 20), caption);
    TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
    return button;
}

void EditorWindow::PressOnReturn(QLineEdit *field, QAbstractButton *button)
{
    mReturnField = field;
    mReturnButton = button;
    field->installEventFilter(this);
}

QFont EditorWindow::TitleFont(const QFont &base)
{
    // Sizes of the layout are pixels, like every other place and size in it.
    QFont font(base);
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

void EditorWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool EditorWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mReturnField && event->type() == QEvent::KeyPress &&
        isReturn(static_cast<QKeyEvent *>(event))) {
        mReturnButton->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
