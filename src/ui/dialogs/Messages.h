#pragma once

#include <QString>

class QWidget;

// The application's question and notice routines. Each shows its dialog
// application-modal and returns once the user has dismissed it.
namespace Messages {
bool AskUser(const QString &message);
void InfoMsg(const QString &message);
void ErrorMsg(const QString &message);
void InfoBox(const QString &message);
void ErrorBox(const QString &message);

// Moves child so that it sits centred over parent (see the implementation
// for the exact rule); changes nothing else.
void CenterWindow(QWidget *parent, QWidget *child);

// Reports the connection's last error ("Database error: <code>\n<message>")
// with ErrorBox and, when rollBack is set, rolls the connection back.
void DisplayDatabaseError(bool rollBack);
// The same for another connection's error (a worker's), by its code and message.
void DisplayDatabaseError(int code, const QString &message);
} // namespace Messages
