#pragma once

#include "SharedInstance.h"
#include <QDialog>

class LoginItems;
class QCheckBox;

// The preferences dialog: four options read from the preferences file when it
// is made, written back on OK together with the login item. Cancel, Escape
// and the close box write nothing.
class PrefsWindow : public QDialog, public SharedInstance<PrefsWindow>
{
    Q_OBJECT

public:
    // executableFolder is where the application's file item is looked for
    // (see LoginItemSync::AppFileItem).
    PrefsWindow(LoginItems &loginItems, const QString &executableFolder, QWidget *parent = nullptr);

    // Shows the one preferences window modally for the running program and
    // returns when it is closed. While one is open, it is only brought forward.
    static void ShowModal(LoginItems &loginItems);

private Q_SLOTS:
    void btnOK_Action();

private:
    void LoadOptions();

    LoginItems &mLoginItems;
    const QString mExecutableFolder;
    QCheckBox *mShowOnStart = nullptr;
    QCheckBox *mAutoStart = nullptr;
    QCheckBox *mConfirm = nullptr;
    QCheckBox *mRatingSound = nullptr;
};
