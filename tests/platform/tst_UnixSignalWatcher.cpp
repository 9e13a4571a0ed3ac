/*
 * Tests a watcher that turns SIGTERM, SIGINT and SIGHUP into a QuitRequested Qt signal carrying
 * the signal number. Each test builds a UnixSignalWatcher and delivers signals in one of three
 * ways: by raise, by an external kill, or from another thread. QSignalSpy then checks what was
 * emitted. Other tests check that the handlers installed before a watcher come back when it is
 * destroyed, that a second watcher stays inactive while one exists, and that a receiver may delete
 * the watcher during emission. Signal handlers are process-wide state shared by all tests, so
 * previousHandlersComeBack sets them back to SIG_DFL when it finishes.
 */
#include "TestMain.h"

#include "platform/UnixSignalWatcher.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

#include <csignal>
#include <unistd.h>

namespace {

// Does nothing; it only gives a handler address that differs from both SIG_DFL and SIG_IGN.
void otherHandler(int) {}

using Handler = void (*)(int);

// Passing nullptr as the new action makes sigaction only report the installed one, without
// changing it.
Handler currentHandler(int signalNumber)
{
    struct sigaction action = {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

// Zeroed flags and an empty mask, so the handler is installed without SA_SIGINFO or SA_RESTART.
void setHandler(int signalNumber, Handler handler)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

// Needed so the function-pointer type can be a QTest data column in previousHandlersComeBack_data.
Q_DECLARE_METATYPE(Handler)

class TestUnixSignalWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalArrivesOnTheMainThread_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("source");
        QTest::newRow("SIGTERM raised") << SIGTERM << QStringLiteral("raise");
        QTest::newRow("SIGINT raised") << SIGINT << QStringLiteral("raise");
        QTest::newRow("SIGHUP raised") << SIGHUP << QStringLiteral("raise");
        QTest::newRow("SIGTERM from another process") << SIGTERM << QStringLiteral("kill");
        QTest::newRow("SIGINT from another process") << SIGINT << QStringLiteral("kill");
        // The handler then runs on that thread; the Qt signal must not.
        QTest::newRow("SIGTERM raised on another thread") << SIGTERM << QStringLiteral("thread");
    }

    // The lambda records the thread it ran on; it is connected before the spy, so it sees the same
    // emission.
    void signalArrivesOnTheMainThread()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, source);
        UnixSignalWatcher watcher;
        QVERIFY(watcher.IsActive());
        QThread *deliveredOn = nullptr;
        connect(&watcher, &UnixSignalWatcher::QuitRequested, this,
                [&deliveredOn] { deliveredOn = QThread::currentThread(); });
        QSignalSpy quit(&watcher, &UnixSignalWatcher::QuitRequested);

        if (source == QLatin1String("raise")) {
            QCOMPARE(::raise(signalNumber), 0);
        } else if (source == QLatin1String("kill")) {
            // The shell's own kill, so that no extra package is needed.
            const QString command =
                QStringLiteral("kill -%1 %2")
                    .arg(QString::number(signalNumber), QString::number(::getpid()));
            // QProcess::execute returns the exit status of sh, so 0 means kill accepted this
            // process's PID.
            const int status =
                QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), command});
            QCOMPARE(status, 0);
        } else {
            std::unique_ptr<QThread> thread(
                QThread::create([signalNumber] { ::raise(signalNumber); }));
            thread->start();
            QVERIFY(thread->wait(5000));
        }

        // Spins the event loop for up to 5000 ms until the first emission arrives.
        QVERIFY(quit.wait(5000));
        QCOMPARE(quit.count(), 1);
        // The signal's single argument is the signal number that was caught.
        QCOMPARE(quit.at(0).at(0).toInt(), signalNumber);
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    void everySignalIsReportedInOrder()
    {
        UnixSignalWatcher watcher;
        QSignalSpy quit(&watcher, &UnixSignalWatcher::QuitRequested);
        ::raise(SIGINT);
        ::raise(SIGTERM);
        ::raise(SIGHUP);
        // All three raises finish before the event loop runs, so the order checked below is the
        // order of arrival.
        QTRY_COMPARE(quit.count(), 3);
        QCOMPARE(quit.at(0).at(0).toInt(), SIGINT);
        QCOMPARE(quit.at(1).at(0).toInt(), SIGTERM);
        QCOMPARE(quit.at(2).at(0).toInt(), SIGHUP);
    }

    void previousHandlersComeBack_data()
    {
        QTest::addColumn<Handler>("previous");
        QTest::newRow("default") << Handler(SIG_DFL);
        QTest::newRow("ignored") << Handler(SIG_IGN);
        QTest::newRow("own handler") << Handler(otherHandler);
    }

    // For each row, puts the same handler on all watched signals, checks that a watcher replaces
    // them, then checks that its destruction restores exactly that handler.
    void previousHandlersComeBack()
    {
        QFETCH(Handler, previous);
        const QList<int> watched = UnixSignalWatcher::WatchedSignals();
        // Fixes both the set of watched signals and its order.
        QCOMPARE(watched, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
        for (const int signalNumber : watched)
            setHandler(signalNumber, previous);
        {
            UnixSignalWatcher watcher;
            for (const int signalNumber : watched)
                QVERIFY(currentHandler(signalNumber) != previous);
        }
        for (const int signalNumber : watched) {
            QVERIFY(currentHandler(signalNumber) == previous);
            setHandler(signalNumber, SIG_DFL);
        }
    }

    // A second watcher is inactive while the first lives; once the first is destroyed, a new one
    // may take over.
    void oneWatcherAtATime()
    {
        auto first = std::make_unique<UnixSignalWatcher>();
        QVERIFY(first->IsActive());
        {
            UnixSignalWatcher second;
            QVERIFY(!second.IsActive());
        }
        // The inactive one restored nothing: the first still gets signals.
        QSignalSpy quit(first.get(), &UnixSignalWatcher::QuitRequested);
        ::raise(SIGTERM);
        QVERIFY(quit.wait(5000));

        first.reset();
        UnixSignalWatcher third;
        QVERIFY(third.IsActive());
    }

    // Both signals are raised before the event loop runs. The receiver deletes the watcher on the
    // first emission, so handled staying 1 shows the second one never reaches it, and SIG_DFL
    // shows that deletion restored the handler from before.
    void receiverMayDeleteTheWatcher()
    {
        auto *watcher = new UnixSignalWatcher(this);
        int handled = 0;
        connect(watcher, &UnixSignalWatcher::QuitRequested, this, [watcher, &handled] {
            ++handled;
            delete watcher;
        });
        QSignalSpy destroyed(watcher, &QObject::destroyed);
        ::raise(SIGTERM);
        ::raise(SIGINT);
        QVERIFY(destroyed.wait(5000));
        QCOMPARE(handled, 1);
        QVERIFY(currentHandler(SIGTERM) == SIG_DFL);
    }
};

TALLYRA_TEST_MAIN(TestUnixSignalWatcher)
#include "tst_UnixSignalWatcher.moc"
