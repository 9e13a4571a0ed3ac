/*
 * Tests that DesktopUrlOpener passes valid URLs to QDesktopServices unchanged and refuses invalid
 * ones. UrlReceiver is registered as the handler for file, mailto and https, so no URL reaches the
 * real desktop. init clears what was received and registers the handlers before each test, and
 * cleanup unsets them after it.
 */
#include "TestMain.h"

#include "platform/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QTest>

// Stands in for the desktop's handlers: QDesktopServices hands URLs of a
// scheme with a registered handler to it instead of to xdg-open.
class UrlReceiver : public QObject
{
    Q_OBJECT

public:
    // Holds every URL handed over, in order, so a test can check there was exactly one call.
    QList<QUrl> received;

public Q_SLOTS:
    // This must be a slot, because setUrlHandler is given the method by its name "Open" and
    // invokes it by that name.
    void Open(const QUrl &url) { received.append(url); }
};

class TestDesktopUrlOpener : public QObject
{
    Q_OBJECT

private:
    UrlReceiver mReceiver;
    const QStringList mSchemes{QStringLiteral("file"), QStringLiteral("mailto"),
                               QStringLiteral("https")};

private Q_SLOTS:
    void init()
    {
        mReceiver.received.clear();
        for (const QString &scheme : mSchemes)
            QDesktopServices::setUrlHandler(scheme, &mReceiver, "Open");
    }

    void cleanup()
    {
        for (const QString &scheme : mSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    void urlGoesToTheDesktopUnchanged_data()
    {
        QTest::addColumn<QUrl>("url");
        // The spaces in the path make the file URL carry percent-encoding, which must come through
        // unchanged.
        QTest::newRow("manual") << QUrl::fromLocalFile(
            QStringLiteral("/opt/my apps/share/quorvane-tallyra/help.pdf"));
        QTest::newRow("e-mail") << QUrl(QStringLiteral("mailto:support@example.com"));
        QTest::newRow("web site") << QUrl(QStringLiteral("https://www.example.com/"));
    }

    void urlGoesToTheDesktopUnchanged()
    {
        QFETCH(QUrl, url);
        DesktopUrlOpener opener;
        QVERIFY(opener.OpenUrl(url));
        // Comparing whole lists checks both that the URL is unchanged and that it was delivered
        // exactly once.
        QCOMPARE(mReceiver.received, QList<QUrl>{url});
    }

    void invalidUrlIsRefused_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("empty") << QUrl();
        // The non-numeric port leaves this QUrl invalid.
        QTest::newRow("malformed") << QUrl(QStringLiteral("https://exa mple.com:port/"));
    }

    void invalidUrlIsRefused()
    {
        QFETCH(QUrl, url);
        DesktopUrlOpener opener;
        QVERIFY(!opener.OpenUrl(url));
        // A refused URL must never reach a handler.
        QVERIFY(mReceiver.received.isEmpty());
    }
};

TALLYRA_TEST_MAIN(TestDesktopUrlOpener)
#include "tst_DesktopUrlOpener.moc"
