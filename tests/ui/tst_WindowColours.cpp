/*
 * Checks that every kind of window draws readable texts on a dark desktop palette, keeps its exact
 * designed colours on a light one, and follows a palette switched while it is open. Each
 * data-driven test fills the database with addDecisionFor, applies a palette, builds the window
 * with open, and reads its texts back through texts(), which pairs each visible text with its
 * colour and background. Main-window rows are checked as drawn pixels through rowBackground, and
 * label colours are found in grabbed images through imageHas. Every test closes what it opened,
 * because cleanup fails while any window is still visible.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "OpenWindows.h"
#include "Palettes.h"
#include "RecordingCommands.h"
#include "TestServices.h"

#include "storage/SupPrefs.h"
#include "ui/Services.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/AskWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/MessageLabel.h"
#include "ui/dialogs/NotifyBoxWindow.h"
#include "ui/dialogs/NotifyWindow.h"
#include "ui/dialogs/PrefsWindow.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"
#include "ui/style/Colours.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

// The colours every window draws its texts in, on a light and on a dark
// desktop palette, and how open windows follow a change of palette.
class TestWindowColours : public QObject
{
    Q_OBJECT

private:
    // A main window as start-up brings it up: its rows' backgrounds come
    // from the palette, as in the running application.
    struct PaletteMainWindow
    {
        PaletteMainWindow()
            : window(fakes.services())
        {
            // Commands are set before the decisions are populated, so the window has its command
            // target before its rows are built.
            window.SetCommands(&commands);
            window.PopulateDecisions(0);
        }
        // Hidden on destruction so that cleanup's check of visible windows passes once the owning
        // OpenWindow is dropped.
        ~PaletteMainWindow() { window.hide(); }

        // Declared before window on purpose: members are built in order, and window's constructor
        // already needs fakes.services().
        TestServices fakes;
        RecordingCommands commands;
        MainWindow window;
    };

    // One open window of each kind, by name.
    struct OpenWindow
    {
        std::unique_ptr<PaletteMainWindow> main;
        std::unique_ptr<QWidget> dialog;
        // A main window takes precedence; otherwise the dialog, whatever its type, is returned as
        // a plain QWidget.
        QWidget *widget() const { return main ? &main->window : dialog.get(); }
    };

    // Picks the window kind from the name by prefix ("main…", "reason…") or by exact match,
    // matching the names in addWindows.
    OpenWindow open(const QString &name)
    {
        OpenWindow opened;
        if (name.startsWith(QLatin1String("main"))) {
            opened.main = std::make_unique<PaletteMainWindow>();
        } else if (name.startsWith(QLatin1String("reason"))) {
            auto reason = std::make_unique<ReasonWindow>(mServices.services().sound);
            // "reason pro" gives a pro reason and "reason con" a con one, which decides lblTitle's
            // colour in the light test.
            reason->Pro = name.endsWith(QLatin1String("pro"));
            reason->SetRating(5);
            opened.dialog = std::move(reason);
        } else if (name == QLatin1String("decision")) {
            opened.dialog = std::make_unique<DecisionWindow>();
        } else if (name == QLatin1String("about")) {
            opened.dialog = std::make_unique<AboutWindow>(mServices.urls, nullptr);
        } else if (name == QLatin1String("first launch")) {
            opened.dialog =
                std::make_unique<FirstLaunchWindow>(mServices.urls, mServices.preview, nullptr);
        } else if (name == QLatin1String("preferences")) {
            opened.dialog =
                std::make_unique<PrefsWindow>(mServices.loginItems, QStringLiteral("/nowhere"));
        } else if (name == QLatin1String("question")) {
            auto ask = std::make_unique<AskWindow>();
            ask->SetMessage(QStringLiteral("Delete the decision?"));
            opened.dialog = std::move(ask);
        } else if (name == QLatin1String("notice")) {
            auto notice = std::make_unique<NotifyWindow>();
            notice->SetMessage(QStringLiteral("You need to supply a reason."));
            opened.dialog = std::move(notice);
        } else if (name == QLatin1String("notice box")) {
            auto box = std::make_unique<NotifyBoxWindow>();
            box->SetMessage(QStringLiteral("Database error: 1"));
            opened.dialog = std::move(box);
        }
        // Shown without their modal loops: only the drawing matters here.
        opened.widget()->setWindowModality(Qt::NonModal);
        opened.widget()->show();
        return opened;
    }

    struct Text
    {
        QString name;
        QColor colour;
        QColor background;
    };

    // Every visible text of the window with its colour and its background.
    static QList<Text> texts(QWidget *window)
    {
        // Every descendant is searched, not only direct children, so texts inside nested layouts
        // are found as well.
        QList<Text> found;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            // Checked against the window rather than the screen, so widgets hidden by their own
            // state are skipped even when the window is shown.
            if (!widget->isVisibleTo(window))
                continue;
            const QPalette &palette = widget->palette();
            // A MessageLabel reports its colour through TextColor() rather than its palette, so
            // this branch is tested before the plain QLabel one.
            if (auto *message = qobject_cast<MessageLabel *>(widget)) {
                found.append(
                    {widget->objectName(), message->TextColor(), palette.color(QPalette::Window)});
            } else if (auto *label = qobject_cast<QLabel *>(widget)) {
                // Empty labels draw nothing, so they would add contrast pairs no user sees.
                if (!label->text().isEmpty())
                    found.append({widget->objectName(), palette.color(label->foregroundRole()),
                                  palette.color(label->backgroundRole())});
            } else if (qobject_cast<QCheckBox *>(widget)) {
                found.append({widget->objectName(), palette.color(QPalette::WindowText),
                              palette.color(QPalette::Window)});
            } else if (qobject_cast<QPushButton *>(widget)) {
                found.append({widget->objectName(), palette.color(QPalette::ButtonText),
                              palette.color(QPalette::Button)});
            }
        }
        return found;
    }

    // Scans every pixel until the first exact match; QColor::rgb() is always opaque, so alpha
    // differences are ignored.
    static bool imageHas(const QImage &image, const QColor &colour)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
            }
        }
        return false;
    }

    // The row background as drawn, at the row's right end above its text.
    static QColor rowBackground(ReasonListView *list, int row)
    {
        const QImage image = list->viewport()->grab().toImage();
        // Samples 6 pixels in from the right edge and 3 below the row's top; for row 1 on a
        // 200-pixel-wide viewport that is x = 194, y = RowHeight + 3.
        return image.pixelColor(image.width() - 6, ReasonListView::RowHeight * row + 3);
    }

    static void addWindows()
    {
        // Each row name is also the key that open and addDecisionFor parse.
        QTest::addColumn<QString>("window");
        for (const char *name : {"main, in favour", "main, against", "main, undecided",
                                 "reason pro", "reason con", "decision", "about", "first launch",
                                 "preferences", "question", "notice", "notice box"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void addDecisionFor(const QString &window)
    {
        // By default the pros total 8 + 3 = 11 against the cons' 4, so the decision leans in
        // favour.
        DecisionFixture::Reasons pros = {{"Sunshine", "8"}, {"Sea", "3"}};
        DecisionFixture::Reasons cons = {{"Rent", "4"}};
        // "against" swaps the two sides, giving 4 pro against 11 con.
        if (window.endsWith(QLatin1String("against")))
            std::swap(pros, cons);
        // "undecided" adds Noise 7, making the cons 4 + 7 = 11, equal to the pros, and raising the
        // reason count from 3 to 4.
        if (window.endsWith(QLatin1String("undecided")))
            cons.append({QStringLiteral("Noise"), QStringLiteral("7")});
        DecisionFixture::AddDecision(QStringLiteral("Move"), pros, cons);
    }

    // Supplies services to the dialogs built in open; each main window gets its own TestServices
    // inside PaletteMainWindow.
    TestServices mServices;

private Q_SLOTS:
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup()
    {
        DecisionFixture::CloseDatabase();
        // Fails any test that leaves a window visible, so each test must close its windows before
        // it returns.
        QCOMPARE(OpenWindows::Visible(), QStringList());
    }

    // On the dark palette every text stands out by 4.5 : 1 at least, the
    // lists' rows and highlight included.
    void darkPaletteTextsReadable_data() { addWindows(); }
    void darkPaletteTextsReadable()
    {
        QFETCH(QString, window);
        addDecisionFor(window);
        const QPalette dark = Palettes::Darker();
        // Kept as a local for the whole test, so the palette is in force while the window is built
        // and checked.
        Palettes::ApplicationPalette applied(dark);
        OpenWindow opened = open(window);
        QVERIFY(QTest::qWaitForWindowExposed(opened.widget()));
        // Retried until the window's own palette shows the dark Window colour, so the texts are
        // never read before the palette reaches them.
        QTRY_COMPARE(opened.widget()->palette().color(QPalette::Window),
                     dark.color(QPalette::Window));

        const QList<Text> found = texts(opened.widget());
        // At least two texts are required, so a window whose texts were not found cannot pass the
        // loop below trivially.
        QVERIFY(found.size() >= 2);
        for (const Text &text : found) {
            const double contrast = Colours::Contrast(text.colour, text.background);
            QVERIFY2(contrast >= Colours::MinimumContrast,
                     qPrintable(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                    .arg(text.name, text.colour.name(), text.background.name())
                                    .arg(contrast, 0, 'f', 2)));
        }

        if (opened.main) {
            MainWindow &main = opened.main->window;
            // The expected count follows addDecisionFor: 3 reasons, or 4 when the Noise con is
            // added.
            QCOMPARE(main.ProList->RowCount() + main.ConList->RowCount(),
                     window.endsWith(QLatin1String("undecided")) ? 4 : 3);
            for (ReasonListView *list : {main.ProList, main.ConList}) {
                const QColor text = list->palette().color(QPalette::Text);
                for (int row = 0; row < list->RowCount(); ++row)
                    QVERIFY(Colours::Contrast(text, rowBackground(list, row)) >= 4.5);
                QVERIFY(Colours::Contrast(list->palette().color(QPalette::HighlightedText),
                                          list->palette().color(QPalette::Highlight)) >= 4.5);
            }
        }
        opened.widget()->close();
    }

    // On the light palette the texts keep their designed colours exactly.
    void lightPaletteKeepsDesignedColours_data() { addWindows(); }
    void lightPaletteKeepsDesignedColours()
    {
        QFETCH(QString, window);
        addDecisionFor(window);
        Palettes::ApplicationPalette applied(Palettes::Light());
        OpenWindow opened = open(window);
        QVERIFY(QTest::qWaitForWindowExposed(opened.widget()));

        // Only main windows carry a verdict; "undecided" and every other window name fall through
        // to the third colour.
        const QString verdict = window.endsWith(QLatin1String("in favour")) ? "#008040"
                                : window.endsWith(QLatin1String("against")) ? "#800000"
                                                                            : "#004080";
        const QHash<QString, QString> coloured = {
            {"lblPro", "#008040"},
            {"lblCon", "#800000"},
            {"lblResult", verdict},
            {"lblTitle", window == QLatin1String("reason con") ? "#800000" : "#008040"},
            {"stEmail", "#0000ff"},
            {"stURL", "#0000ff"},
        };
        for (const Text &text : texts(opened.widget())) {
            // Push buttons are skipped because their colours are left to the style.
            if (qobject_cast<QPushButton *>(opened.widget()->findChild<QWidget *>(text.name)))
                continue;
            // Any text named outside the table is expected in black.
            QString expected = coloured.value(text.name, QStringLiteral("#000000"));
            if (window.startsWith(QLatin1String("reason")) &&
                text.name.startsWith(QLatin1String("Label")) && text.name.mid(5).toInt() >= 4)
                expected = QStringLiteral("#999999");
            // The decision window has a lblTitle too, but it stays black rather than taking the
            // table's green.
            if (window == QLatin1String("decision") && text.name == QLatin1String("lblTitle"))
                expected = QStringLiteral("#000000");
            // The object name is appended to both sides, so a failure shows which widget has the
            // wrong colour.
            QCOMPARE(text.colour.name() + QLatin1Char(' ') + text.name,
                     expected + QLatin1Char(' ') + text.name);
        }
        opened.widget()->close();
    }

    // Open windows take a new desktop palette as it comes, dark and back to
    // light: texts, and the lists' row backgrounds behind the theme-colour cache.
    void openWindowsFollowAPaletteChange()
    {
        // One row in all: every row drawn asks for the same theme brush, so
        // only a cleared cache can bring the new background.
        DecisionFixture::AddDecision(QStringLiteral("Move"), {{"Sunshine", "8"}});
        const QPalette light = Palettes::Light();
        const QPalette dark = Palettes::Darker();
        Palettes::ApplicationPalette applied(light);
        OpenWindow main = open(QStringLiteral("main, in favour"));
        OpenWindow about = open(QStringLiteral("about"));
        OpenWindow reason = open(QStringLiteral("reason con"));
        QVERIFY(QTest::qWaitForWindowExposed(main.widget()));
        QVERIFY(QTest::qWaitForWindowExposed(about.widget()));
        QVERIFY(QTest::qWaitForWindowExposed(reason.widget()));
        MainWindow &window = main.main->window;
        auto *copyright = about.widget()->findChild<QLabel *>(QStringLiteral("stCopyright"));
        auto *link = about.widget()->findChild<QLabel *>(QStringLiteral("stURL"));
        auto *title = reason.widget()->findChild<QLabel *>(QStringLiteral("lblTitle"));
        // The con colour expected on the dark palette, derived from the palette rather than
        // hard-coded.
        const QColor darkCon = Colours::For(Colours::Role::Con, dark);

        QCOMPARE(rowBackground(window.ProList, 0), light.color(QPalette::Base));
        // Before the switch, the con label's image must contain its light design colour.
        QVERIFY(imageHas(window.lblCon->grab().toImage(), QColor(0x80, 0, 0)));

        QApplication::setPalette(dark);
        // Retried because open windows take in a new palette through events, not at the moment of
        // the call.
        QTRY_COMPARE(rowBackground(window.ProList, 0), dark.color(QPalette::Base));
        QTRY_VERIFY(imageHas(window.lblCon->grab().toImage(), darkCon));
        // The old red must be gone entirely, not just joined by the new colour.
        QVERIFY(!imageHas(window.lblCon->grab().toImage(), QColor(0x80, 0, 0)));
        QTRY_VERIFY(imageHas(title->grab().toImage(), darkCon));
        QTRY_COMPARE(copyright->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(link->palette().color(QPalette::WindowText),
                 Colours::For(Colours::Role::Link, dark));

        QApplication::setPalette(light);
        // Switching back must restore each light colour, showing the change works both ways and
        // does not stick at dark.
        QTRY_COMPARE(rowBackground(window.ProList, 0), light.color(QPalette::Base));
        QTRY_VERIFY(imageHas(window.lblCon->grab().toImage(), QColor(0x80, 0, 0)));
        QTRY_VERIFY(imageHas(title->grab().toImage(), QColor(0x80, 0, 0)));
        QTRY_COMPARE(copyright->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));

        // All three windows are closed, because cleanup fails while any of them is still visible.
        for (const OpenWindow *opened : {&main, &about, &reason})
            opened->widget()->close();
    }
};

TALLYRA_TEST_MAIN(TestWindowColours)
#include "tst_WindowColours.moc"
