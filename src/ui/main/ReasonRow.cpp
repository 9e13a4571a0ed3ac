/*
 * Holds one reason list row as plain strings and builds the text shown and spoken for it. The
 * rating line and the spoken sentence are both made on request from the stored rating text, and
 * both go through QCoreApplication::translate.
 */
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
    // A blank rating such as "  " counts as no rating.
    if (!HasRating(rating))
        return NotRated();
    return QCoreApplication::translate("ReasonRow", "Rated %1 out of %2")
        .arg(rating, QStringLiteral("10"));
}

bool ReasonRow::HasRating(QStringView rating)
{
    return !rating.trimmed().isEmpty();
}

QString ReasonRow::NotRated()
{
    return QCoreApplication::translate("ReasonRow", "Not rated");
}

QString ReasonRow::SpokenText() const
{
    const QString rating = mRating.trimmed();
    if (rating.isEmpty())
        return QCoreApplication::translate("ReasonRow", "%1, not rated").arg(mReason);
    // After trimming, " 07 " converts to the whole number 7 and is read as "7". "7.5" is not a
    // whole number, so it is read exactly as stored.
    bool whole = false;
    const int value = rating.toInt(&whole);
    // A whole number reads without leading zeros or signs of its stored form.
    const QString spoken = whole ? QString::number(value) : rating;
    return QCoreApplication::translate("ReasonRow", "%1, rated %2 out of %3")
        .arg(mReason, spoken, QStringLiteral("10"));
}
