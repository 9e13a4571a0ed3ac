#pragma once

#include <QObject>

#include <memory>

class QMenu;
class QSystemTrayIcon;

// The application's icon in the desktop's system tray, so an instance with
// its main window hidden is never invisible. Activating the icon asks for the
// main window; its menu offers "Show" and "Quit".
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    // Shows the icon when the desktop has a tray, and on X11 also when it has
    // none yet (Qt docks it when a tray starts); false while there is no tray.
    bool Install();

    QMenu *Menu() const { return mMenu.get(); }

Q_SIGNALS:
    void ShowRequested();
    void QuitRequested();

private:
    // A menu cannot have a QObject parent, so it is owned here.
    std::unique_ptr<QMenu> mMenu;
    QSystemTrayIcon *mIcon = nullptr;
};
