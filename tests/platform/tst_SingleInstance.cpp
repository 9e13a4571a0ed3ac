#include "SavedVariables.h"
#include "TestMain.h"

#include "platform/FileDescriptor.h"
#include "platform/SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Role = SingleInstance::Role;

namespace {

const QString instanceName = QStringLiteral("com.quorvane.Tallyra");

// A launch in its own process (see SingleInstanceHelper.cpp). The QProcess
// destructor kills it, also when it is stopped.
class Launch
{
public:
    explicit Launch(const QString &folder, int timeoutMs = 3000, const QByteArray &token = {},
                    const QString &name = instanceName)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (token.isEmpty())
            environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
        else
            environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(token));
        mProcess.setProcessEnvironment(environment);
        mProcess.start(QStringLiteral(SINGLE_INSTANCE_HELPER),
                       {folder, name, QString::number(timeoutMs)});
    }

    QProcess &Process() { return mProcess; }

    // Waits for the next line of output, running the event loop meanwhile.
    QByteArray NextLine(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!mProcess.canReadLine() && mProcess.state() != QProcess::NotRunning &&
               timer.elapsed() < timeoutMs)
            QTest::qWait(5);
        return mProcess.readLine().trimmed();
    }

    bool WaitForExit(int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (mProcess.state() != QProcess::NotRunning && timer.elapsed() < timeoutMs)
            QTest::qWait(5);
        return mProcess.state() == QProcess::NotRunning;
    }

private:
    QProcess mProcess;
};

// A client of the running instance's socket that does what the test says,
// not what a launch would. Non-blocking, so that the event loop of this
// process, where the running instance answers, keeps turning meanwhile.
class RawClient
{
public:
    explicit RawClient(const QString &path)
        : mFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        if (size_t(encoded.size()) >= sizeof address.sun_path) {
            mFd.Reset();
            return;
        }
        qstrcpy(address.sun_path, encoded.constData());
        if (::connect(mFd.Get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            mFd.Reset();
    }

    bool IsConnected() const { return mFd.IsValid(); }

    // All of data, or false.
    bool Send(const QByteArray &data)
    {
        return data.isEmpty() || ::send(mFd.Get(), data.constData(), size_t(data.size()),
                                        MSG_NOSIGNAL) == ssize_t(data.size());
    }

    // Takes what has come; true once the other side has hung up.
    bool HungUp()
    {
        char buffer[256];
        for (;;) {
            const ssize_t count = ::recv(mFd.Get(), buffer, sizeof buffer, 0);
            if (count > 0) {
                mReceived.append(buffer, count);
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            // Nothing more yet; or the end, which is a reset when the other
            // side hung up on data it had not read.
            return count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

    QByteArray Received() const { return mReceived; }

    void Close() { mFd.Reset(); }

private:
    FileDescriptor mFd;
    QByteArray mReceived;
};

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

void setAge(const QString &path, qint64 seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                             QFileDevice::FileModificationTime));
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> mFolder;

    QString folder() const { return mFolder->path(); }

private Q_SLOTS:
    void init()
    {
        // Private like a runtime folder: QTemporaryDir makes it 0700.
        mFolder = std::make_unique<QTemporaryDir>(TestMain::Environment().RuntimeDir() +
                                                  QStringLiteral("/si-XXXXXX"));
        QVERIFY(mFolder->isValid());
    }

    void laterLaunchHandsOverAndIsToldToExit()
    {
        SingleInstance running(folder(), instanceName);
        QCOMPARE(running.Start(), Role::Primary);
        QByteArray tokenSeen = "none";
        QSignalSpy reopened(&running, &SingleInstance::ReopenRequested);
        connect(&running, &SingleInstance::ReopenRequested, this,
                [&tokenSeen] { tokenSeen = qgetenv("XDG_ACTIVATION_TOKEN"); });

        Launch launch(folder(), 3000, "launcher-token_42");
        QCOMPARE(launch.NextLine(), QByteArray("RequestSent"));
        QVERIFY(launch.WaitForExit());
        QCOMPARE(launch.Process().exitCode(), 0);
        QTRY_COMPARE(reopened.count(), 1);
        // The token of the later launch is offered for the activation that
        // follows the request, and withdrawn afterwards.
        QCOMPARE(tokenSeen, QByteArray("launcher-token_42"));
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));

        Launch second(folder());
        QCOMPARE(second.NextLine(), QByteArray("RequestSent"));
        QTRY_COMPARE(reopened.count(), 2);
        QCOMPARE(tokenSeen, QByteArray());
    }

