#pragma once

// The decision and reason commands that the main window's buttons, list
// double-clicks and menu items run. The editors implement them; the window
// only routes to them, so it works (doing nothing) before they are plugged in.
class MainWindowCommands
{
public:
    virtual ~MainWindowCommands() = default;

    virtual void DecisionAdd() = 0;
    virtual void DecisionEdit() = 0;
    virtual void DecisionDelete() = 0;
    // pro: true for the pro list, false for the con list.
    virtual void ReasonAdd(bool pro) = 0;
    virtual void ReasonEdit(bool pro) = 0;
    virtual void ReasonDelete(bool pro) = 0;
};
