#pragma once

#include "LoginItems.h"

#include <QString>

// Login items as an XDG autostart entry: the file <app id>.desktop in
// $XDG_CONFIG_HOME/autostart (~/.config/autostart by default). There is one
// entry for the application, whatever its display name; the name given to
// Add is the entry's Name= line. The entry starts the program file
// "quorvane-tallyra" in the folder of the running executable; when that file
// does not exist, Add and Remove leave the autostart folder alone and return
// false, so a copy under another name never touches the login items.
class XdgLoginItems : public LoginItems
{
public:
    // The running program: <folder of the running executable>/quorvane-tallyra,
    // entry in the user's autostart folder.
    XdgLoginItems();
    // Another program file or autostart folder (an empty folder means the
    // user's autostart folder, looked up on every call).
    XdgLoginItems(const QString &programPath, const QString &autostartFolder);

    // True when an enabled entry of ours exists, named `name` and starting
    // our program file.
    bool Contains(const QString &name) const override;
    // Writes the entry atomically; false when the program file does not
    // exist or the entry cannot be written as a valid desktop entry.
    bool Add(const QString &name) override;
    // Deletes the entry; true when no entry is left (also when there was
    // none). False when the program file does not exist.
    bool Remove(const QString &name) override;

    QString ProgramPath() const;
    QString EntryPath() const;

    // The Exec= value, as written in the file, that starts `program` with no
    // arguments: the path always quoted, and escaped by the Desktop Entry
    // rules for quoted arguments, field codes and string values. Empty when
    // the path holds a control character that a desktop entry cannot carry.
    static QString ExecValue(const QString &program);

private:
    bool ProgramExists() const;

    QString mProgramPath;
    QString mAutostartFolder;
};
