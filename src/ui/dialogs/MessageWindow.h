#pragma once

#include <QDialog>

class MessageLabel;
class QLabel;
class QPushButton;

// What the question and notice windows share: a fixed 387-pixel-wide content
// area with the 48 x 48 picture area Canvas1 and the message label stMsg,
// the program's display name as title, and an application-modal showing
// with no owner window.
//
// The windows are designed as sheets (the question and the notice) and as a
// movable modal box. Shown with no owner there is nothing to attach a sheet
// to, so on every platform all three are free-standing dialogs with a title
// bar and no close, minimise or maximise button, placed in the middle of the
// main screen when they open.
class MessageWindow : public QDialog
{
    Q_OBJECT

public:
    void SetIcon(const QPixmap &icon);
    void SetMessage(const QString &message);
    QString Message() const;

    // Shows the window application-modal and returns once it has been hidden
    // or closed. When the window is already showing (a notice given from
    // within its own modal wait), this waits for that showing to end.
    void ShowModal();

protected:
    MessageWindow(int contentHeight, int messageHeight, QWidget *parent);

    // A fixed push button, 80 x 20, that never presses itself on Return.
    QPushButton *AddButton(const QString &objectName, const QString &caption, int left, int top);

    // The notices' one button: the default button (Return presses it);
    // pressing it closes the window.
    QPushButton *AddOkButton(int top);

    // There is no cancel button in these windows, so Escape answers nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void centerOnMainScreen();

    QLabel *mCanvas = nullptr;
    MessageLabel *mMessage = nullptr;
};
