#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A real decisions database in the test's data folder, opened as
// Globals::DB, and a quick way to fill it.
namespace DecisionFixture {

// (reason text, rating text) in stored order.
using Reasons = QList<QPair<QString, QString>>;

// Replaces Globals::DB with a new, empty database holding the Decisions table.
void OpenFreshDatabase();

// Closes and drops Globals::DB.
void CloseDatabase();

// Stores a decision with its reasons (committed) and returns its ID.
qint64 AddDecision(const QString &name, const Reasons &pros = {}, const Reasons &cons = {});

// The two list texts of one side of a stored decision.
QPair<QString, QString> StoredSide(qint64 id, bool pro);

// n reasons named "<prefix> 1" … with ratings cycling 1…10.
Reasons Numbered(const QString &prefix, int n);

} // namespace DecisionFixture
