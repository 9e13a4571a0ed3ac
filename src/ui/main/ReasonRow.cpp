#include "ReasonRow.h"

#include "storage/SupMisc.h"

#include <QCoreApplication>

ReasonRow::ReasonRow(QString reason, QString rating, QString decisionId)
    : mReason(std::move(reason))
    , mRating(std::move(rating))
    , mDecisionId(std::move(decisionId))
    , mValue(SupMisc::LeadingInt(mRating))
{}

QString ReasonRow::Text(int column) const
{
    switch (column) {
    case ReasonText:
        return mReason;
    case RatingLine:
        // Made when asked for: only the rows on screen ever need it.
        return RatingLineFor(mRating);
    case RatingText:
        return mRating;
    case DecisionId:
        return mDecisionId;
    default:
        return {};
    }
}

QString ReasonRow::RatingLineFor(const QString &rating)
{
    return QCoreApplication::translate("ReasonRow", "Rated %1 out of %2")
        .arg(rating, QStringLiteral("10"));
}
