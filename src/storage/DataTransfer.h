#pragma once

#include "DecisionRecord.h"
#include "DecisionTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Database;
class VerdictHistory;
class JobControl;
class QIODevice;

// All decisions as one JSON document (docs/export-format.md) and back.
namespace DataTransfer {

inline constexpr int FormatVersion = 1;
// A document larger than this is refused before it is read.
inline constexpr qint64 MaximumDocumentBytes = 100LL * 1024 * 1024;

// A record's history, when it has one, is written as its "history" member.
QByteArray ToJson(const QList<DecisionRecord> &records);

// Every decision of db, with its history when one is given, written to out
// as ToJson writes it, one decision at a time: memory holds one decision and
// a piece of the document, however many there are. With a control, progress
// is reported and a cancel stops the writing, returning false with error
// empty; any other failure (the read, the device) returns false with error
// saying why. What reached out before a failure is the caller's to discard.
bool WriteAll(Database &db, const VerdictHistory *history, QIODevice &out, QString *error,
              JobControl *control = nullptr);

// The decisions of a document, or an empty list and error set to a sentence
// that says what is wrong with it.
QList<DecisionRecord> FromJson(const QByteArray &json, QString *error);

// Reads and checks the file at path (size limit included). Only a regular
// file (or a link to one) is read; anything else is refused unread.
QList<DecisionRecord> ReadFile(const QString &path, QString *error);

// Adds the records to the table in one transaction: all of them or, on a
// failure, none (rolled back, error set to the database's message). A name
// already present gets a number (DecisionNames::Taken). Returns how many were
// added. Time grows linearly with the records and the stored names; of the
// stored decisions only the names are read. Once the decisions are stored,
// the histories the records carry are written to history under the new
// decisions' IDs; the decisions stay when that fails. With a control,
// progress is reported and a cancel before the commit rolls everything back
// and returns -1 with error empty. added, when given, receives every row as
// stored, ID included: what a connection other than the observers' wrote (see
// DecisionTable::TellWritten).
int Import(Database &db, const QList<DecisionRecord> &records, QString *error,
           const VerdictHistory *history = nullptr, JobControl *control = nullptr,
           QList<DecisionTable::Row> *added = nullptr);

} // namespace DataTransfer
