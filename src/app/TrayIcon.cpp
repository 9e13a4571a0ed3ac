#include "TrayIcon.h"

#include "platform/WindowSystem.h"
#include "ui/style/Pictures.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(QObject *parent)
    : QObject(parent)
{
    mMenu = std::make_unique<QMenu>();
    mMenu->setObjectName(QStringLiteral("trayMenu"));
    QAction *show = mMenu->addAction(tr("Show"));
    show->setObjectName(QStringLiteral("miTrayShow"));
    connect(show, &QAction::triggered, this, &TrayIcon::ShowRequested);
    mMenu->addSeparator();
    QAction *quit = mMenu->addAction(tr("Quit"));
    quit->setObjectName(QStringLiteral("miTrayQuit"));
    connect(quit, &QAction::triggered, this, &TrayIcon::QuitRequested);
}

TrayIcon::~TrayIcon()
{
    // The icon (a child) outlives the menu member; let go of the menu first.
    if (mIcon)
        mIcon->setContextMenu(nullptr);
}

bool TrayIcon::Install()
{
    const bool available = QSystemTrayIcon::isSystemTrayAvailable();
    // On X11 an icon shown before any tray runs is docked when one starts,
    // so a tray that comes later still gets the icon.
    if (!available && !WindowSystem::DocksTrayIconLater())
        return false;
    if (!mIcon) {
        QIcon icon;
        icon.addPixmap(Pictures::app32());
        icon.addPixmap(Pictures::app48());
        mIcon = new QSystemTrayIcon(icon, this);
        mIcon->setToolTip(QApplication::applicationDisplayName());
        mIcon->setContextMenu(mMenu.get());
        connect(mIcon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    // The context menu has its own actions; any other activation
                    // (click, double-click, middle click) brings the window back.
                    if (reason != QSystemTrayIcon::Context)
                        Q_EMIT ShowRequested();
                });
    }
    mIcon->show();
    return available;
}
