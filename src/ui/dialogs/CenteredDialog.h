#pragma once

#include <QDialog>
#include <QPointer>

// A dialog that centres itself over the main window each time it is shown,
// and that no key closes: only its buttons (and a close box, where it has one).
class CenteredDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CenteredDialog(QWidget *mainWindow, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> mMainWindow;
};
