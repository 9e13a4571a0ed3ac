#pragma once

#include "HistoryDay.h"
#include "ReasonList.h"
#include "Verdict.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

class Database;

// One decision with its reasons in the order the lists show them (highest
// rating first, equal ratings in stored order): what the exports write and
// the import reads.
struct DecisionRecord
{
    QString name;
    QString notes;
    QList<Verdict::Entry> pros;
    QList<Verdict::Entry> cons;
    // The stored decision's ID (-1 for one read from a document) and its
    // verdict history, oldest first: carried by Export All and Import alone.
    qint64 id = -1;
    HistoryDays history = {};

    // Reads one side's two list texts into shown order.
    static QList<Verdict::Entry> ShownOrder(const QString &reasons, const QString &ratings);

    // The same order without a text copied, for a writer of a long side: the
    // entries' places in the side's two texts, in stored order, and for each
    // shown row the stored row it shows.
    struct ShownRows
    {
        std::vector<ReasonList::EntryPlace> places;
        std::vector<int> storedRow;
    };
    static ShownRows ShownPlaces(const ReasonList::Side &side);

    // Every decision in table order; none when the query fails.
    static std::optional<QList<DecisionRecord>> ReadAll(Database &db);
};
