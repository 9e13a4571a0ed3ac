/*
 * Holds every decision as one row, in ascending ID order. Each row carries a search key and a
 * collation sort key, built once by Row::Make. data() serves the display text, a spoken sentence
 * for the name cell and the cell alignment. The proxy reads RowAt and SortValue directly. Rows
 * change through SetRows (a whole reset), PutRow (binary search by ID, then replace or insert) and
 * RemoveDecision. Last-changed days live in a separate hash keyed by ID, so SetLastChanged
 * refreshes cells without touching the rows.
 */
#include "DecisionsOverviewModel.h"

#include "storage/DecisionNames.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <limits>

DecisionsOverviewModel::Row DecisionsOverviewModel::Row::Make(DecisionSummary summary,
                                                              const QCollator &collator)
{
    Row row;
    // Both keys are made from the name before the move below; moving first would make them from
    // the moved-from string.
    row.searchKey = DecisionNames::SearchKey(summary.name);
    row.sortKey = collator.sortKey(summary.name);
    row.summary = std::move(summary);
    return row;
}

DecisionsOverviewModel::DecisionsOverviewModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int DecisionsOverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int DecisionsOverviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QDate DecisionsOverviewModel::LastChangedAt(int row) const
{
    // A decision missing from the hash gets a default, invalid QDate, which the callers show as
    // blank or sort first.
    return mLastChanged.value(mRows.at(row).summary.id);
}

qint64 DecisionsOverviewModel::SortValue(int row, int column) const
{
    const DecisionSummary &summary = mRows.at(row).summary;
    switch (column) {
    case VerdictColumn:
        // Against, undecided, in favour: the order of the balance. None first.
        switch (summary.verdict.leaning) {
        case Verdict::Leaning::None:
            return 0;
        case Verdict::Leaning::Against:
            return 1;
        case Verdict::Leaning::Undecided:
            return 2;
        case Verdict::Leaning::InFavour:
            return 3;
        }
        // Reached only for a value outside the four enumerators.
        return 0;
    case MarginColumn:
        // Undecided has no margin but sits at none at all; without reasons lower still.
        switch (summary.verdict.leaning) {
        case Verdict::Leaning::None:
            return -1;
        case Verdict::Leaning::Undecided:
            return 0;
        default:
            // In favour by 30% and against by 30% both sort as 30 here; the verdict column
            // separates them.
            return summary.verdict.margin;
        }
    case ProsColumn:
        return summary.verdict.pros;
    case ConsColumn:
        return summary.verdict.cons;
    case ReasonsColumn:
        return summary.reasons;
    case LastChangedColumn: {
        const QDate day = LastChangedAt(row);
        // The smallest qint64 puts undated decisions before every dated one in ascending order,
        // since Julian days are far above it.
        return day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::min();
    }
    default:
        return 0;
    }
}

QString DecisionsOverviewModel::text(int row, int column) const
{
    const DecisionSummary &summary = mRows.at(row).summary;
    const Verdict::Summary &verdict = summary.verdict;
    // Only these two leanings have a margin worth showing; for example, margin 30 shows as "30%",
    // and None or Undecided leave the cell empty.
    const bool decided = verdict.leaning == Verdict::Leaning::InFavour ||
                         verdict.leaning == Verdict::Leaning::Against;
    switch (column) {
    case NameColumn:
        return summary.name;
    case VerdictColumn:
        return Verdict::Word(verdict.leaning);
    case MarginColumn:
        return decided ? tr("%1%").arg(verdict.margin) : QString();
    case ProsColumn:
        return QString::number(verdict.pros);
    case ConsColumn:
        return QString::number(verdict.cons);
    case ReasonsColumn:
        return QString::number(summary.reasons);
    case LastChangedColumn: {
        const QDate day = LastChangedAt(row);
        return day.isValid() ? QLocale().toString(day, QLocale::ShortFormat) : QString();
    }
    default:
        return {};
    }
}

