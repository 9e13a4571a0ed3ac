/*
 * Builds the about box with each control at a fixed pixel place, then lets TextFit adjust the
 * layout, and turns the e-mail and web-site labels into links. Both labels are plain,
 * non-interactive text, so a click reaches them only through the event filter this dialog installs
 * on them; the filter opens the address through the shared UrlOpener. ShowModal goes through
 * DialogParts::ShowShared, so a second request while the box is open only raises it.
 */
#include "AboutWindow.h"

#include "BuildInfo.h"
#include "DialogParts.h"
#include "TextFit.h"
#include "about/MakerInfo.h"
#include "about/VersionStr.h"
#include "platform/UrlOpener.h"
#include "ui/style/Colours.h"
#include "ui/style/Pictures.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Blue, underlined and showing the pointing hand, like a link in a browser.
void makeLink(QLabel *label, const QString &toolTip)
{
    // The underline is set on a copy of the font because QLabel::font() returns a value; the label
    // only changes once the copy is set back.
    Colours::Apply(label, Colours::Role::Link);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(toolTip);
}

} // namespace

AboutWindow::AboutWindow(UrlOpener &urls, QWidget *mainWindow, QWidget *parent)
    : CenteredDialog(mainWindow, parent)
    , mUrls(urls)
{
    setObjectName(QStringLiteral("AboutWindow"));
    // The content area is fixed at 401 x 228, and true adds the close box; with OK it is the only
    // way out, since CenteredDialog passes keys by QDialog.
    DialogParts::SetUpWindow(this, tr("About"), QSize(401, 228), true);

    TextFit::SetAnchor(DialogParts::AddPicture(this, QRect(333, 14, 48, 48), Pictures::app48()),
                       Qt::AlignRight);
    QLabel *copyright = DialogParts::AddLabel(this, QStringLiteral("stCopyright"),
                                              QRect(20, 66, 361, 20), tr(MakerInfo::Copyright));
    QLabel *name =
        DialogParts::AddLabel(this, QStringLiteral("stProgramName"), QRect(20, 14, 295, 20),
                              QString::fromLatin1(BuildInfo::DisplayName));
    QLabel *version =
        DialogParts::AddLabel(this, QStringLiteral("stVersion"), QRect(20, 44, 295, 20),
                              tr("Version %1").arg(VersionStr::GetVersionStr()));
    mEmail = DialogParts::AddLabel(this, QStringLiteral("stEmail"), QRect(20, 100, 191, 20),
                                   QString::fromUtf8(MakerInfo::SupportEmail));
    mUrl = DialogParts::AddLabel(this, QStringLiteral("stURL"), QRect(20, 124, 271, 20),
                                 QString::fromUtf8(MakerInfo::WebSite));
    QPushButton *ok =
        DialogParts::AddButton(this, QStringLiteral("btnOk"), QRect(160, 188, 80, 20), tr("OK"));

    // Bolds a copy of the name label's font and sets it back, so only the program name is bold.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    for (QLabel *label : {name, version, copyright})
        Colours::Apply(label, Colours::Role::Plain);
    makeLink(mEmail, tr("Open default email application to compose an email"));
    makeLink(mUrl, tr("Open default web browser and go to applications' website"));
    TextFit::SetAnchor(ok, Qt::AlignHCenter | Qt::AlignBottom);
    TextFit::Fit(this);
    // Without these filters a press on either label would do nothing, since AddLabel turns off all
    // text interaction.
    mEmail->installEventFilter(this);
    mUrl->installEventFilter(this);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::ShowModal(UrlOpener &urls, QWidget *mainWindow)
{
    DialogParts::ShowShared<AboutWindow>(urls, mainWindow);
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The links act on the press itself, not on the release.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == mEmail) {
            // Composes to whatever the label shows at the moment of the press.
            mUrls.OpenUrl(QUrl(QStringLiteral("mailto:") + mEmail->text()));
            return true;
        }
        // The web-site link opens MakerInfo::WebSiteUrl(), not the label's text, so what it opens
        // does not depend on what the label shows.
        if (watched == mUrl) {
            mUrls.OpenUrl(MakerInfo::WebSiteUrl());
            return true;
        }
    }
    // Every other event, including presses with other mouse buttons, goes on to the base class.
    return CenteredDialog::eventFilter(watched, event);
}
