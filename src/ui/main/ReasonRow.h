#pragma once

#include <QString>

// One row of a reason list. Its four columns hold the reason text, the rating
// line, the rating text as stored and the decision's ID; only the first is
// shown.
class ReasonRow
{
public:
    enum Column
    {
        ReasonText = 0,
        RatingLine = 1,
        RatingText = 2,
        DecisionId = 3
    };
    static constexpr int ColumnCount = 4;

    ReasonRow(QString reason, QString rating, QString decisionId);

    // The text of one column.
    QString Text(int column) const;

    // The row as a screen reader reads it: "<reason>, rated <n> out of 10",
    // "<reason>, not rated" without a rating, and any other rating text read
    // as the row shows it.
    QString SpokenText() const;

    // The leading whole number of the rating text, 0 when it has none.
    int Value() const { return mValue; }

    // "Rated <rating> out of 10", or "Not rated" without a rating.
    static QString RatingLineFor(const QString &rating);

    // False for an empty or blank rating text: a reason imported or written
    // by another program may have none.
    static bool HasRating(QStringView rating);
    // What the lists and a screen reader say of a reason without a rating.
    static QString NotRated();

private:
    QString mReason;
    QString mRating;
    QString mDecisionId;
    int mValue = 0;
};
