/*
 * Tests XdgLoginItems, which writes, detects and removes a desktop entry that starts a program,
 * kept in the autostart folder under the config home from TestMain::Environment(). Reader helpers
 * parse the written entry without using the code under test. readEntry collects the keys of the
 * [Desktop Entry] group, unescapeString undoes string escapes, and splitExec splits the Exec value
 * into arguments. Programs are small executable scripts in folders with awkward names inside one
 * temporary directory, and init empties the autostart folder before each test. The tests cover the
 * Exec round trip and the system validator, repeated Add and Remove, replacing stale entries,
 * refusing missing or unrepresentable programs, and when Contains answers true.
 */
#include "TestMain.h"

#include "BuildInfo.h"
#include "platform/XdgLoginItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Written as the entry's Name key; Contains is asked with it too.
const QString displayName = QStringLiteral("Quorvane Tallyra");
// File name every fake program gets, whatever its folder.
const QString programName = QString::fromLatin1(BuildInfo::ExecutableName);

// Reading side of the Desktop Entry rules, written from the standard rather
// than from the code under test: first the string escapes, then the Exec
// quoting with its field codes.
QString unescapeString(const QString &value)
{
    QString plain;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A lone trailing backslash is kept as is. For example "a\sb" becomes "a b", "\\" becomes
        // one backslash, and an unknown escape such as "\x" becomes just "x".
        if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
            plain += value.at(i);
            continue;
        }
        const QChar next = value.at(++i);
        if (next == QLatin1Char('s'))
            plain += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            plain += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            plain += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            plain += QLatin1Char('\r');
        else
            plain += next;
    }
    return plain;
}

