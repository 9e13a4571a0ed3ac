#include "Database.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Names spliced into SQL text must be program-chosen identifiers.
bool isIdentifier(const QString &name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    return std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'_';
    });
}

// A kept statement is reset and unbound when its run ends, however it ends,
// so that it holds no lock and no value until its next run.
struct StatementReset
{
    void operator()(sqlite3_stmt *statement) const
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementReset>;

// Whether a statement writes, from its first word: PRAGMA and SELECT do not.
// Read in place, as a long import asks once per row.
bool isWrite(QStringView sql)
{
    sql = sql.trimmed();
    qsizetype end = 0;
    while (end < sql.size() && !sql.at(end).isSpace())
        ++end;
    const QStringView verb = sql.first(end);
    return verb.compare(QLatin1String("PRAGMA"), Qt::CaseInsensitive) != 0 &&
           verb.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0;
}

// Beyond this many texts the kept statements are dropped and kept anew.
constexpr qsizetype MaximumKeptStatements = 64;

} // namespace

Database::~Database()
{
    Close();
}

std::unique_ptr<Database> Database::Connect(const QString &path)
{
    std::unique_ptr<Database> db(new Database);
    if (!db->open(path, SQLITE_OPEN_READWRITE))
        return db;
    // Opening is lazy in SQLite; reading the schema tells now whether the file
    // is a database at all, and reads nothing else and writes nothing.
    if (!db->Query(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !db->configure()) {
        const int code = db->mErrorCode;
        const QString message = db->mErrorMessage;
        db->Close();
        db->setError(code, message);
    }
    return db;
}

std::unique_ptr<Database> Database::ConnectReadOnly(const QString &path)
{
    std::unique_ptr<Database> db(new Database);
    if (db->open(path, SQLITE_OPEN_READONLY) &&
        !db->Query(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const int code = db->mErrorCode;
        const QString message = db->mErrorMessage;
        db->Close();
        db->setError(code, message);
    }
    return db;
}

std::unique_ptr<Database> Database::Create(const QString &path)
{
    // SQLite would make the file readable by everyone the umask allows, and
    // gives the journal the database's mode. Made first by us, owner-only,
    // both stay private; an existing file keeps its mode.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    std::unique_ptr<Database> db(new Database);
    if (db->open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) && !db->configure()) {
        const int code = db->mErrorCode;
        const QString message = db->mErrorMessage;
        db->Close();
        db->setError(code, message);
    }
    return db;
}

bool Database::open(const QString &path, int flags)
{
    mPath = path;
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    mDb = handle;
    if (rc != SQLITE_OK) {
        setError(rc);
        Close();
        return false;
    }
    sqlite3_extended_result_codes(mDb, 0);
    // Before the first statement, the schema probe included: a backup tool
    // or a second instance briefly holding the file makes a statement wait
    // up to this long instead of failing at once.
    sqlite3_busy_timeout(mDb, BusyTimeoutMs);
    clearError();
    return true;
}

bool Database::configure()
{
    // The rollback journal keeps the database one file at rest, which is what
    // users copy for a backup. It is set, not assumed: a file another tool
    // left in WAL mode returns to it. While another program has such a file
    // open the change fails at once; that is no reason to refuse the file,
    // SQLite works in either mode, and the next start tries again.
    Execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
    // FULL synchronous makes every commit survive a power cut; the writes are
    // a few rows at a time, so the cost does not show.
    // A decision's lists are read whole each time it is shown. A cache that
    // holds a very long decision serves it from memory again; with SQLite's
    // 2 MiB default every showing of one past that size would read it from
    // the file anew, costing more per reason the longer the lists get.
    return Execute(QStringLiteral("PRAGMA synchronous = FULL")) && SetPageCache(PageCacheKiB);
}

bool Database::SetPageCache(int kib)
{
    // A negative size is in KiB; a constant of the program, not a value.
    return Execute(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
}

sqlite3_stmt *Database::prepared(const QString &sql, int *rc)
{
    if (sqlite3_stmt *kept = mStatements.value(sql)) {
        *rc = SQLITE_OK;
        return kept;
    }
    if (mStatements.size() >= MaximumKeptStatements)
        finalizeAll();
    sqlite3_stmt *raw = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    *rc = sqlite3_prepare_v3(mDb, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    if (*rc != SQLITE_OK || !raw) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    mStatements.insert(sql, raw);
    return raw;
}

void Database::finalizeAll()
{
    for (sqlite3_stmt *statement : std::as_const(mStatements))
        sqlite3_finalize(statement);
    mStatements.clear();
}

void Database::Close()
{
    finalizeAll();
    if (mDb) {
        // sqlite3_close_v2 rolls back whatever was not committed.
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
}

bool Database::InTransaction() const
{
    return mDb && sqlite3_get_autocommit(mDb) == 0;
}

bool Database::beginIfNeeded()
{
    if (sqlite3_get_autocommit(mDb) == 0)
        return true; // a transaction is already open
    return run(QStringLiteral("BEGIN"), {}, nullptr, nullptr);
}

bool Database::Execute(const QString &sql, const QVariantList &params)
{
    if (!mDb) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    if (isWrite(sql) && !beginIfNeeded())
        return false;
    return run(sql, params, nullptr, nullptr);
}

std::optional<ResultSet> Database::Query(const QString &sql, const QVariantList &params)
{
    if (!mDb) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return std::nullopt;
    }
    QList<QVariantList> rows;
    QStringList columns;
    ResultSet::Cells invalidText;
    if (!run(sql, params, &rows, &columns, &invalidText))
        return std::nullopt;
    return ResultSet(std::move(columns), std::move(rows), std::move(invalidText));
}

std::optional<ResultSet> Database::Scan(const QString &sql)
{
    std::optional<ResultSet> rows;
    withScanCache([&] {
        rows = Query(sql);
        return rows.has_value();
    });
    return rows;
}

bool Database::ScanEach(const QString &sql, const std::function<void(const CurrentRow &)> &each)
{
    return withScanCache([&] { return eachRow(sql, each); });
}

bool Database::withScanCache(const std::function<bool()> &read)
{
    if (!mDb) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    if (!SetPageCache(ScanPageCacheKiB))
        return false;
    const bool done = read();
    // Restored whatever the scan gave; a failure to restore only costs speed,
    // and the scan's own error is the one to report.
    const bool failed = Error();
    const int code = mErrorCode;
    const QString message = mErrorMessage;
    SetPageCache(PageCacheKiB);
    if (failed)
        setError(code, message);
    else
        clearError();
    return done;
}

bool Database::eachRow(const QString &sql, const std::function<void(const CurrentRow &)> &each)
{
    int rc = SQLITE_OK;
    Statement statement(prepared(sql, &rc));
    if (rc != SQLITE_OK || !statement) {
        setError(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
        return false;
    }
    const CurrentRow row(statement.get());
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        each(row);
    if (rc != SQLITE_DONE) {
        setError(rc);
        return false;
    }
    clearError();
    return true;
}

QString Database::CurrentRow::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(mStatement, column));
}

qint64 Database::CurrentRow::Integer(int column) const
{
    return sqlite3_column_int64(mStatement, column);
}

bool Database::InsertRow(const QString &table, const ColumnValues &values)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    bool valid = isIdentifier(table) && !values.isEmpty();
    for (const auto &[name, value] : values) {
        valid = valid && isIdentifier(name);
        names << name;
        marks << QStringLiteral("?");
        params << value;
    }
    if (!valid) {
        setError(SQLITE_MISUSE, QStringLiteral("Invalid table or column name."));
        return false;
    }
    return Execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params);
}

