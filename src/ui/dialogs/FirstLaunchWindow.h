#pragma once

#include "CenteredDialog.h"
#include "SharedInstance.h"

class PreviewLauncher;
class UrlOpener;

// The welcome note of the very first run: where the +/- buttons are, and a
// Help button that opens the user manual and then closes the note.
class FirstLaunchWindow : public CenteredDialog, public SharedInstance<FirstLaunchWindow>
{
    Q_OBJECT

public:
    // The window centres itself over mainWindow when it is shown.
    FirstLaunchWindow(UrlOpener &urls, PreviewLauncher &preview, QWidget *mainWindow,
                      QWidget *parent = nullptr);

    // Shows the one note modally; while one is open it is only brought forward.
    static void ShowModal(UrlOpener &urls, PreviewLauncher &preview, QWidget *mainWindow);

private Q_SLOTS:
    void btnHelp_Action();

private:
    UrlOpener &mUrls;
    PreviewLauncher &mPreview;
};
