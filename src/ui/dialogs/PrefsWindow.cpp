/*
 * Preferences dialog with four check boxes, loaded from SupPrefs when it is built and written back
 * only by OK. OK also syncs the login item for the executable folder with the auto-start box.
 * Cancel, Escape and the close box all reject without writing anything. ShowModal goes through
 * DialogParts::ShowShared with the application's directory, so a second request while the dialog
 * is open only raises it.
 */
#include "PrefsWindow.h"

#include "DialogParts.h"
#include "TextFit.h"
#include "platform/LoginItemSync.h"
#include "storage/SupPrefs.h"
#include "ui/style/Pictures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

PrefsWindow::PrefsWindow(LoginItems &loginItems, const QString &executableFolder, QWidget *parent)
    : QDialog(parent)
    , mLoginItems(loginItems)
    , mExecutableFolder(executableFolder)
{
    setObjectName(QStringLiteral("PrefsWindow"));
    DialogParts::SetUpWindow(this, tr("Preferences"), QSize(433, 166), true);

    mShowOnStart =
        DialogParts::AddCheckBox(this, QStringLiteral("cbShowOnStart"), QRect(20, 14, 273, 20),
                                 tr("Show app window when app starts"));
    mAutoStart = DialogParts::AddCheckBox(this, QStringLiteral("cbAutoStart"),
                                          QRect(20, 39, 288, 20), tr("Start app when you log in"));
    mConfirm = DialogParts::AddCheckBox(this, QStringLiteral("cbConfirm"), QRect(20, 64, 139, 20),
                                        tr("Confirm deletions"));
    mRatingSound =
        DialogParts::AddCheckBox(this, QStringLiteral("cbRatingSound"), QRect(20, 88, 281, 20),
                                 tr("Play sound when changing rating stars"));
    QLabel *canvas = DialogParts::AddPicture(this, QRect(381, 14, 32, 32), Pictures::prefs32());
    QPushButton *ok =
        DialogParts::AddButton(this, QStringLiteral("btnOK"), QRect(241, 126, 80, 20), tr("OK"));
    QPushButton *cancel = DialogParts::AddButton(this, QStringLiteral("btnCancel"),
                                                 QRect(333, 126, 80, 20), tr("Cancel"));

    TextFit::SetAnchor(canvas, Qt::AlignRight);
    for (QPushButton *button : {ok, cancel})
        TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
    TextFit::Fit(this);

    // The chain runs Cancel, OK, then the four boxes in order. The picture takes no focus, so Tab
    // passes over it. The focus starts on Cancel, so Space dismisses the dialog without saving.
    setTabOrder(cancel, ok);
    setTabOrder(ok, canvas);
    setTabOrder(canvas, mShowOnStart);
    setTabOrder(mShowOnStart, mAutoStart);
    setTabOrder(mAutoStart, mConfirm);
    setTabOrder(mConfirm, mRatingSound);
    cancel->setFocus();

    connect(ok, &QPushButton::clicked, this, &PrefsWindow::btnOK_Action);
    // Escape (QDialog's own handling) and the close box end up in reject()
    // as well, and none of the three writes anything.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Called last, once all four boxes exist. It is the only load: each showing builds a fresh
    // window, so the prefs are read again every time.
    LoadOptions();
}

void PrefsWindow::ShowModal(LoginItems &loginItems)
{
    // applicationDirPath() is the folder of the running executable, from which the login item is
    // made.
    DialogParts::ShowShared<PrefsWindow>(loginItems, QCoreApplication::applicationDirPath());
}

void PrefsWindow::LoadOptions()
{
    mShowOnStart->setChecked(SupPrefs::GetBoolPref(BoolPref::ShowOnStart));
    mAutoStart->setChecked(SupPrefs::GetBoolPref(BoolPref::AutoStart));
    mConfirm->setChecked(SupPrefs::GetBoolPref(BoolPref::ConfirmDeletes));
    mRatingSound->setChecked(SupPrefs::GetBoolPref(BoolPref::RatingSound));
}

void PrefsWindow::btnOK_Action()
{
    // Each box maps to exactly one BoolPref and is written in the same order it was loaded.
    SupPrefs::PutBoolPref(BoolPref::ShowOnStart, mShowOnStart->isChecked());
    SupPrefs::PutBoolPref(BoolPref::AutoStart, mAutoStart->isChecked());
    // Re-synced on every OK, changed or not, so a login item lost or added
    // behind our back is put right.
    LoginItemSync::Sync(mLoginItems, LoginItemSync::AppFileItem(mExecutableFolder),
                        mAutoStart->isChecked());
    SupPrefs::PutBoolPref(BoolPref::ConfirmDeletes, mConfirm->isChecked());
    SupPrefs::PutBoolPref(BoolPref::RatingSound, mRatingSound->isChecked());
    // accept() comes after all four writes and the sync, so the dialog closes only once they have
    // run.
    accept();
}