bool Database::UpdateRow(const QString &table, const QString &keyColumn, const QVariant &key,
                         const ColumnValues &values)
{
    QStringList assignments;
    QVariantList params;
    bool valid = isIdentifier(table) && isIdentifier(keyColumn) && !values.isEmpty();
    for (const auto &[name, value] : values) {
        valid = valid && isIdentifier(name);
        assignments << name + QStringLiteral(" = ?");
        params << value;
    }
    if (!valid) {
        setError(SQLITE_MISUSE, QStringLiteral("Invalid table or column name."));
        return false;
    }
    params << key;
    if (!Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(table, assignments.join(QStringLiteral(", ")), keyColumn),
                 params))
        return false;
    if (sqlite3_changes(mDb) != 1) {
        setError(SQLITE_NOTFOUND, QStringLiteral("The row to update was not found."));
        return false;
    }
    return true;
}

qint64 Database::LastInsertId() const
{
    return mDb ? sqlite3_last_insert_rowid(mDb) : 0;
}

bool Database::Commit()
{
    if (!mDb) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    if (sqlite3_get_autocommit(mDb) != 0) {
        clearError(); // nothing pending
        return true;
    }
    return run(QStringLiteral("COMMIT"), {}, nullptr, nullptr);
}

bool Database::Rollback()
{
    if (!mDb) {
        setError(SQLITE_MISUSE, QStringLiteral("The database is not open."));
        return false;
    }
    if (sqlite3_get_autocommit(mDb) != 0) {
        clearError();
        return true;
    }
    return run(QStringLiteral("ROLLBACK"), {}, nullptr, nullptr);
}

