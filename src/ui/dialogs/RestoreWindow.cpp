/*
 * Builds the restore dialog and keeps its list in step with the backups folder. Reload makes one
 * row per Backups::List entry, in that order, and hands the same paths to a BackupCounter. The
 * counter's Counted signal brings a row number and a count to showCount. Each arrival lowers
 * mPending, which starts at the number of rows, and Counting is true while it is above zero.
 * Restoring goes through btnRestore_Action: it asks for confirmation, runs the restorer with the
 * window disabled, then accepts on success or reloads on failure.
 */
#include "RestoreWindow.h"

#include "Messages.h"
#include "storage/BackupCounter.h"
#include "storage/Backups.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each backup row keeps its file path under this role in column 0. The placeholder row has none,
// so reading it gives an empty string.
constexpr int PathRole = Qt::UserRole;
constexpr int CountColumn = 1;
// Shown while a backup's count is still being read.
constexpr QStringView Pending = u"\u2026";

// The time is formatted the same way in every locale. A backup flagged beforeRestore gets the
// translated suffix after it.
QString whenText(const Backups::Entry &entry)
{
    // One format in every language, to the second: two backups of one
    // minute (a restore and the copy before it) must not read alike.
    QString text = entry.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (entry.beforeRestore)
        text += QCoreApplication::translate("RestoreWindow", " (before restore)");
    return text;
}

} // namespace

RestoreWindow::RestoreWindow(const QString &folder, const QString &lastFailure, Restorer restorer,
                             QWidget *parent)
    : QDialog(parent)
    , mFolder(folder)
    , mRestorer(std::move(restorer))
{
    setObjectName(QStringLiteral("RestoreWindow"));
    setWindowTitle(tr("Restore from Backup"));
    setWindowModality(Qt::ApplicationModal);

    auto *intro =
        new QLabel(tr("Choose a backup to restore. It replaces all current decisions, which "
                      "are saved as a backup first."),
                   this);
    intro->setWordWrap(true);

    lblFailure = new QLabel(this);
    lblFailure->setObjectName(QStringLiteral("lblFailure"));
    // Plain text, so the failure message passed in from the caller is never read as markup.
    lblFailure->setTextFormat(Qt::PlainText);
    lblFailure->setWordWrap(true);
    QPalette palette = lblFailure->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    lblFailure->setPalette(palette);
    lblFailure->setText(lastFailure.isEmpty()
                            ? QString()
                            : tr("The last automatic backup failed: %1").arg(lastFailure));
    lblFailure->setVisible(!lastFailure.isEmpty());

    lstBackups = new QTreeWidget(this);
    lstBackups->setObjectName(QStringLiteral("lstBackups"));
    lstBackups->setColumnCount(3);
    lstBackups->setHeaderLabels({tr("Date and time"), tr("Decisions"), tr("Size")});
    lstBackups->setRootIsDecorated(false);
    lstBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    // Dates and counts are shown whole; the size column takes what is left.
    lstBackups->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstBackups->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstBackups->setMinimumSize(460, 220);
    // The numbers' headings stand over them, at the right.
    for (int column : {1, 2})
        lstBackups->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);

    btnRestore = new QPushButton(tr("Restore"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnRestore);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(lblFailure);
    layout->addWidget(lstBackups);
    layout->addLayout(buttons);

    // Restore is enabled only while a row is selected. The placeholder row has no item flags and
    // cannot be selected.
    connect(lstBackups, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnRestore->setEnabled(!lstBackups->selectedItems().isEmpty()); });
    connect(lstBackups, &QTreeWidget::itemDoubleClicked, this, [this] { btnRestore_Action(); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { btnRestore_Action(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    Reload();
}

// The worker ends before the list it reports to.
RestoreWindow::~RestoreWindow() = default;

void RestoreWindow::ShowModal(QWidget *parent, const QString &folder, const QString &lastFailure,
                              Restorer restorer)
{
    // The window lives on the stack. exec returns on accept or reject, and the window and any
    // running counter are destroyed as this function returns.
    RestoreWindow window(folder, lastFailure, std::move(restorer), parent);
    window.exec();
}

// Rows are made in the order of the entries, and the counter gets the paths in that same order, so
// the row number a count arrives with is the row to fill. With no entries a flagless placeholder
// row is shown, no counter is made and Counting is false at once.
void RestoreWindow::Reload()
{
    // Counts of the list before must not land in the new one.
    mCounter.reset();
    lstBackups->clear();
    const QList<Backups::Entry> entries = Backups::List(mFolder);
    QStringList paths;
    for (const Backups::Entry &entry : entries) {
        // The size text comes from the current locale; for example, formattedDataSize(1536) gives
        // 1.50 KiB in the default format.
        auto *item = new QTreeWidgetItem(lstBackups, {whenText(entry), Pending.toString(),
                                                      QLocale().formattedDataSize(entry.size)});
        item->setData(0, PathRole, entry.path);
        item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        paths.append(entry.path);
    }
    if (entries.isEmpty()) {
        auto *item = new QTreeWidgetItem(lstBackups, {tr("No backups yet.")});
        item->setFlags(Qt::NoItemFlags);
    }
    btnRestore->setEnabled(false);
    // Set before the counter starts, so Counting is true from here until each row has reported.
    // Three backups start it at 3.
    mPending = static_cast<int>(paths.size());
    if (paths.isEmpty())
        return;
    mCounter = std::make_unique<BackupCounter>(paths);
    connect(mCounter.get(), &BackupCounter::Counted, this, &RestoreWindow::showCount);
    mCounter->Start();
}

bool RestoreWindow::Counting() const
{
    return mPending > 0;
}

// A row the list no longer has is skipped, but its arrival still lowers mPending. A negative count
// is shown as unreadable.
void RestoreWindow::showCount(int row, int count)
{
    if (QTreeWidgetItem *item = lstBackups->topLevelItem(row))
        item->setText(CountColumn, count < 0 ? tr("unreadable") : QString::number(count));
    --mPending;
}

void RestoreWindow::btnRestore_Action()
{
    const QList<QTreeWidgetItem *> selected = lstBackups->selectedItems();
    if (selected.isEmpty())
        return;
    const QString path = selected.first()->data(0, PathRole).toString();
    if (path.isEmpty())
        return;
    if (!Messages::AskUser(tr("Restore the backup of %1? All current decisions are "
                              "replaced by the backup's, and the changes made so far can no "
                              "longer be undone.")
                               .arg(selected.first()->text(0))))
        return;
    // The restorer's work goes on while the events do: no second click
    // may reach the window meanwhile.
    setEnabled(false);
    // With no restorer set, nothing is restored and the list is reloaded as after a failure.
    const bool restored = mRestorer && mRestorer(path);
    setEnabled(true);
    if (restored) {
        accept();
        return;
    }
    Reload();
}
