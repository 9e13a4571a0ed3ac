#pragma once

#include "CenteredDialog.h"
#include "SharedInstance.h"

class QLabel;
class UrlOpener;

// The about box: name, version, copyright and two links (support e-mail and
// web site) that open on the mouse press. Only OK and the close box close it.
class AboutWindow : public CenteredDialog, public SharedInstance<AboutWindow>
{
    Q_OBJECT

public:
    // The window centres itself over mainWindow when it is shown.
    AboutWindow(UrlOpener &urls, QWidget *mainWindow, QWidget *parent = nullptr);

    // Shows the one about box modally; while one is open it is only brought forward.
    static void ShowModal(UrlOpener &urls, QWidget *mainWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UrlOpener &mUrls;
    QLabel *mEmail = nullptr;
    QLabel *mUrl = nullptr;
};
