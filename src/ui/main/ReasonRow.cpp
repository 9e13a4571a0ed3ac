#include "ReasonRow.h"

#include "storage/SupMisc.h"

#include <QCoreApplication>

ReasonRow::ReasonRow(const QString &reason, const QString &rating, const QString &decisionId,
                     const QPixmap &picture)
{
    setText(ReasonText, reason);
    setText(RatingLine, RatingLineFor(rating));
    setText(RatingText, rating);
    setText(DecisionId, decisionId);
    if (!picture.isNull())
        setData(ReasonText, Qt::DecorationRole, picture);
}

int ReasonRow::Value() const
{
    return SupMisc::LeadingInt(text(RatingText));
}

QString ReasonRow::RatingLineFor(const QString &rating)
{
    return QCoreApplication::translate("ReasonRow", "Rated %1 out of %2")
        .arg(rating, QStringLiteral("10"));
}

bool ReasonRow::operator<(const QTreeWidgetItem &other) const
{
    // Every row of a reason list is a ReasonRow; read the other's rating the
    // same way so a foreign item still compares sensibly.
    return Value() > SupMisc::LeadingInt(other.text(RatingText));
}
