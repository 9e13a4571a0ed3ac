/*
 * A yes/no question on MessageWindow's 123-pixel-high layout. Each button records its answer,
 * emits ButtonPushedChanged and hides the window; hiding ends ShowModal's exec(), and the caller
 * then reads ButtonPushed.
 */
#include "AskWindow.h"

#include "ui/style/Pictures.h"

#include <QPushButton>

AskWindow::AskWindow(QWidget *parent)
    : MessageWindow(123, 57, parent)
{
    SetIcon(Pictures::Help48());
    QPushButton *yes = AddButton(QStringLiteral("btnYes"), tr("Yes"), 195, 83);
    QPushButton *no = AddButton(QStringLiteral("btnNo"), tr("No"), 287, 83);
    connect(yes, &QPushButton::clicked, this, &AskWindow::btnYes_Action);
    connect(no, &QPushButton::clicked, this, &AskWindow::btnNo_Action);
}

// Hiding ends the modal wait; the caller reads the answer afterwards.
void AskWindow::btnYes_Action()
{
    mButtonPushed = Yes;
    Q_EMIT ButtonPushedChanged(mButtonPushed);
    hide();
}

void AskWindow::btnNo_Action()
{
    mButtonPushed = No;
    Q_EMIT ButtonPushedChanged(mButtonPushed);
    hide();
}
