/*
 * Builds the window over fake services and replays start-up's calls in their order; the destructor
 * only hides it.
 */
#include "StartedMainWindow.h"

#include "storage/SupPrefs.h"

StartedMainWindow::StartedMainWindow()
    : window(services.services())
{
    window.SetCommands(&commands);
    window.DoTitle();
    window.PopulateDecisions(SupPrefs::GetIntPref(QStringLiteral("Decision")));
    window.UpdateProList(-1);
    window.UpdateConList(-1);
    window.ShowResult();
}

StartedMainWindow::~StartedMainWindow()
{
    window.hide();
}