QString DecisionsOverviewModel::Sentence(int row) const
{
    const DecisionSummary &summary = mRows.at(row).summary;
    const Verdict::Summary &verdict = summary.verdict;
    QString sentence;
    // None returns at once, so a decision without reasons gets neither the counts nor the day.
    switch (verdict.leaning) {
    case Verdict::Leaning::None:
        return tr("%1: no reasons").arg(summary.name);
    case Verdict::Leaning::InFavour:
        sentence = tr("%1: In favour by %2%").arg(summary.name, QString::number(verdict.margin));
        break;
    case Verdict::Leaning::Against:
        sentence = tr("%1: Against by %2%").arg(summary.name, QString::number(verdict.margin));
        break;
    case Verdict::Leaning::Undecided:
        sentence = tr("%1: Undecided").arg(summary.name);
        break;
    }
    const QString pros = QString::number(verdict.pros);
    const QString cons = QString::number(verdict.cons);
    // tr() fills in %n first; the one multi-arg call then leaves a name
    // holding "%2" as it is.
    sentence = tr("%1, pros %2 stars, cons %3 stars, %n reason(s)", nullptr, summary.reasons)
                   .arg(sentence, pros, cons);
    const QDate day = LastChangedAt(row);
    // The day goes in a long form, "d MMMM yyyy", which the translation may change, rather than
    // the short form the cell shows.
    if (day.isValid())
        sentence =
            tr("%1, last changed %2").arg(sentence, QLocale().toString(day, tr("d MMMM yyyy")));
    return sentence;
}

QVariant DecisionsOverviewModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes from another model, out-of-range cells and anything with a parent, since the
    // table is flat.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::AccessibleTextRole:
        // The name's cell speaks for the row; the others say their value.
        return index.column() == NameColumn ? Sentence(index.row())
                                            : text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (index.column() == NameColumn || index.column() == VerdictColumn)
            return QVariant::fromValue(Qt::AlignLeading | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignTrailing | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DecisionsOverviewModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    // Vertical headers and other roles keep the base class behaviour.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case NameColumn:
        return tr("Decision");
    case VerdictColumn:
        return tr("Verdict");
    case MarginColumn:
        return tr("Margin");
    case ProsColumn:
        return tr("Pros");
    case ConsColumn:
        return tr("Cons");
    case ReasonsColumn:
        return tr("Reasons");
    case LastChangedColumn:
        return tr("Last changed");
    default:
        return {};
    }
}

qsizetype DecisionsOverviewModel::placeOf(qint64 id) const
{
    // Needs mRows ascending by ID. With IDs 2, 5, 9: ID 5 gives 1, ID 6 gives 2, and ID 12 gives
    // 3, the end.
    return std::lower_bound(mRows.cbegin(), mRows.cend(), id,
                            [](const Row &row, qint64 key) { return row.summary.id < key; }) -
           mRows.cbegin();
}

int DecisionsOverviewModel::RowOf(qint64 id) const
{
    const qsizetype at = placeOf(id);
    // placeOf only says where the ID would go; this checks that the row there really holds it.
    return at < mRows.size() && mRows.at(at).summary.id == id ? static_cast<int>(at) : -1;
}

void DecisionsOverviewModel::SetRows(QList<Row> rows)
{
    beginResetModel();
    // The rows must already be ascending by ID, or placeOf and everything after it misplace rows.
    mRows = std::move(rows);
    endResetModel();
}

void DecisionsOverviewModel::PutRow(Row row)
{
    const qsizetype at = placeOf(row.summary.id);
    const int place = static_cast<int>(at);
    // A known ID is replaced in place, and every column is reported changed because any figure may
    // differ.
    if (at < mRows.size() && mRows.at(at).summary.id == row.summary.id) {
        mRows[at] = std::move(row);
        Q_EMIT dataChanged(index(place, 0), index(place, ColumnCount - 1));
        return;
    }
    // Inserting at the lower_bound position keeps the ID order without sorting.
    beginInsertRows(QModelIndex(), place, place);
    mRows.insert(at, std::move(row));
    endInsertRows();
}

void DecisionsOverviewModel::RemoveDecision(qint64 id)
{
    const int row = RowOf(id);
    // An ID with no row is ignored, so a removal told twice does nothing.
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    mRows.removeAt(row);
    endRemoveRows();
}

void DecisionsOverviewModel::SetLastChanged(QHash<qint64, QDate> days)
{
    // The map is replaced as a whole, so decisions left out of it lose their day.
    mLastChanged = std::move(days);
    // The name's cell too: its sentence ends with the day.
    if (!mRows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}
