/*
 * Builds the first-run welcome note with each control at a fixed pixel place: the picture, a
 * word-wrapped three-paragraph message, and Help and Close buttons, with no close box. Close
 * accepts the dialog; Help opens the user manual through UserManual::DoHelp with the shared
 * UrlOpener and PreviewLauncher, then accepts as well. ShowModal goes through
 * DialogParts::ShowShared, so asking while the note is open only raises it.
 */
#include "FirstLaunchWindow.h"

#include "BuildInfo.h"
#include "DialogParts.h"
#include "TextFit.h"
#include "UserManual.h"
#include "ui/style/Colours.h"
#include "ui/style/Pictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Three paragraphs with one empty line between them, broken with line feeds:
// the line end at which Qt's labels start a new line.
QString welcomeText()
{
    // Translated in the FirstLaunchWindow context, the same context tr() uses inside the class.
    return QCoreApplication::translate(
        "FirstLaunchWindow",
        "Create a decision using the +/- buttons along the top of the window.\n\n"
        "You can then add 'reasons' by using the corresponding +/- buttons beneath the "
        "Pro and Con lists.\n\n"
        "Once you have created reasons, double-click on them to edit.");
}

} // namespace

FirstLaunchWindow::FirstLaunchWindow(UrlOpener &urls, PreviewLauncher &preview, QWidget *mainWindow,
                                     QWidget *parent)
    : CenteredDialog(mainWindow, parent)
    , mUrls(urls)
    , mPreview(preview)
{
    setObjectName(QStringLiteral("FirstLaunchWindow"));
    // false leaves out the close box, so only Help and Close end the note, and CenteredDialog
    // ignores Escape.
    DialogParts::SetUpWindow(this, QString::fromLatin1(BuildInfo::DisplayName), QSize(387, 218),
                             false);

    QLabel *canvas = DialogParts::AddPicture(this, QRect(20, 14, 48, 48), Pictures::app48());
    QLabel *message = DialogParts::AddLabel(this, QStringLiteral("stMsg"), QRect(80, 14, 287, 155),
                                            welcomeText());
    // Word wrap breaks the long lines at the label's 287-pixel width; the blank lines in the text
    // keep the paragraphs apart.
    message->setWordWrap(true);
    Colours::Apply(message, Colours::Role::Plain);
    QPushButton *help = DialogParts::AddButton(this, QStringLiteral("btnHelp"),
                                               QRect(195, 178, 80, 20), tr("Help"));
    QPushButton *close = DialogParts::AddButton(this, QStringLiteral("btnClose"),
                                                QRect(287, 178, 80, 20), tr("Close"));

    for (QPushButton *button : {help, close})
        TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
    TextFit::Fit(this);

    // The tab chain runs Close, message, picture, Help and wraps back to Close; the focus starts
    // on Close.
    setTabOrder(close, message);
    setTabOrder(message, canvas);
    setTabOrder(canvas, help);
    close->setFocus();

    connect(help, &QPushButton::clicked, this, &FirstLaunchWindow::btnHelp_Action);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void FirstLaunchWindow::ShowModal(UrlOpener &urls, PreviewLauncher &preview, QWidget *mainWindow)
{
    DialogParts::ShowShared<FirstLaunchWindow>(urls, preview, mainWindow);
}

void FirstLaunchWindow::btnHelp_Action()
{
    // The note closes also when the manual could not be opened.
    UserManual::DoHelp(mUrls, mPreview);
    accept();
}
