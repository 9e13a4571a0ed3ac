#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>

#include <utility>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// Building blocks of the fixed-layout dialogs: every control sits at its own
// pixel rectangle of the content area, carries its control name as object
// name and keeps its place and size.
namespace DialogParts {

// A fixed-size dialog that cannot be minimised or maximised; with or without
// a close box.
void SetUpWindow(QDialog *dialog, const QString &title, const QSize &size, bool closeBox);

// The picture area: shows picture at its top-left corner and takes no focus.
QLabel *AddPicture(QWidget *parent, const QRect &rect, const QPixmap &picture);

// A plain-text label that cannot be selected.
QLabel *AddLabel(QWidget *parent, const QString &name, const QRect &rect, const QString &text = {});

// A push button that is neither the default nor answers Return when focused,
// so that no key presses it but Space on the focused button.
QPushButton *AddButton(QWidget *parent, const QString &name, const QRect &rect,
                       const QString &caption);

QCheckBox *AddCheckBox(QWidget *parent, const QString &name, const QRect &rect,
                       const QString &caption);

// Shows the one shared instance of a dialog class (a SharedInstance): while
// one is open, asking again only brings it forward; otherwise a new one is
// made from args, shown modally and dropped once it has closed, so every
// showing starts afresh.
template<typename Window, typename... Args> void ShowShared(Args &&...args)
{
    if (Window *open = Window::Current()) {
        open->raise();
        open->activateWindow();
        return;
    }
    Window window(std::forward<Args>(args)...);
    window.exec();
}

} // namespace DialogParts