bool Database::run(const QString &sql, const QVariantList &params, QList<QVariantList> *rows,
                   QStringList *columns, ResultSet::Cells *invalidText)
{
    // The bound texts outlive the statement's run: it is reset and unbound
    // before they go.
    QVarLengthArray<QByteArray, 8> texts;
    int rc = SQLITE_OK;
    Statement statement(prepared(sql, &rc));
    if (rc != SQLITE_OK || !statement) {
        setError(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
        return false;
    }

    for (int i = 0; i < params.size(); ++i) {
        const QVariant &param = params.at(i);
        const int index = i + 1;
        if (param.isNull()) {
            rc = sqlite3_bind_null(statement.get(), index);
        } else if (param.typeId() == QMetaType::Int || param.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(statement.get(), index, param.toLongLong());
        } else {
            // Kept until the statement is reset, so SQLite need not copy it.
            texts.append(param.toString().toUtf8());
            const QByteArray &text = texts.last();
            rc = sqlite3_bind_text64(statement.get(), index, text.constData(),
                                     static_cast<sqlite3_uint64>(text.size()), SQLITE_STATIC,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            setError(rc);
            return false;
        }
    }

    const int columnCount = sqlite3_column_count(statement.get());
    if (columns) {
        for (int c = 0; c < columnCount; ++c)
            *columns << QString::fromUtf8(sqlite3_column_name(statement.get(), c));
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (!rows)
            continue;
        QVariantList row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c) {
            switch (sqlite3_column_type(statement.get(), c)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement.get(), c)));
                break;
            default: {
                const auto *text =
                    reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), c));
                const int bytes = sqlite3_column_bytes(statement.get(), c);
                // Decoding notices bytes that are not UTF-8 on the way (they
                // read as U+FFFD, exactly as QString::fromUtf8 gives them):
                // one pass over a long list instead of a check and a decode.
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                QString value = decoder.decode(QByteArrayView(text, bytes));
                if (invalidText && decoder.hasError())
                    invalidText->insert({rows->size(), c});
                row << QVariant(std::move(value));
                break;
            }
            }
        }
        rows->append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        setError(rc);
        return false;
    }
    clearError();
    return true;
}

void Database::setError(int code)
{
    setError(code, mDb ? QString::fromUtf8(sqlite3_errmsg(mDb))
                       : QString::fromUtf8(sqlite3_errstr(code)));
}

void Database::setError(int code, const QString &message)
{
    mError = true;
    mErrorCode = code;
    mErrorMessage = message;
}

void Database::clearError()
{
    mError = false;
    mErrorCode = 0;
    mErrorMessage.clear();
}
