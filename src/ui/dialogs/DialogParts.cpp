/*
 * Makes the fixed-layout dialogs' window and controls. Each helper creates a child of parent,
 * which owns it, gives it an object name and a pixel geometry, and returns it for further setup.
 */
#include "DialogParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace DialogParts {

void SetUpWindow(QDialog *dialog, const QString &title, const QSize &size, bool closeBox)
{
    // CustomizeWindowHint with only the title hint leaves out the minimise and maximise buttons;
    // the close button is added only when closeBox asks for it.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    dialog->setWindowFlags(flags);
    dialog->setWindowTitle(title);
    // setFixedSize pins both the minimum and the maximum size, so the user cannot resize the
    // window.
    dialog->setFixedSize(size);
}

QLabel *AddPicture(QWidget *parent, const QRect &rect, const QPixmap &picture)
{
    auto *canvas = new QLabel(parent);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(rect);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setPixmap(picture);
    return canvas;
}

QLabel *AddLabel(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QPushButton *AddButton(QWidget *parent, const QString &name, const QRect &rect,
                       const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    // Both are turned off so that Return never presses this button, even while it has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox *AddCheckBox(QWidget *parent, const QString &name, const QRect &rect,
                       const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(rect);
    return box;
}

} // namespace DialogParts
