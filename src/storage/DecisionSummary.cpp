/*
 * Builds overview entries from rows selected by DecisionTable. Each side's two texts are tallied
 * by ReasonList::TallyOf, and the two totals go to Verdict::Weigh. ReadAll walks a whole result
 * set; ReadOne tells a failed read (false) apart from a missing decision (true with none).
 */
#include "DecisionSummary.h"

#include "DecisionTable.h"
#include "ReasonList.h"

DecisionSummary DecisionSummary::FromResult(const ResultSet &rows)
{
    using namespace DecisionTable;
    // Columns are read by name, so the select must include both sides' reason and rating columns.
    const ReasonList::Tally pros =
        ReasonList::TallyOf({rows.Text(ReasonColumn(true)), rows.Text(RatingColumn(true))});
    const ReasonList::Tally cons =
        ReasonList::TallyOf({rows.Text(ReasonColumn(false)), rows.Text(RatingColumn(false))});
    DecisionSummary summary;
    summary.id = rows.Integer(IdColumn());
    summary.name = rows.Text(NameColumn());
    // The last argument is true only when either side has at least one reason.
    summary.verdict = Verdict::Weigh(pros.total, cons.total, pros.count + cons.count > 0);
    summary.reasons = pros.count + cons.count;
    return summary;
}

std::optional<QList<DecisionSummary>> DecisionSummary::ReadAll(Database &db)
{
    std::optional<ResultSet> rows = DecisionTable::SelectReasons(db);
    if (!rows)
        return std::nullopt;
    QList<DecisionSummary> summaries;
    summaries.reserve(rows->RowCount());
    for (; !rows->AtEnd(); rows->MoveNext())
        summaries.append(FromResult(*rows));
    return summaries;
}

bool DecisionSummary::ReadOne(Database &db, qint64 id, std::optional<DecisionSummary> *summary)
{
    std::optional<ResultSet> rows = DecisionTable::SelectReasonsById(db, id);
    if (!rows)
        return false;
    *summary = rows->AtEnd() ? std::nullopt : std::optional<DecisionSummary>(FromResult(*rows));
    return true;
}
