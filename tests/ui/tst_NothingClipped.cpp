/*
 * Data-driven cases install the translations for a language and set the application font's point
 * size. They then open a window chosen by name, wait for it to be exposed and check its direct
 * children. Each text is measured with the control's font against the room its style gives it, and
 * controls must also stay inside their parent and not overlap. Further cases check the main
 * window's verdict label for position, font size and shortening; a font change made while the
 * window is open; and TextFit::Fit on a hand-built layout. cleanup restores the saved font,
 * removes and deletes the installed translators, and requires that no window is still visible, so
 * every case must close what it opened.
 */
#include "TestMain.h"

#include "DecisionFixture.h"
#include "OpenWindows.h"
#include "TestFonts.h"
#include "TestServices.h"

#include "app/Translations.h"
#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/AskWindow.h"
#include "ui/dialogs/FirstLaunchWindow.h"
#include "ui/dialogs/MessageLabel.h"
#include "ui/dialogs/NotifyBoxWindow.h"
#include "ui/dialogs/NotifyWindow.h"
#include "ui/dialogs/PrefsWindow.h"
#include "ui/dialogs/TextFit.h"
#include "ui/editors/DecisionWindow.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/main/DetailsPane.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ReasonListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTranslator>

#include <memory>

// Every text of every dialog shows whole at the desktop's font, and the
// windows grow to make room without losing their layout's order and anchors.
class TestNothingClipped : public QObject
{
    Q_OBJECT

private:
    // Builds the window named by a data row. Names starting with "main" add a decision first; a
    // name ending in "long name" uses the sixty-character name, and one containing "details" shows
    // the notes pane. Names starting with "reason" build a reason window, where the "pro" ending
    // sets Pro. Any name not matched earlier that is neither "question" nor "notice" becomes a
    // NotifyBoxWindow. The caller owns the returned window and must close it.
    std::unique_ptr<QWidget> open(const QString &name)
    {
        std::unique_ptr<QWidget> window;
        if (name.startsWith(QLatin1String("main"))) {
            // One pro rated 8 and one con rated 3, so both lists have a row to measure.
            const qint64 id = DecisionFixture::AddDecision(
                name.endsWith(QLatin1String("long name")) ? SixtyCharacters
                                                          : QStringLiteral("Move to the coast"),
                {{"Sunshine", "8"}}, {{"Rent", "3"}});
            if (name.contains(QLatin1String("details"))) {
                // The pane with notes longer than its lines.
                SupPrefs::PutBoolPref(BoolPref::ShowDetails, true);
                // Eight copies of the sixty-character name give notes of 480 characters. That is
                // more than a line holds, so the pane has to wrap. The commit makes the notes
                // visible to the window built next.
                Globals::DB->Execute(QStringLiteral("UPDATE Decisions SET Notes = ? WHERE ID = ?"),
                                     {SixtyCharacters.repeated(8), id});
                Globals::DB->Commit();
            }
            auto main = std::make_unique<MainWindow>(mServices.services());
            main->PopulateDecisions(0);
            window = std::move(main);
        } else if (name.startsWith(QLatin1String("reason"))) {
            auto reason = std::make_unique<ReasonWindow>(mServices.services().sound);
            // Pro is true only for a name ending in "pro", so "reason con" builds the other
            // variant.
            reason->Pro = name.endsWith(QLatin1String("pro"));
            reason->SetRating(5);
            window = std::move(reason);
        } else if (name == QLatin1String("decision")) {
            window = std::make_unique<DecisionWindow>();
        } else if (name == QLatin1String("about")) {
            window = std::make_unique<AboutWindow>(mServices.urls, nullptr);
        } else if (name == QLatin1String("first launch")) {
            window =
                std::make_unique<FirstLaunchWindow>(mServices.urls, mServices.preview, nullptr);
        } else if (name == QLatin1String("preferences")) {
            window = std::make_unique<PrefsWindow>(mServices.loginItems, QStringLiteral("/none"));
        } else {
            std::unique_ptr<MessageWindow> message;
            if (name == QLatin1String("question"))
                message = std::make_unique<AskWindow>();
            else if (name == QLatin1String("notice"))
                message = std::make_unique<NotifyWindow>();
            else
                message = std::make_unique<NotifyBoxWindow>();
            message->SetMessage(
                QStringLiteral("Are you sure you want to delete the decision \"Move to the "
                               "coast\" and all its reasons?"));
            // What ShowModal does before it shows the window.
            TextFit::Fit(message.get());
            window = std::move(message);
        }
        // Shown non-modal, whatever the class would set, and returned still open.
        window->setWindowModality(Qt::NonModal);
        window->show();
        return window;
    }