    void thisProcessHandsOverToARunningOne()
    {
        Launch running(folder());
        QCOMPARE(running.NextLine(), QByteArray("Primary"));
        qputenv("XDG_ACTIVATION_TOKEN", "from-this-launch");
        SingleInstance later(folder(), instanceName);
        const Role role = later.Start(3000);
        qunsetenv("XDG_ACTIVATION_TOKEN");
        QCOMPARE(role, Role::RequestSent);
        QCOMPARE(running.NextLine(), QByteArray("reopen from-this-launch"));
    }

    void simultaneousLaunchesMakeOnePrimary()
    {
        Launch first(folder());
        Launch second(folder());
        const QList<QByteArray> roles{first.NextLine(), second.NextLine()};
        QCOMPARE(roles.count("Primary"), 1);
        QCOMPARE(roles.count("RequestSent"), 1);
        Launch &primary = roles.at(0) == "Primary" ? first : second;
        QCOMPARE(primary.NextLine(), QByteArray("reopen -"));
    }

    void lockOfAKilledInstanceIsTakenOver()
    {
        Launch crashed(folder());
        QCOMPARE(crashed.NextLine(), QByteArray("Primary"));
        SingleInstance probe(folder(), instanceName);
        ::kill(pid_t(crashed.Process().processId()), SIGKILL);
        QVERIFY(crashed.WaitForExit());
        // Both files outlive the killed process.
        QVERIFY(QFileInfo::exists(probe.LockPath()));
        QVERIFY(QFileInfo::exists(probe.SocketPath()));

        SingleInstance restarted(folder(), instanceName);
        // A long timeout, so that waiting it out cannot pass for load.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(restarted.Start(60000), Role::Primary);
        QCOMPARE_LT(timer.elapsed(), 30000);

        // The stale socket was replaced: a later launch reaches this process.
        QSignalSpy reopened(&restarted, &SingleInstance::ReopenRequested);
        Launch later(folder());
        QCOMPARE(later.NextLine(), QByteArray("RequestSent"));
        QTRY_COMPARE(reopened.count(), 1);
    }

    void longRunningInstanceKeepsItsLock()
    {
        Launch running(folder());
        QCOMPARE(running.NextLine(), QByteArray("Primary"));
        // An instance runs for days; its lock never goes stale with age.
        setAge(SingleInstance(folder(), instanceName).LockPath(), 3 * 24 * 3600);
        Launch later(folder());
        QCOMPARE(later.NextLine(), QByteArray("RequestSent"));
        QCOMPARE(running.NextLine(), QByteArray("reopen -"));
    }

    void unresponsiveInstanceMeansNoAnswerInTime()
    {
        Launch stopped(folder());
        QCOMPARE(stopped.NextLine(), QByteArray("Primary"));
        ::kill(pid_t(stopped.Process().processId()), SIGSTOP);

        SingleInstance later(folder(), instanceName);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(later.Start(500), Role::NoAnswer);
        // Gives up: far sooner than never, whatever the machine's load.
        QCOMPARE_LT(timer.elapsed(), 30000);
        ::kill(pid_t(stopped.Process().processId()), SIGCONT);
    }

    void lockThatNamesNobody_data()
    {
        QTest::addColumn<qint64>("ageSeconds");
        QTest::addColumn<bool>("held");
        QTest::addColumn<Role>("expected");
        // Left by a crash between creating and writing the lock file.
        QTest::newRow("old and unheld: stale") << qint64(60) << false << Role::Primary;
        // Its owner is alive, or it is still being written: never taken over.
        QTest::newRow("old but held") << qint64(60) << true << Role::NoAnswer;
        QTest::newRow("just made") << qint64(0) << false << Role::NoAnswer;
    }

