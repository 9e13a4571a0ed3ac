/*
 * Tests the details pane under the verdict line. It covers how the ShowDetails key is written only
 * when the user chooses and read back at the next start, and how the window grows by the pane. It
 * checks that the star totals, balance bar and notes follow every refresh path, and that clicks or
 * keys on the notes open the DecisionEdit command. Further tests cover notes cut to fit their
 * lines, the bar's widths and pixel colours, and the totals in several languages. The helpers read
 * the prefs file raw, find the menu action by object name, write Notes straight into the database,
 * and read accessible names.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "EditingMainWindow.h"
#include "StartedMainWindow.h"

#include "app/MenuBar1.h"
#include "app/Translations.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/main/BalanceBar.h"
#include "ui/main/DetailsPane.h"
#include "ui/main/MainWindow.h"
#include "ui/main/NotesView.h"
#include "ui/main/ReasonListView.h"
#include "ui/style/Colours.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTranslator>

// View > Show Details: the pane under the verdict line with the star totals,
// the balance bar and the notes, its preference and the room it takes.
class TestDetailsPane : public QObject
{
    Q_OBJECT

private:
    // Returns the raw bytes, or an empty array if the file cannot be opened, so tests can count
    // lines and compare exact appended text.
    static QByteArray prefsFile()
    {
        QFile file(SupPrefs::PrefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks the action up by its object name under the menu bar. It finds it only after MenuBar1
    // is installed, which is why tests install one first.
    static QAction *detailsItem(MainWindow &window)
    {
        return window.menuBar()->findChild<QAction *>(QStringLiteral("miShowDetails"));
    }

    // Writes and commits through Globals::DB, bypassing the window, so the window sees the change
    // only when it reloads the decision.
    static void setNotes(qint64 id, const QString &notes)
    {
        QVERIFY(Globals::DB->Execute(QStringLiteral("UPDATE Decisions SET Notes = ? WHERE ID = ?"),
                                     {notes, id}));
        QVERIFY(Globals::DB->Commit());
    }

    // Returns an empty name when the widget has no accessible interface.
    static QString accessibleName(QWidget *widget)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

    // Holds the translators that a test installed, so cleanup can remove them and later tests run
    // untranslated.
    QList<QTranslator *> mTranslators;

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup()
    {
        DecisionFixture::CloseDatabase();
        // Each translator is removed from the application before it is deleted, and the list is
        // then cleared for the next test.
        for (QTranslator *translator : std::as_const(mTranslators)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        mTranslators.clear();
    }

    // A first run keeps its twelve keys and no pane; the thirteenth key
    // appears with the user's first choice and is what the next start reads.
    void keyWrittenOnlyOnChangeAndReadBack()
    {
        SupPrefs::PutFirstRunDefaults();
        {
            StartedMainWindow started;
            MainWindow &window = started.window;
            window.InstallMenuBar(new MenuBar1(&window));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(window.Details->isHidden());
            QVERIFY(detailsItem(window)->isCheckable());
            QVERIFY(!detailsItem(window)->isChecked());
            // 451 by 484 is the content size with the pane hidden, and the sizes checked below are
            // built on it.
            QCOMPARE(window.ContentSize(), QSize(451, 484));
            window.SaveSettings();
            const QByteArray before = prefsFile();
            // Each stored key is one line, so twelve newlines means twelve keys.
            QCOMPARE(before.count('\n'), 12);
            QVERIFY(!before.contains("ShowDetails"));

            detailsItem(window)->trigger();
            QVERIFY(window.Details->isVisible());
            QVERIFY(detailsItem(window)->isChecked());
            // The new key is appended as one line at the end, and the twelve earlier lines stay
            // byte for byte the same.
            QCOMPARE(prefsFile(), before + "ShowDetails=True\n");
            // The window grew by the pane; the lists kept their height.
            const int room = window.Details->PreferredHeight() + MainWindow::DetailsMargin;
            // QTRY_COMPARE waits because the resize may only take effect after events are
            // processed.
            QTRY_COMPARE(window.ContentSize(), QSize(451, 484 + room));
            // The minimum height equals the height, so the window cannot be shrunk over the pane.
            QCOMPARE(window.minimumHeight(), window.height());
            QCOMPARE(window.ProList->height(), 348);
            QVERIFY(window.Details->geometry().top() > window.lblResult->geometry().bottom());
            QVERIFY(window.centralWidget()->rect().contains(window.Details->geometry()));
            // The stored height is the window's without the pane.
            window.SaveSettings();
            QCOMPARE(SupPrefs::GetIntPref(IntPref::H), 484);
        }
        {
            // A new window reads ShowDetails=True and starts with the pane and the grown size even
            // before it is shown.
            StartedMainWindow started;
            MainWindow &window = started.window;
            window.InstallMenuBar(new MenuBar1(&window));
            QVERIFY(!window.Details->isHidden());
            QVERIFY(detailsItem(window)->isChecked());
            const int room = window.Details->PreferredHeight() + MainWindow::DetailsMargin;
            QCOMPARE(window.ContentSize(), QSize(451, 484 + room));

            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            detailsItem(window)->trigger();
            QVERIFY(window.Details->isHidden());
            QCOMPARE(window.ContentSize(), QSize(451, 484));
            // Hiding the pane rewrites the key as False at the end of the file; it does not remove
            // the key.
            QVERIFY(prefsFile().endsWith("ShowDetails=False\n"));
        }
    }

    // What the pane shows follows every path that refreshes the verdict:
    // the selection, a reason deleted, undo, the decision edited elsewhere
    // and refilled (as an import or a restore does).
    void followsEveryChange()
    {
        SupPrefs::PutBoolPref(BoolPref::ShowDetails, true);
        // Turned off so that the ReasonDelete below goes through directly.
        SupPrefs::PutBoolPref(BoolPref::ConfirmDeletes, false);
        // Move's pros add up to 8 + 9 = 17 and its cons to 5, which gives the totals and the bar's
        // maximum of 22 checked below.
        DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sea", "8"}, {"Sun", "9"}},
                                     {{"Rent", "5"}});
        const qint64 cat =
            DecisionFixture::AddDecision(QStringLiteral("Adopt a cat"), {{"Company", "1"}}, {});
        setNotes(cat, QStringLiteral("Ask the landlord first."));
        EditingMainWindow app;
        MainWindow &window = app.window;
        DetailsPane *pane = window.Details;
        app.SelectDecision(0);
        QCOMPARE(pane->lblProTotal->text(), QStringLiteral("Pros: 17 stars"));
        QCOMPARE(pane->lblConTotal->text(), QStringLiteral("Cons: 5 stars"));
        QCOMPARE(pane->Balance->Pros(), qint64(17));
        QCOMPARE(pane->Balance->Cons(), qint64(5));
        QCOMPARE(accessibleName(pane->Balance), QStringLiteral("Balance: pros 17, cons 5"));
        QAccessibleValueInterface *value =
            QAccessible::queryAccessibleInterface(pane->Balance)->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toLongLong(), 17);
        QCOMPARE(value->maximumValue().toLongLong(), 22);
        QCOMPARE(accessibleName(pane), QStringLiteral("Details"));
        // No notes: a quiet sentence, not an empty box.
        QCOMPARE(pane->Notes->text(), QStringLiteral("No notes yet. Click here to write some."));
        // Empty notes use the placeholder colour role. Real notes switch to WindowText, as checked
        // after the next selection.
        QCOMPARE(pane->Notes->foregroundRole(), QPalette::PlaceholderText);

        app.SelectDecision(1);
        QCOMPARE(pane->lblProTotal->text(), QStringLiteral("Pros: 1 star"));
        QCOMPARE(pane->lblConTotal->text(), QStringLiteral("Cons: 0 stars"));
        QCOMPARE(pane->Notes->text(), QStringLiteral("Ask the landlord first."));
        QCOMPARE(pane->Notes->foregroundRole(), QPalette::WindowText);
        QCOMPARE(accessibleName(pane->Notes), QStringLiteral("Ask the landlord first."));

        app.SelectDecision(0);
        app.SelectRows(true, {0});
        window.ReasonDelete(true);
        // Deleting the first pro row leaves 8 stars, and undo brings the total back to 17.
        QCOMPARE(pane->lblProTotal->text(), QStringLiteral("Pros: 8 stars"));
        QCOMPARE(pane->Balance->Pros(), qint64(8));
        app.history.Undo();
        QCOMPARE(pane->lblProTotal->text(), QStringLiteral("Pros: 17 stars"));

        // Written by another connection's work and refilled, as an import is.
        setNotes(window.SelectedDecisionId(), QStringLiteral("Rents rose."));
        // Refilling at the current index keeps the same decision but reloads it, which picks up
        // the notes written behind the window's back.
        window.PopulateDecisions(window.pmDecisions->currentIndex());
        QCOMPARE(pane->Notes->text(), QStringLiteral("Rents rose."));

        // Without a decision, nothing of the last one stays.
        window.pmDecisions->setCurrentIndex(-1);
        // After the selection is cleared, HandleMenuStatus is called before the pane is checked
        // for emptiness.
        window.HandleMenuStatus();
        QCOMPARE(pane->lblProTotal->text(), QString());
        QCOMPARE(pane->Notes->text(), QString());
        QCOMPARE(pane->Balance->Pros() + pane->Balance->Cons(), qint64(0));
    }

    void notesOpenTheEditor_data()
    {
        QTest::addColumn<int>("key"); // 0: a click
        QTest::newRow("click") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void notesOpenTheEditor()
    {
        QFETCH(int, key);
        SupPrefs::PutBoolPref(BoolPref::ShowDetails, true);
        DecisionFixture::AddDecision(QStringLiteral("Move"));
        StartedMainWindow started;
        MainWindow &window = started.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        NotesView *notes = window.Details->Notes;
        // A zero key means a left click at the centre; any other key is typed after giving the
        // view focus.
        if (key == 0) {
            QTest::mouseClick(notes, Qt::LeftButton, {}, notes->rect().center());
        } else {
            notes->setFocus();
            QTest::keyClick(notes, Qt::Key(key));
        }
        // Exactly one DecisionEdit command has been recorded.
        QCOMPARE(started.commands.calls, QStringList{QStringLiteral("DecisionEdit")});
        // Other keys and buttons do not.
        QTest::keyClick(notes, Qt::Key_A);
        QTest::mouseClick(notes, Qt::RightButton, {}, notes->rect().center());
        // The A key and the right click added no further command.
        QCOMPARE(started.commands.calls.size(), 1);
    }

    // Notes longer than the pane end in "…" within its lines; the rest is
    // the editor's, and a screen reader reads them whole.
    void notesFitTheirLines_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("shortened");

        QTest::newRow("one line") << "Call the agent."
                                  << "Call the agent." << false;
        QTest::newRow("three lines") << "a\nb\nc"
                                     << "a\nb\nc" << false;
        // Four lines are cut to three, and the ellipsis replaces the fourth.
        QTest::newRow("four lines") << "a\nb\nc\nd"
                                    << "a\nb\nc…" << true;
        // CRLF line ends and trailing blank or space-only lines are dropped, so nothing is
        // shortened.
        QTest::newRow("blank lines after three") << "a\r\nb\r\nc\r\n\r\n  \r\n"
                                                 << "a\nb\nc" << false;
        QTest::newRow("blanks only") << " \n\t"
                                     << "No notes yet. Click here to write some." << false;
        const QString words = QStringLiteral("word ").repeated(200);
        // An empty expected text skips the exact comparison; these rows check only that the text
        // is shortened and that it fits.
        QTest::newRow("one long paragraph") << words << QString() << true;
        QTest::newRow("one long word") << QStringLiteral("x").repeated(2000) << QString() << true;
        // Only the start of long notes is laid out; what lies beyond counts.
        QTest::newRow("text far beyond blanks") << "a\nb\nc" + QString(5000, QLatin1Char(' ')) + "d"
                                                << "a\nb\nc…" << true;
        QTest::newRow("blanks far beyond")
            << "a\nb\nc" + QString(5000, QLatin1Char(' ')) << "a\nb\nc" << false;
    }
    void notesFitTheirLines()
    {
        QFETCH(QString, notes);
        QFETCH(QString, shown);
        QFETCH(bool, shortened);
        SupPrefs::PutBoolPref(BoolPref::ShowDetails, true);
        setNotes(DecisionFixture::AddDecision(QStringLiteral("Move")), notes);
        StartedMainWindow started;
        NotesView *view = started.window.Details->Notes;
        if (!shown.isEmpty())
            QCOMPARE(view->text(), shown);
        QCOMPARE(view->Shortened(), shortened);
        // 0x2026 is the ellipsis, so a text that ends in it must match Shortened exactly, in both
        // directions.
        QCOMPARE(view->text().endsWith(QChar(0x2026)), shortened);
        // Whatever is shown fits the view's lines.
        const QRect room = view->contentsRect().adjusted(2, 2, -2, -2);
        const QRect need = view->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                            Qt::TextWordWrap, view->text());
        QVERIFY2(need.height() <= room.height() && need.width() <= room.width(),
                 qPrintable(view->text()));
        // Non-blank notes are read aloud whole, even when the view shows them shortened.
        if (!notes.trimmed().isEmpty())
            QCOMPARE(accessibleName(view), notes);
    }

    // The bar's parts are as wide as their share of the stars, in the
    // verdict's colours; with no stars it stays empty.
    void barShowsHonestProportions_data()
    {
        QTest::addColumn<qint64>("pros");
        QTest::addColumn<qint64>("cons");
        QTest::addColumn<int>("proWidth");

        // ProWidth is the pros' share of 300 pixels: 24/36 gives 200, 7/14 gives 150, and 1/3
        // gives 100.
        QTest::newRow("24 to 12") << qint64(24) << qint64(12) << 200;
        QTest::newRow("even") << qint64(7) << qint64(7) << 150;
        QTest::newRow("one to two rounds") << qint64(1) << qint64(2) << 100;
        QTest::newRow("pros only") << qint64(3) << qint64(0) << 300;
        QTest::newRow("cons only") << qint64(0) << qint64(9) << 0;
        QTest::newRow("no stars") << qint64(0) << qint64(0) << 0;
        // 3e9 out of 4e9 stars gives 225. These totals are beyond the int range, which is why the
        // columns are qint64.
        QTest::newRow("huge totals") << qint64(3'000'000'000) << qint64(1'000'000'000) << 225;
    }
    void barShowsHonestProportions()
    {
        QFETCH(qint64, pros);
        QFETCH(qint64, cons);
        QFETCH(int, proWidth);
        QCOMPARE(BalanceBar::ProWidth(pros, cons, 300), proWidth);

        BalanceBar bar;
        // The outline takes one pixel on each side, so the inside runs from x = 1 to x = 300.
        bar.resize(302, BalanceBar::BarHeight); // 300 inside its outline
        bar.SetTotals(pros, cons);
        const QImage image = bar.grab().toImage();
        const int y = BalanceBar::BarHeight / 2;
        const QColor pro = Colours::For(Colours::Role::Pro, bar.palette());
        const QColor con = Colours::For(Colours::Role::Con, bar.palette());
        const QColor empty = bar.palette().color(QPalette::Base);
        if (pros + cons == 0) {
            // With no stars, both ends of the inside show the palette's Base colour.
            QCOMPARE(image.pixelColor(1, y), empty);
            QCOMPARE(image.pixelColor(300, y), empty);
            return;
        }
        // Because of the outline offset, x = proWidth is the last pro pixel and x = proWidth + 1
        // the first con pixel; for 24 to 12 these are 200 and 201.
        if (proWidth > 0)
            QCOMPARE(image.pixelColor(proWidth, y), pro);
        if (proWidth < 300)
            QCOMPARE(image.pixelColor(proWidth + 1, y), con);
    }

    void totalsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("pro");
        QTest::addColumn<qint64>("stars");
        QTest::addColumn<QString>("expected");

        // French puts a no-break space before the colon.
        const QString nbsp(QChar(0x00a0));
        QTest::newRow("en 0") << "en" << true << qint64(0) << "Pros: 0 stars";
        QTest::newRow("en 1") << "en" << false << qint64(1) << "Cons: 1 star";
        QTest::newRow("en 24") << "en" << true << qint64(24) << "Pros: 24 stars";
        QTest::newRow("de 1") << "de" << true << qint64(1) << "Pro: 1 Stern";
        QTest::newRow("de 2") << "de" << false << qint64(2) << "Contra: 2 Sterne";
        // French uses the singular for 0 ("0 étoile"), while English says "0 stars".
        QTest::newRow("fr 0") << "fr" << true << qint64(0) << "Pour" + nbsp + ": 0 étoile";
        QTest::newRow("fr 1") << "fr" << false << qint64(1) << "Contre" + nbsp + ": 1 étoile";
        QTest::newRow("fr 12") << "fr" << false << qint64(12) << "Contre" + nbsp + ": 12 étoiles";
    }
    void totalsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, pro);
        QFETCH(qint64, stars);
        QFETCH(QString, expected);
        // The translators that Install returns are kept so that cleanup can remove and delete
        // them.
        mTranslators = Translations::Install(*qApp, QLocale(language));
        QCOMPARE(DetailsPane::TotalText(pro, stars), expected);
    }
};

TALLYRA_TEST_MAIN(TestDetailsPane)
#include "tst_DetailsPane.moc"