// Returns nullopt for anything a conforming Exec value may not hold. For example, "\"/tmp/my
// apps/prog\"" becomes the single argument /tmp/my apps/prog.
std::optional<QStringList> splitExec(const QString &exec)
{
    // Outside double quotes these characters must not appear bare; the space is handled separately
    // as the separator.
    const QString reserved = QStringLiteral("\t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // Checked before the quoting state, so even inside quotes only "%%" is accepted, and it
        // yields one '%'.
        if (c == QLatin1Char('%')) {
            // Only %% may appear: we never write field codes.
            if (i + 1 == exec.size() || exec.at(i + 1) != QLatin1Char('%'))
                return std::nullopt;
            current += QLatin1Char('%');
            inArgument = true;
            ++i;
        } else if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\')) {
                if (i + 1 == exec.size() || !QStringLiteral("\"`$\\").contains(exec.at(i + 1)))
                    return std::nullopt;
                current += exec.at(++i);
            } else {
                current += c;
            }
        } else if (c == QLatin1Char(' ')) {
            // Runs of spaces give no empty arguments, because inArgument is false after the first
            // one.
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Marks an argument even before any character, so "" alone yields one empty argument.
            inArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // An unterminated quote makes the whole value invalid.
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Returns an empty hash when the file cannot be opened.
QHash<QString, QString> readEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inGroup = false;
    for (const QString &line : lines) {
        // Any line starting with '[' switches group, so only keys in [Desktop Entry] are kept.
        // Keys split at the first '=' with no trimming, and a repeated key keeps its last value.
        if (line.startsWith(QLatin1Char('[')))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

// Creates the parent folders, writes a minimal shell script and adds the owner execute bit;
// returns false if any step fails.
bool makeProgram(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("#!/bin/sh\n");
    file.close();
    return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QString autostartFolder()
{
    return TestMain::Environment().ConfigHome() + QStringLiteral("/autostart");
}

// The entry's file name comes from BuildInfo::AppId, not from the program, so every program shares
// this one path.
QString entryPath()
{
    return autostartFolder() + QLatin1Char('/') + QString::fromLatin1(BuildInfo::AppId) +
           QStringLiteral(".desktop");
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or absent file reads as empty, so a comparison with expected contents fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestXdgLoginItems : public QObject
{
    Q_OBJECT

private:
    // One directory for the whole run; program folders stay between tests and makeProgram
    // overwrites them.
    QTemporaryDir mPrograms;

    QString programIn(const QString &folderName) const
    {
        return mPrograms.path() + QLatin1Char('/') + folderName + QLatin1Char('/') + programName;
    }

private Q_SLOTS:
    // Runs before every test function and data row, so each one starts without any entry and Add
    // must create the folder itself.
    void init()
    {
        QVERIFY(mPrograms.isValid());
        QDir(autostartFolder()).removeRecursively();
    }

    // Folder names that stress Exec quoting, Desktop Entry string escaping and field codes.
    void execLineStartsExactlyTheProgram_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("plain");
        QTest::newRow("space") << QStringLiteral("my apps");
        QTest::newRow("leading and double spaces") << QStringLiteral(" two  spaces ");
        QTest::newRow("double quote") << QStringLiteral("say \"hi\"");
        QTest::newRow("single quote") << QStringLiteral("it's");
        QTest::newRow("dollar") << QStringLiteral("$HOME and ${x}");
        QTest::newRow("backslash") << QStringLiteral("back\\slash\\");
        QTest::newRow("two backslashes") << QStringLiteral("a\\\\b");
        QTest::newRow("percent and field code") << QStringLiteral("100% %f %%u");
        QTest::newRow("backtick") << QStringLiteral("`id`");
        QTest::newRow("shell characters") << QStringLiteral("a;b|c&d<e>f*g?h#i(j)~k=l");
        QTest::newRow("non-ASCII") << QStringLiteral("Entscheidungen – données ✓ 決定");
        QTest::newRow("tab") << QStringLiteral("tab\there");
        QTest::newRow("line feed") << QStringLiteral("line\nfeed");
        QTest::newRow("everything") << QStringLiteral("\"$`\\%' é\t");
    }

    // Unescaping and then splitting the written Exec must give back exactly the program path as
    // one argument.
    void execLineStartsExactlyTheProgram()
    {
        QFETCH(QString, folder);
        const QString program = programIn(folder);
        QVERIFY(makeProgram(program));

        XdgLoginItems items(program, QString());
        QVERIFY(items.Add(displayName));

        const QHash<QString, QString> keys = readEntry(entryPath());
        QVERIFY(keys.contains(QStringLiteral("Exec")));
        const std::optional<QStringList> arguments =
            splitExec(unescapeString(keys.value(QStringLiteral("Exec"))));
        // On failure, prints the raw Exec value.
        QVERIFY2(arguments, qPrintable(keys.value(QStringLiteral("Exec"))));
        QCOMPARE(*arguments, QStringList{program});
        // Always quoted, so no desktop needs to guess at a bare path.
        QVERIFY(keys.value(QStringLiteral("Exec")).startsWith(QLatin1Char('"')));
        QVERIFY(items.Contains(displayName));

        // Found when the build was configured, where it is required.
        const QString validator = QStringLiteral(DESKTOP_FILE_VALIDATE);
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, {entryPath()});
        // The validator path comes from the build. Stdout and stderr are merged, so the "error"
        // check below sees both.
        QVERIFY(validate.waitForFinished(20000));
        const QByteArray output = validate.readAll();
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0,
                 output.constData());
        QVERIFY2(!output.contains("error"), output.constData());
    }

    // Checks the fixed keys of a freshly added entry and that Hidden, which would disable it, is
    // absent.
    void entryIsAnEnabledApplicationInTheUserAutostartFolder()
    {
        const QString program = programIn(QStringLiteral("bin"));
        QVERIFY(makeProgram(program));
        // No folder given: $XDG_CONFIG_HOME/autostart, made when missing.
        XdgLoginItems items(program, QString());
        QCOMPARE(items.EntryPath(), entryPath());
        QVERIFY(items.Add(displayName));

        const QHash<QString, QString> keys = readEntry(entryPath());
        QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(keys.value(QStringLiteral("Name")), displayName);
        QCOMPARE(keys.value(QStringLiteral("Icon")), QString::fromLatin1(BuildInfo::AppId));
        QCOMPARE(keys.value(QStringLiteral("X-GNOME-Autostart-enabled")), QStringLiteral("true"));
        QVERIFY(!keys.contains(QStringLiteral("Hidden")));
    }

    // The default constructor targets the program beside this test executable, under the same
    // entry path.
    void runningProgramIsQuorvaneTallyraBesideTheExecutable()
    {
        const QString expected =
            QCoreApplication::applicationDirPath() + QLatin1Char('/') + programName;
        XdgLoginItems items;
        QCOMPARE(items.ProgramPath(), expected);
        QCOMPARE(items.EntryPath(), entryPath());
        // The build puts the program beside the test executables.
        QVERIFY2(QFileInfo::exists(expected), qPrintable(expected));
        QVERIFY(items.Add(displayName));
        const QString exec = readEntry(entryPath()).value(QStringLiteral("Exec"));
        QCOMPARE(splitExec(unescapeString(exec)).value_or(QStringList()), QStringList{expected});
    }

    // Add may be repeated and still leaves exactly one file; QDir::Hidden also lists dot-prefixed
    // leftovers.
    void addingAgainLeavesOneEntryAndRemoveDeletesIt()
    {
        const QString program = programIn(QStringLiteral("bin"));
        QVERIFY(makeProgram(program));
        XdgLoginItems items(program, autostartFolder());
        QVERIFY(!items.Contains(displayName));
        QVERIFY(items.Add(displayName));
        QVERIFY(items.Add(displayName));
        QVERIFY(items.Add(displayName));
        // Nothing but our entry: no second entry and no leftover temporary file.
        QCOMPARE(QDir(autostartFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QString::fromLatin1(BuildInfo::AppId) + QStringLiteral(".desktop")});
        QVERIFY(items.Contains(displayName));

        QVERIFY(items.Remove(displayName));
        QVERIFY(!QFileInfo::exists(entryPath()));
        QVERIFY(!items.Contains(displayName));
        // Removing what is not there leaves the wanted state: success.
        QVERIFY(items.Remove(displayName));
    }

    // A stale entry with another Exec and Hidden=true does not count as ours, and Add overwrites
    // it whole.
    void addReplacesAnOldEntry()
    {
        const QString program = programIn(QStringLiteral("new place"));
        QVERIFY(makeProgram(program));
        writeFile(entryPath(),
                  "[Desktop Entry]\nType=Application\nName=Old\nExec=/old/place\nHidden=true\n");
        XdgLoginItems items(program, QString());
        QVERIFY(!items.Contains(displayName));
        QVERIFY(items.Add(displayName));
        QVERIFY(items.Contains(displayName));
        QVERIFY(!readFile(entryPath()).contains("Hidden"));
    }

    // Only the "-copy" file exists, so the program path itself is missing. Add and Remove must
    // fail, neither may touch an existing entry, and Add must not create one.
    void missingProgramLeavesTheLoginItemsAlone()
    {
        // A copy under another name must neither add nor remove the entry.
        const QString elsewhere = programIn(QStringLiteral("renamed"));
        QVERIFY(makeProgram(elsewhere + QStringLiteral("-copy")));
        const QByteArray existing = "[Desktop Entry]\nType=Application\nName=Kept\nExec=/kept\n";
        writeFile(entryPath(), existing);

        XdgLoginItems items(elsewhere, QString());
        QVERIFY(!items.Remove(displayName));
        QCOMPARE(readFile(entryPath()), existing);
        QVERIFY(!items.Add(displayName));
        QCOMPARE(readFile(entryPath()), existing);

        QFile::remove(entryPath());
        QVERIFY(!items.Add(displayName));
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    // A path with a control character has no Exec form, so ExecValue is empty and Add writes
    // nothing.
    void programPathThatNoEntryCanCarryIsRefused()
    {
        const QString program = programIn(QStringLiteral("bell\a"));
        QVERIFY(makeProgram(program));
        XdgLoginItems items(program, QString());
        QVERIFY(XdgLoginItems::ExecValue(program).isEmpty());
        QVERIFY(!items.Add(displayName));
        QVERIFY(!QFileInfo::exists(entryPath()));
    }

    // Each row replaces the from bytes of a freshly added entry with the to bytes, then checks
    // Contains.
    void containsOnlyAnEnabledEntryOfOurs_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<bool>("contained");
        const QByteArray enabled = "X-GNOME-Autostart-enabled=true\n";
        QTest::newRow("ours") << enabled << enabled << true;
        QTest::newRow("deleted by Hidden") << enabled << enabled + "Hidden=true\n" << false;
        QTest::newRow("switched off")
            << enabled << QByteArray("X-GNOME-Autostart-enabled=false\n") << false;
        // Hidden inside a different group must be ignored.
        QTest::newRow("keys of another group do not count")
            << enabled << enabled + "[Desktop Action x]\nHidden=true\n"
            << true;
        // Drops the enabled line and adds Hidden written with spaces; the entry must then not
        // count.
        QTest::newRow("spaces around the equals sign")
            << enabled << QByteArray("Hidden = true\n") << false;
    }

    void containsOnlyAnEnabledEntryOfOurs()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(bool, contained);
        const QString program = programIn(QStringLiteral("bin"));
        QVERIFY(makeProgram(program));
        XdgLoginItems items(program, QString());
        QVERIFY(items.Add(displayName));
        const QByteArray entry = readFile(entryPath());
        QVERIFY(entry.contains(from));
        writeFile(entryPath(), QByteArray(entry).replace(from, to));
        QCOMPARE(items.Contains(displayName), contained);
    }

    // The other program's Add fills the same shared entry path, so Contains must compare the
    // program as well. Adding under another name then replaces it, and only that name is
    // contained.
    void containsNeedsOurProgramAndName()
    {
        const QString program = programIn(QStringLiteral("bin"));
        const QString other = programIn(QStringLiteral("other"));
        QVERIFY(makeProgram(program));
        QVERIFY(makeProgram(other));
        XdgLoginItems items(program, QString());
        QVERIFY(XdgLoginItems(other, QString()).Add(displayName));
        QVERIFY(!items.Contains(displayName));
        QVERIFY(items.Add(QStringLiteral("Another Name")));
        QVERIFY(!items.Contains(displayName));
        QVERIFY(items.Contains(QStringLiteral("Another Name")));
    }
};

TALLYRA_TEST_MAIN(TestXdgLoginItems)
#include "tst_XdgLoginItems.moc"