    void lockThatNamesNobody()
    {
        QFETCH(qint64, ageSeconds);
        QFETCH(bool, held);
        QFETCH(Role, expected);
        SingleInstance instance(folder(), instanceName);
        QFile lock(instance.LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        setAge(instance.LockPath(), ageSeconds);

        const int fd = ::open(QFile::encodeName(instance.LockPath()).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        if (held)
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        const Role role = instance.Start(300);
        ::close(fd);
        QCOMPARE(role, expected);
    }

    // The stale lock opened for removal may have been replaced at its path by
    // another launch's live lock meanwhile: that one must survive.
    void staleLockIsRemovedOnlyIfStillTheSameFile_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("removed");
        QTest::newRow("same file, unheld") << false << false << true;
        QTest::newRow("same file, held") << false << true << false;
        QTest::newRow("replaced by another launch's lock") << true << false << false;
        QTest::newRow("replaced and held") << true << true << false;
    }
    void staleLockIsRemovedOnlyIfStillTheSameFile()
    {
        QFETCH(bool, replaced);
        QFETCH(bool, held);
        QFETCH(bool, removed);
        SingleInstance instance(folder(), instanceName);
        const QByteArray path = QFile::encodeName(instance.LockPath());
        const auto create = [&path] {
            return ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        };
        const int stale = create();
        QVERIFY(stale >= 0);
        int current = stale;
        if (replaced) {
            QCOMPARE(::unlink(path.constData()), 0);
            current = create();
            QVERIFY(current >= 0);
            QCOMPARE(::write(current, "new\n", 4), ssize_t(4));
        }
        // The holder is a separate open file, as another process's would be.
        const int holder = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        if (held)
            QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);

        QCOMPARE(SingleInstance::RemoveUnheldLock(stale, instance.LockPath()), removed);
        QCOMPARE(QFile::exists(instance.LockPath()), !removed);
        if (replaced) {
            QFile file(instance.LockPath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("new\n"));
        }
        ::close(holder);
        if (current != stale)
            ::close(current);
        ::close(stale);
    }