    // Why the control's text does not show whole, measured with its font:
    // empty when it does.
    static QString clipped(const QWidget *control)
    {
        // needHeight defaults to one line of the font, and room starts as the contents rectangle.
        // Only labels, combo boxes and buttons get measured; every other control returns empty.
        const QFontMetrics metrics = control->fontMetrics();
        const QRect box = control->contentsRect();
        QString text;
        int needWidth = 0;
        int needHeight = metrics.height();
        QRect room = box;
        if (const auto *label = qobject_cast<const QLabel *>(control)) {
            text = label->text();
            if (text.isEmpty())
                return {};
            if (label->wordWrap()) {
                int flags = Qt::TextWordWrap;
                // A MessageLabel may also break inside a word, so its needed width stays within
                // the line. Other wrapped labels keep a long word whole, and the resulting width
                // is what shows it running out.
                if (qobject_cast<const MessageLabel *>(label))
                    flags |= Qt::TextWrapAnywhere;
                // A word longer than the line runs out of the box.
                const QSize need =
                    metrics.boundingRect(QRect(0, 0, box.width(), 100000), flags, text).size();
                needWidth = need.width();
                needHeight = need.height();
            } else {
                needWidth = metrics.horizontalAdvance(text);
            }
        } else if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
            // needWidth stays 0 here, so for a combo box only the one-line height is compared with
            // the height of its edit field.
            text = combo->currentText();
            QStyleOptionComboBox option;
            option.initFrom(combo);
            room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo);
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
            text = button->text();
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const bool check = qobject_cast<const QCheckBox *>(control);
            // For a checkbox the room is the text area beside the indicator; for other buttons it
            // is the push-button contents rectangle.
            room = control->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                          : QStyle::SE_PushButtonContents,
                                                    &option, button);
            needWidth = metrics.horizontalAdvance(text);
        } else {
            return {};
        }
        // A failure reads, for example, 'okButton "OK" needs 30 x 15 in 20 x 15', which names the
        // control, its text, and what it needs against what it has.
        if (needWidth > room.width() || needHeight > room.height())
            return QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
                .arg(control->objectName(), text)
                .arg(needWidth)
                .arg(needHeight)
                .arg(room.width())
                .arg(room.height());
        return {};
    }

    // An empty label is not counted as text, so it may overlap other controls. Line edits and
    // plain-text edits do count, although clipped gives them no measurement.
    static bool isText(const QWidget *control)
    {
        if (const auto *label = qobject_cast<const QLabel *>(control))
            return !label->text().isEmpty();
        return qobject_cast<const QAbstractButton *>(control) ||
               qobject_cast<const QComboBox *>(control) ||
               qobject_cast<const QLineEdit *>(control) ||
               qobject_cast<const QPlainTextEdit *>(control);
    }

    // The direct children of content: each text whole, inside content, and
    // none running into another.
    static void checkControls(const QWidget *content)
    {
        // Only direct children are taken, so the controls of a nested widget such as the details
        // pane need their own call.
        const QList<QWidget *> controls =
            content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *control : controls) {
            if (control->isHidden())
                continue;
            const QString why = clipped(control);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            // Geometry is in the parent's coordinates, so the whole control must lie inside the
            // content's own rectangle.
            QVERIFY2(content->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            // No text runs into another (neighbouring star numbers share
            // one column of pixels by design).
            for (const QWidget *other : controls) {
                // Each pair of text controls is checked in both orders. An overlap of one pixel in
                // width or height passes; for example, two star numbers sharing column x = 40 give
                // an overlap width of 1.
                if (other == control || other->isHidden() || !isText(control) || !isText(other))
                    continue;
                const QRect overlap = control->geometry().intersected(other->geometry());
                QVERIFY2(
                    overlap.width() <= 1 || overlap.height() <= 1,
                    qPrintable(control->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
    }

    // A decision name of 60 characters, as long as names usually get.
    static inline const QString SixtyCharacters =
        QStringLiteral("Move to the coast and open a bakery with my sister next year");

    // Supplies the services, link handling, preview and login items that the windows are built
    // with.
    TestServices mServices;
    // The application font at the start of the class, restored after every case.
    QFont mSavedFont;
    // The translators installed by the current case; cleanup removes and deletes them.
    QList<QTranslator *> mTranslators;

private Q_SLOTS:
    void initTestCase()
    {
        // Skips the whole class when the fonts report skip, and fails it when they report a
        // problem without skip. Otherwise it records the font that every case starts from.
        const TestFonts::Check fonts = TestFonts::Verify();
        if (fonts.skip)
            QSKIP(qPrintable(fonts.problem));
        QVERIFY2(fonts.problem.isEmpty(), qPrintable(fonts.problem));
        mSavedFont = QApplication::font();
    }
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup()
    {
        DecisionFixture::CloseDatabase();
        QApplication::setFont(mSavedFont);
        // Each translator is removed from the application before it is deleted, and the list is
        // then emptied for the next case.
        for (QTranslator *translator : std::as_const(mTranslators)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        mTranslators.clear();
        // Any window still visible here fails the case that left it open.
        QCOMPARE(OpenWindows::Visible(), QStringList());
    }

    void everyTextShowsWhole_data()
    {
        // Thirteen windows, four point sizes and three languages give 156 rows.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("language");
        // The main window's headings, lists and verdict are in pixel sizes of
        // their own; its selector follows the desktop's font.
        for (const char *window :
             {"main", "main, long name", "main, details", "main, details, long name", "reason pro",
              "reason con", "decision", "about", "first launch", "preferences", "question",
              "notice", "notice box"}) {
            for (const int points : {9, 10, 11, 13}) {
                // Each shipped language: its texts are made when the window is.
                for (const char *language : {"en", "de", "fr"})
                    QTest::addRow("%s, %d pt, %s", window, points, language)
                        << QString::fromLatin1(window) << points << QString::fromLatin1(language);
            }
        }
    }
    void everyTextShowsWhole()
    {
        QFETCH(QString, window);
        QFETCH(int, points);
        QFETCH(QString, language);
        // Translations and font are set before the window is built, because its texts and sizes
        // are fixed when it is made.
        mTranslators = Translations::Install(*qApp, QLocale(language));
        QFont font = mSavedFont;
        font.setPointSize(points);
        QApplication::setFont(font);
        const std::unique_ptr<QWidget> opened = open(window);
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));

        QWidget *content = opened.get();
        QWidget *details = nullptr;
        // For the main window, the children of the central widget are checked, plus the details
        // pane only when it is shown.
        if (auto *main = qobject_cast<MainWindow *>(content)) {
            content = main->centralWidget();
            if (!main->Details->isHidden())
                details = main->Details;
        }
        checkControls(content);
        // The details pane's own texts, in its own rectangle.
        if (details && !QTest::currentTestFailed())
            checkControls(details);
        opened->close();
    }

    // The verdict line shows whole and centred whatever the name, language
    // and fonts, at the window's smallest size and wider: it grows upwards
    // into the lists, then its font steps down, then the name is shortened
    // in its middle.
    void verdictShowsWhole_data()
    {
        // Three languages, two widths and six names give 36 rows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expect"); // "as designed", "whole", "shortened"
        const QString word(60, QLatin1Char('W'));
        // Forty copies of a 17-character phrase joined by single spaces give 40 × 17 + 39 = 719
        // characters, while the 60 W's give one word with no place to break.
        const QString many = QStringList(40, QStringLiteral("Move to the coast")).join(u' ');
        for (const char *language : {"en", "de", "fr"}) {
            for (const int width : {451, 650}) {
                const auto row = [&](const char *what, const QString &name, const char *expect) {
                    QTest::addRow("%s, %s, %d", what, language, width)
                        << name << QString::fromLatin1(language) << width
                        << QString::fromLatin1(expect);
                };
                row("short name", QStringLiteral("Buy a car"), "as designed");
                row("20 characters", QStringLiteral("Buy an electric car"), "whole");
                row("60 characters", SixtyCharacters, "whole");
                row("one 60-character word", word, "shortened");
                row("700 characters", many, "shortened");
                row("markup in a long name", QStringLiteral("<b>Bold</b> ") + many, "shortened");
            }
        }
    }
    void verdictShowsWhole()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(QString, expect);
        mTranslators = Translations::Install(*qApp, QLocale(language));
        // Against by a margin of 100 %: the longest of the lines.
        DecisionFixture::AddDecision(name, {}, {{"Rent", "3"}});
        MainWindow window(mServices.services());
        window.PopulateDecisions(0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The content is expected to reach exactly the requested width at
        // MainWindow::LayoutHeight; QTRY waits for the resize to be handled.
        window.resize(width, window.height());
        QTRY_COMPARE(window.ContentSize(), QSize(width, MainWindow::LayoutHeight));

        const QLabel *verdict = window.lblResult;
        // The summary is rebuilt from the same name and a single con rated 3 with empty text, so
        // its text is the full verdict line the label would show unshortened.
        const Verdict::Summary summary =
            Verdict::Summarise(name, {}, {{QString(), QStringLiteral("3")}});
        const QString line = summary.text;
        const QString why = clipped(verdict);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(verdict->alignment() & Qt::AlignHCenter);
        // Centred in the window, anchored to its bottom, above the lists.
        const QRect box = verdict->geometry();
        // Centred means the left and right edges add up to width − 1. At width 451, a box from 20
        // to 430 gives 450.
        QCOMPARE(box.left() + box.right(), width - 1);
        QCOMPARE(box.bottom(), MainWindow::LayoutHeight - 8);
        QCOMPARE(window.ProList->geometry().bottom() + 1 + 12, box.top());
        QCOMPARE(window.ConList->geometry().bottom(), window.ProList->geometry().bottom());
        // The lists give up a line or so at most: six rows still show.
        QVERIFY2(window.ProList->height() >= 6 * 48, qPrintable(QString::number(box.height())));
        const int pixels = verdict->font().pixelSize();
        // The verdict's pixel size stays between 12 and 14: 14 as designed, and 12 whenever the
        // name had to be shortened.
        QVERIFY2(pixels >= 12 && pixels <= 14, qPrintable(QString::number(pixels)));

        // The label counts as shortened when its text differs from the full line.
        const bool shortened = verdict->text() != line;
        QCOMPARE(shortened, expect == QLatin1String("shortened"));
        if (expect == QLatin1String("as designed"))
            QCOMPARE(pixels, 14);
        // Taller than laid out only by what its lines need.
        const int lines =
            verdict->fontMetrics()
                .boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, verdict->text())
                .height();
        // The box keeps its laid-out height of 33 unless the wrapped lines need more.
        QCOMPARE(box.height(), std::max(33, lines));
        if (shortened) {
            // The line with the name's beginning and end around "…"; the
            // whole line in the tooltip and for screen readers.
            const QStringList around =
                Verdict::Line(summary, QStringLiteral("\x01")).split(QLatin1Char('\x01'));
            const QString shown = verdict->text();
            QVERIFY2(shown.startsWith(around.first()) && shown.endsWith(around.last()),
                     qPrintable(shown));
            // The part taken is the label's text minus what surrounds the name, that is, the
            // shortened name alone. For a name "ABCDEFGH" shown as "AB…GH", splitting at "…" gives
            // "AB" and "GH", which must begin and end the name.
            const QStringList ends =
                shown.mid(around.first().size(), shown.size() - line.size() + name.size())
                    .split(QStringLiteral("…"));
            QCOMPARE(ends.size(), 2);
            QVERIFY2(!ends.first().isEmpty() && name.startsWith(ends.first()), qPrintable(shown));
            QVERIFY2(!ends.last().isEmpty() && name.endsWith(ends.last()), qPrintable(shown));
            QCOMPARE(pixels, 12);
            // As the tooltip shows it: markup in the name stays text.
            QTextDocument tip;
            // The tooltip is parsed as HTML or as plain text, whichever it looks like, so a name
            // holding "<b>Bold</b>" is compared as the text a reader sees.
            if (Qt::mightBeRichText(verdict->toolTip()))
                tip.setHtml(verdict->toolTip());
            else
                tip.setPlainText(verdict->toolTip());
            // (The document's plain text has plain spaces for no-break ones.)
            QVERIFY2(tip.toPlainText().startsWith(QString(line).replace(QChar::Nbsp, u' ') +
                                                  QLatin1Char('\n')),
                     qPrintable(verdict->toolTip().left(200)));
            QCOMPARE(verdict->accessibleName(), line);
        } else {
            // An unshortened verdict does not repeat its line in the tooltip.
            QVERIFY(!verdict->toolTip().contains(line));
        }
        window.hide();
    }

    // A desktop font made larger while the main window is open.
    void mainWindowFollowsAFontChange_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main") << "main";
        // The pane's lines grow with the font, and the window with them.
        QTest::newRow("details") << "main, details";
    }
    void mainWindowFollowsAFontChange()
    {
        QFETCH(QString, window);
        QFont font = mSavedFont;
        font.setPointSize(9);
        QApplication::setFont(font);
        const std::unique_ptr<QWidget> opened = open(window);
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
        auto *selector = opened->findChild<QComboBox *>(QStringLiteral("pmDecisions"));
        // At 9 points the selector is 20 pixels high. The font changes below while the window
        // stays open, and QTRY waits for the change to reach it.
        QCOMPARE(selector->height(), 20);
        font.setPointSize(13);
        QApplication::setFont(font);
        QTRY_COMPARE(selector->font().pointSize(), 13);
        QTRY_VERIFY(selector->height() > 20);
        QVERIFY2(clipped(selector).isEmpty(), qPrintable(clipped(selector)));
        auto *main = qobject_cast<MainWindow *>(opened.get());
        if (!main->Details->isHidden()) {
            // With the pane shown, the content grows by the pane's preferred height plus its
            // margin, while the lists keep their 348-pixel height.
            const int room = main->Details->PreferredHeight() + MainWindow::DetailsMargin;
            QTRY_COMPARE(main->ContentSize().height(), MainWindow::LayoutHeight + room);
            QVERIFY(main->Details->geometry().top() > main->lblResult->geometry().bottom());
            QCOMPARE(main->ProList->height(), 348);
            checkControls(main->centralWidget());
            checkControls(main->Details);
        }
        opened->close();
    }

    // The fit itself on a small layout: a label column, a field after it,
    // buttons at the bottom right and a centred one.
    void fitKeepsOrderAndAnchors_data()
    {
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<QString>("buttonText");
        // wider and taller are 0 or 1 flags: whether the fitted window must end up wider or taller
        // than 300 × 120.
        QTest::addColumn<int>("wider");
        QTest::addColumn<int>("taller");
        QTest::newRow("everything fits") << "Name"
                                         << "OK" << 0 << 0;
        QTest::newRow("long label") << "A much longer name label"
                                    << "OK" << 1 << 0;
        QTest::newRow("long caption") << "Name"
                                      << "A very long caption indeed" << 1 << 0;
        QTest::newRow("tall label") << "Name\nand more\nand more"
                                    << "OK" << 0 << 1;
    }
    void fitKeepsOrderAndAnchors()
    {
        QFETCH(QString, labelText);
        QFETCH(QString, buttonText);
        QFETCH(int, wider);
        QFETCH(int, taller);
        // The positions give fixed distances to keep. The label runs from 20 to 79, so the field
        // starts 9 pixels after it. The buttons are 13 apart, 21 pixels from the right edge (300 −
        // 279) and 17 from the bottom (120 − 103). Help is centred at about 150.
        QWidget window;
        window.setFixedSize(300, 120);
        auto *label = new QLabel(labelText, &window);
        label->setGeometry(20, 14, 60, 20);
        auto *second = new QLabel(QStringLiteral("Notes"), &window);
        second->setGeometry(20, 40, 60, 20);
        auto *field = new QLineEdit(&window);
        field->setGeometry(88, 14, 192, 22);
        auto *ok = new QPushButton(buttonText, &window);
        ok->setGeometry(108, 84, 80, 20);
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        cancel->setGeometry(200, 84, 80, 20);
        auto *centred = new QPushButton(QStringLiteral("Help"), &window);
        centred->setGeometry(110, 40, 80, 20);
        // Right and bottom anchors keep the buttons' distances to those edges, while the centre
        // anchor keeps Help in the middle as the window grows.
        for (QPushButton *button : {ok, cancel})
            TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
        TextFit::SetAnchor(centred, Qt::AlignHCenter);

        TextFit::Fit(&window);
        QCOMPARE(window.width() > 300, bool(wider));
        QCOMPARE(window.height() > 120, bool(taller));
        // After the fit, the window's minimum and maximum sizes are equal, so its size stays
        // fixed.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(ok)})
            QCOMPARE(TextFit::Shortfall(control), QSize(0, 0));
        // Left column and field: same places, the field pushed by the label.
        QCOMPARE(label->pos(), QPoint(20, 14));
        QCOMPARE(second->x(), 20);
        // The field moves right with the label's new right edge, keeping the same 9-pixel gap.
        QCOMPARE(field->x() - label->geometry().right(), 88 - 79);
        // Buttons: same gap, same distance to the right and bottom edges.
        QCOMPARE(cancel->x() - ok->geometry().right(), 200 - 187);
        QCOMPARE(window.width() - cancel->geometry().right(), 300 - 279);
        QCOMPARE(window.height() - cancel->geometry().bottom(), 120 - 103);
        QVERIFY(qAbs(centred->geometry().center().x() - window.width() / 2) <= 1);
        // A second fit finds nothing to do.
        const QSize size = window.size();
        // Fitting again must not change the size, since every text already fits.
        TextFit::Fit(&window);
        QCOMPARE(window.size(), size);
    }
};

TALLYRA_TEST_MAIN(TestNothingClipped)
#include "tst_NothingClipped.moc"
