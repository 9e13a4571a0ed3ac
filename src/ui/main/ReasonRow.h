#pragma once

#include <QString>

// One row of a reason list. Its four columns hold the reason text, the rating
// line, the rating text as stored and the decision's ID; only the first is
// shown. Rows order themselves by rating, highest first.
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

    // The leading whole number of the rating text, 0 when it has none.
    int Value() const { return mValue; }

    // "Rated <rating> out of 10"; a missing rating leaves two spaces.
    static QString RatingLineFor(const QString &rating);

    // The list sorts ascending, so "less" means "shown earlier": the higher
    // rating comes first and equal ratings compare as equal.
    bool operator<(const ReasonRow &other) const { return mValue > other.mValue; }

private:
    QString mReason;
    QString mRating;
    QString mDecisionId;
    // Read once here: sorting and the verdict ask for it on every row.
    int mValue = 0;
};