    void onlyReopenRequestsAreTaken_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("reopens");
        QTest::newRow("reopen") << QByteArray("aevt rapp\n") << 1;
        QTest::newRow("capitals") << QByteArray("AEVT RAPP\n") << 1;
        QTest::newRow("mixed, with a token") << QByteArray("Aevt rApp tok%20en\n") << 1;
        QTest::newRow("other event") << QByteArray("aevt quit\n") << 0;
        QTest::newRow("other class") << QByteArray("misc rapp\n") << 0;
        QTest::newRow("garbage") << QByteArray("GET / HTTP/1.0\n") << 0;
        QTest::newRow("empty line") << QByteArray("\n") << 0;
        // Dropped before the line ends, so a client cannot fill our memory.
        QTest::newRow("oversized") << QByteArray(4096, 'a') << 0;
        // A request is one line of at most 1024 bytes, its newline included;
        // the token in these is too long to pass on, the request is not.
        QTest::newRow("longest line")
            << QByteArray("aevt rapp " + QByteArray(1013, 'a') + '\n') << 1;
        QTest::newRow("one byte longer")
            << QByteArray("aevt rapp " + QByteArray(1014, 'a') + '\n') << 0;
    }

    void onlyReopenRequestsAreTaken()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, reopens);
        SingleInstance running(folder(), instanceName);
        QCOMPARE(running.Start(), Role::Primary);
        QSignalSpy reopened(&running, &SingleInstance::ReopenRequested);

        RawClient client(running.SocketPath());
        QVERIFY(client.IsConnected());
        QVERIFY(client.Send(request));
        // The running instance answers and hangs up either way.
        QTRY_VERIFY_WITH_TIMEOUT(client.HungUp(), 3000);
        QCOMPARE(client.Received(), reopens ? QByteArray("ok\n") : QByteArray());
        QCOMPARE(reopened.count(), reopens);
    }

    // Each stays connected or leaves as it likes; the running instance
    // drops it without a leak and serves the next launch meanwhile.
    void misbehavingClientsAreDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("hangsUp");
        QTest::addColumn<int>("reopens");
        QTest::newRow("hangs up at once") << QByteArray() << true << 0;
        QTest::newRow("half a request, then hangs up") << QByteArray("aevt rapp") << true << 0;
        QTest::newRow("binary garbage, then hangs up")
            << QByteArray("\0\xff\x80\n", 4) << true << 0;
        // The answer goes to a peer that is gone: that must not raise a
        // SIGPIPE, which would end the running instance.
        QTest::newRow("whole request, hangs up without the answer")
            << QByteArray("aevt rapp\n") << true << 1;
        // Hung up on only when the connection timeout has passed.
        QTest::newRow("connects and stays silent") << QByteArray() << false << 0;
    }

    void misbehavingClientsAreDropped()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, hangsUp);
        QFETCH(int, reopens);
        SingleInstance running(folder(), instanceName);
        QCOMPARE(running.Start(), Role::Primary);
        QSignalSpy reopened(&running, &SingleInstance::ReopenRequested);
        const int descriptors = openDescriptors();

        RawClient client(running.SocketPath());
        QVERIFY(client.IsConnected());
        QVERIFY(client.Send(sent));
        if (hangsUp)
            client.Close();
        {
            Launch later(folder());
            QCOMPARE(later.NextLine(), QByteArray("RequestSent"));
            QVERIFY(later.WaitForExit());
        }
        QTRY_COMPARE(reopened.count(), reopens + 1);
        if (!hangsUp) {
            QVERIFY(!client.HungUp());
            QTRY_VERIFY_WITH_TIMEOUT(client.HungUp(), 8000);
            QCOMPARE(client.Received(), QByteArray());
            client.Close();
        }
        // At once, well before the connection timeout.
        QTRY_COMPARE_WITH_TIMEOUT(openDescriptors(), descriptors, 2000);
    }

    // The path is stored whole in the socket address, or there is no guard
    // at all: never one at a shortened path, where the running instance and
    // later launches could disagree.
    void socketPathMustFitItsAddress_data()
    {
        QTest::addColumn<int>("beyondLongest");
        QTest::addColumn<Role>("expected");
        QTest::newRow("longest that fits") << 0 << Role::Primary;
        QTest::newRow("one byte too long") << 1 << Role::Unavailable;
        QTest::newRow("far too long") << 100 << Role::Unavailable;
    }

    void socketPathMustFitItsAddress()
    {
        QFETCH(int, beyondLongest);
        QFETCH(Role, expected);
        // The address holds the path and its terminating zero.
        const int longest = int(sizeof(sockaddr_un::sun_path)) - 1;
        const int nameLength = longest + beyondLongest - int(QFile::encodeName(folder()).size()) -
                               int(qstrlen("/.socket"));
        QVERIFY(nameLength > 0);
        const QString name(nameLength, QLatin1Char('n'));
        SingleInstance running(folder(), name);
        QCOMPARE(QFile::encodeName(running.SocketPath()).size(), longest + beyondLongest);
        QCOMPARE(running.Start(300), expected);
        if (expected != Role::Primary) {
            // No lock taken, no socket anywhere.
            QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                              QDir::NoDotAndDotDot),
                     QStringList());
            return;
        }
        QSignalSpy reopened(&running, &SingleInstance::ReopenRequested);
        Launch later(folder(), 3000, {}, name);
        QCOMPARE(later.NextLine(), QByteArray("RequestSent"));
        QTRY_COMPARE(reopened.count(), 1);
    }

    void socketIsOwnerOnly()
    {
        // Whatever the umask says.
        const mode_t umask = ::umask(0);
        SingleInstance running(folder(), instanceName);
        const Role role = running.Start();
        ::umask(umask);
        QCOMPARE(role, Role::Primary);
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(running.SocketPath()).constData(), &info), 0);
        QVERIFY(S_ISSOCK(info.st_mode));
        QCOMPARE(info.st_mode & 0777, 0600u);
    }

    void endingTheRunningInstanceFreesItsPlace()
    {
        auto running = std::make_unique<SingleInstance>(folder(), instanceName);
        QCOMPARE(running->Start(), Role::Primary);
        const QString lockPath = running->LockPath();
        const QString socketPath = running->SocketPath();
        QVERIFY(QFileInfo::exists(socketPath));
        running.reset();
        QVERIFY(!QFileInfo::exists(lockPath));
        QVERIFY(!QFileInfo::exists(socketPath));

        Launch next(folder());
        QCOMPARE(next.NextLine(), QByteArray("Primary"));
    }

    // The runtime folder when nobody else can write to it, then the
    // fallback; a relative value is no folder at all.
    void defaultFolders_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("runtimeUsed");
        QTest::newRow("private") << "folder" << 0700 << true;
        QTest::newRow("readable by others") << "folder" << 0755 << true;
        QTest::newRow("open to all") << "folder" << 0777 << false;
        QTest::newRow("group-writable") << "folder" << 0770 << false;
        QTest::newRow("sticky, like /tmp") << "folder" << 01777 << false;
        QTest::newRow("unset") << QString() << 0 << false;
        QTest::newRow("relative") << "runtime" << 0 << false;
        QTest::newRow("missing") << "missing" << 0 << false;
    }
    void defaultFolders()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        QFETCH(bool, runtimeUsed);
        const SavedVariables saved{"XDG_RUNTIME_DIR"};
        QTemporaryDir other;
        QVERIFY(other.isValid());
        QString value = runtime;
        if (runtime == "folder") {
            value = other.path();
            QCOMPARE(::chmod(QFile::encodeName(value).constData(), mode_t(mode)), 0);
        } else if (runtime == "missing") {
            value = other.filePath("missing");
        }
        SavedVariables::Set("XDG_RUNTIME_DIR",
                            value.isNull() ? QByteArray() : QFile::encodeName(value));
        const QString fallback = folder() + "/fallback";
        const QStringList folders = SingleInstance::DefaultFolders(fallback);
        const QStringList expected =
            runtimeUsed ? QStringList{value, fallback} : QStringList{fallback};
        QCOMPARE(folders, expected);
        // Only looked at: the fallback is made when a launch gets to it.
        QVERIFY(!QFileInfo::exists(fallback));
    }

    // The first folder that can hold the lock is used, and every launch
    // with the same folders meets there.
    void fallsBackToAFolderThatCanHoldTheLock_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("firstUsed");
        QTest::newRow("first private") << "private" << true;
        // Another user's folder, or one that anybody can write to.
        QTest::newRow("first open to all") << "open" << false;
        QTest::newRow("first is a link to a private folder") << "link" << false;
        // Too long for a socket's address.
        QTest::newRow("first too deep") << "deep" << false;
        QTest::newRow("first is a file") << "file" << false;
    }
    void fallsBackToAFolderThatCanHoldTheLock()
    {
        QFETCH(QString, first);
        QFETCH(bool, firstUsed);
        const QString firstFolder = folder() + "/" + first;
        QString path = firstFolder;
        if (first == "deep")
            path = folder() + "/" + QString(120, QLatin1Char('d'));
        QDir().mkdir(folder() + "/private", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (first == "open") {
            QVERIFY(QDir().mkdir(path));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0777), 0);
        } else if (first == "link") {
            QVERIFY(QFile::link(folder() + "/private", path));
        } else if (first == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Missing, made private by the launch that gets to it.
        const QString second = folder() + "/cache/Quorvane";
        const QStringList folders{path, second};

        SingleInstance running(folders, instanceName);
        QCOMPARE(running.Start(), Role::Primary);
        const QString used = firstUsed ? path : second;
        QCOMPARE(QFileInfo(running.LockPath()).absolutePath(), used);
        QVERIFY(QFileInfo::exists(running.SocketPath()));
        struct stat info = {};
        QCOMPARE(::lstat(QFile::encodeName(used).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        if (!firstUsed && first != "file" && first != "link")
            QCOMPARE(QDir(path).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                          QDir::NoDotAndDotDot),
                     QStringList());

        QSignalSpy reopened(&running, &SingleInstance::ReopenRequested);
        Launch later(folders.join(QLatin1Char(':')));
        QCOMPARE(later.NextLine(), QByteArray("RequestSent"));
        QTRY_COMPARE(reopened.count(), 1);
    }

    // Without a folder for the lock nobody may start: the caller must not run
    // unguarded.
    void noFolderForTheLock_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("none") << QStringList();
        QTest::newRow("empty") << QStringList{QString()};
        QTest::newRow("relative") << QStringList{"relative"};
        QTest::newRow("only ones open to all") << QStringList{"open", "open2"};
    }
    void noFolderForTheLock()
    {
        QFETCH(QStringList, folders);
        for (QString &name : folders) {
            if (!name.startsWith("open"))
                continue;
            name = folder() + "/" + name;
            QVERIFY(QDir().mkdir(name));
            QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0777), 0);
        }
        SingleInstance instance(folders, instanceName);
        QCOMPARE(instance.Start(100), Role::Unavailable);
        for (const QString &name : std::as_const(folders)) {
            if (QDir::isAbsolutePath(name))
                QCOMPARE(QDir(name).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                              QDir::NoDotAndDotDot),
                         QStringList());
        }
        QVERIFY(!QFileInfo::exists("relative"));
    }
};

TALLYRA_TEST_MAIN(TestSingleInstance)
#include "tst_SingleInstance.moc"
