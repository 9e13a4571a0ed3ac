#pragma once

#include <QDialog>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;

// What the decision and the reason editor share: a resizable dialog titled
// with its purpose and the application's name, with a close and a minimise box, the bold title
// lblTitle, the 48 x 48 picture area Canvas1 and the Save/Cancel pair. Escape closes it without
// saving; Return in its one-line field presses Save.
class EditorWindow : public QDialog
{
    Q_OBJECT

public:
    // Shows the window application-modal, centred over `over` when given,
    // and returns once it has closed.
    void ShowModal(QWidget *over);

    QLabel *lblTitle = nullptr;
    QLabel *Canvas1 = nullptr;

protected:
    EditorWindow(int contentWidth, int contentHeight, QWidget *parent);

    // The children are made in tab order by the subclasses, so these only
    // make and place one control each.
    void AddTitleAndPicture();
    QLabel *AddLabel(const QString &objectName, const QString &text, const QRect &area);
    QPushButton *AddButton(const QString &objectName, const QString &caption, int left, int top);

    // Return (or Enter) in field clicks button and goes no further.
    void PressOnReturn(QLineEdit *field, QAbstractButton *button);

    static QFont TitleFont(const QFont &base);
    // The window's title: what it is for, then the application's name, so a
    // desktop's task list tells the editors apart.
    void SetPurpose(const QString &purpose);

    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *mReturnField = nullptr;
    QAbstractButton *mReturnButton = nullptr;
};
