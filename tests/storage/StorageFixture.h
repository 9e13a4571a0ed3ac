#pragma once

#include "storage/AppPaths.h"
#include "storage/DecisionTable.h"
#include "storage/Globals.h"
#include "storage/ReasonList.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTest>

// A real decisions database in the test's data folder, opened as
// Globals::DB, for storage tests that link nothing but the storage library.
namespace StorageFixture {

// (reason text, rating text) in stored order.
using Reasons = QList<QPair<QString, QString>>;

inline void CloseDatabase()
{
    if (Globals::DB)
        Globals::DB->Close();
    Globals::DB.reset();
}

// Replaces Globals::DB with a new, empty database holding the Decisions table.
inline void OpenFreshDatabase()
{
    CloseDatabase();
    const QString folder = AppPaths::DataFolder();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Quorvane Tallyra.db"));
    QFile::remove(path);
    Globals::DB = Database::Create(path);
    if (!Globals::DB->IsOpen() || !DecisionTable::CreateTable(*Globals::DB) ||
        !Globals::DB->Commit())
        qFatal("StorageFixture: cannot create the database");
}

// Stores a decision with its reasons and notes (committed).
inline void AddDecision(const QString &name, const Reasons &pros = {}, const Reasons &cons = {},
                        const QString &notes = {})
{
    QList<ReasonList::Reason> proList;
    QList<ReasonList::Reason> conList;
    for (const auto &[text, rating] : pros)
        proList.append({text, rating});
    for (const auto &[text, rating] : cons)
        conList.append({text, rating});
    const ReasonList::Side proSide = ReasonList::Rewrite(proList);
    const ReasonList::Side conSide = ReasonList::Rewrite(conList);
    const DecisionTable::Row row{
        -1, name, notes, proSide.reasons, proSide.ratings, conSide.reasons, conSide.ratings};
    if (!DecisionTable::Insert(*Globals::DB, row) || !Globals::DB->Commit())
        qFatal("StorageFixture: cannot store a decision");
}

} // namespace StorageFixture
