/*
 * The shared base of the question and notice windows: a fixed 387-pixel-wide dialog with a picture
 * area and a MessageLabel, to which subclasses add buttons. ShowModal fits the text, centres the
 * window on the primary screen and runs exec(). If the window is already visible, it instead waits
 * in a local event loop until finished fires. Escape is ignored in keyPressEvent, so only a button
 * ends the window.
 */
#include "MessageWindow.h"

#include "BuildInfo.h"
#include "TextFit.h"

#include "DialogParts.h"
#include "MessageLabel.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {
constexpr int ContentWidth = 387;
} // namespace

MessageWindow::MessageWindow(int contentHeight, int messageHeight, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QString::fromLatin1(BuildInfo::DisplayName));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(ContentWidth, contentHeight);

    mCanvas = new QLabel(this);
    mCanvas->setObjectName(QStringLiteral("Canvas1"));
    mCanvas->setGeometry(20, 14, 48, 48);
    mCanvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mCanvas->setFocusPolicy(Qt::NoFocus);

    mMessage = new MessageLabel(this);
    mMessage->setObjectName(QStringLiteral("stMsg"));
    mMessage->setGeometry(80, 14, 287, messageHeight);
    mMessage->setText(QStringLiteral("Message"));
}

void MessageWindow::SetIcon(const QPixmap &icon)
{
    // A missing picture is a null pixmap, which leaves the area empty.
    mCanvas->setPixmap(icon);
}

void MessageWindow::SetMessage(const QString &message)
{
    mMessage->setText(message);
}

QString MessageWindow::Message() const
{
    return mMessage->text();
}

void MessageWindow::ShowModal()
{
    // This happens when a notice is given from inside its own wait. Rather than calling exec()
    // again, a local loop runs until finished fires, so the nested call returns only once the
    // first showing has ended.
    if (isVisible()) {
        QEventLoop wait;
        connect(this, &QDialog::finished, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::DialogExec);
        return;
    }
    // Fit comes before centring because the centring uses size(), which Fit may change.
    TextFit::Fit(this);
    centerOnMainScreen();
    exec();
}

QPushButton *MessageWindow::AddButton(const QString &objectName, const QString &caption, int left,
                                      int top)
{
    // Only an explicit default button answers Return here.
    QPushButton *button =
        DialogParts::AddButton(this, objectName, QRect(left, top, 80, 20), caption);
    TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
    return button;
}

QPushButton *MessageWindow::AddOkButton(int top)
{
    QPushButton *ok = AddButton(QStringLiteral("btnOk"), tr("OK"), 287, top);
    ok->setDefault(true);
    // close() ends exec() and emits finished, which also releases a nested ShowModal wait.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    return ok;
}

void MessageWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cancel)) {
        // The event is ignored, so Escape passes on instead of reaching QDialog, which would
        // reject the window.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MessageWindow::centerOnMainScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The content area, not the frame, which is not known before showing.
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));
}
