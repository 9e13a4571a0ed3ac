#include "TestMain.h"

#include "DecisionFixture.h"
#include "OpenWindows.h"
#include "TestServices.h"

#include "app/Translations.h"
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
#include "ui/main/MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTranslator>

#include <memory>

// Every text of every dialog shows whole at the desktop's font, and the
// windows grow to make room without losing their layout's order and anchors.
class TestNothingClipped : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> open(const QString &name)
    {
        std::unique_ptr<QWidget> window;
        if (name == QLatin1String("main")) {
            DecisionFixture::AddDecision(QStringLiteral("Move to the coast"), {{"Sunshine", "8"}},
                                         {{"Rent", "3"}});
            auto main = std::make_unique<MainWindow>(mServices.services());
            main->PopulateDecisions(0);
            window = std::move(main);
        } else if (name.startsWith(QLatin1String("reason"))) {
            auto reason = std::make_unique<ReasonWindow>(mServices.services().sound);
            reason->Pro = name.endsWith(QLatin1String("pro"));
            reason->SetRating(5);
            window = std::move(reason);
        } else if (name == QLatin1String("decision")) {
            window = std::make_unique<DecisionWindow>();
        } else if (name == QLatin1String("about")) {
            window = std::make_unique<AboutWindow>(mServices.urls, nullptr);
        } else if (name == QLatin1String("first launch")) {
            window = std::make_unique<FirstLaunchWindow>(mServices.urls, nullptr);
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
        window->setWindowModality(Qt::NonModal);
        window->show();
        return window;
    }

    // Why the control's text does not show whole, measured with its font:
    // empty when it does.
    static QString clipped(const QWidget *control)
    {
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
                if (qobject_cast<const MessageLabel *>(label))
                    flags |= Qt::TextWrapAnywhere;
                needHeight =
                    metrics.boundingRect(QRect(0, 0, box.width(), 100000), flags, text).height();
            } else {
                needWidth = metrics.horizontalAdvance(text);
            }
        } else if (const auto *combo = qobject_cast<const QComboBox *>(control)) {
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
            room = control->style()->subElementRect(check ? QStyle::SE_CheckBoxContents
                                                          : QStyle::SE_PushButtonContents,
                                                    &option, button);
            needWidth = metrics.horizontalAdvance(text);
        } else {
            return {};
        }
        if (needWidth > room.width() || needHeight > room.height())
            return QStringLiteral("%1 \"%2\" needs %3 x %4 in %5 x %6")
                .arg(control->objectName(), text)
                .arg(needWidth)
                .arg(needHeight)
                .arg(room.width())
                .arg(room.height());
        return {};
    }

    static bool isText(const QWidget *control)
    {
        if (const auto *label = qobject_cast<const QLabel *>(control))
            return !label->text().isEmpty();
        return qobject_cast<const QAbstractButton *>(control) ||
               qobject_cast<const QComboBox *>(control) ||
               qobject_cast<const QLineEdit *>(control) ||
               qobject_cast<const QPlainTextEdit *>(control);
    }

    TestServices mServices;
    QFont mSavedFont;
    QList<QTranslator *> mTranslators;

private Q_SLOTS:
    void initTestCase() { mSavedFont = QApplication::font(); }
    void init()
    {
        TestMain::Environment().ResetFolders();
        DecisionFixture::OpenFreshDatabase();
    }
    void cleanup()
    {
        DecisionFixture::CloseDatabase();
        QApplication::setFont(mSavedFont);
        for (QTranslator *translator : std::as_const(mTranslators)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        mTranslators.clear();
        QCOMPARE(OpenWindows::Visible(), QStringList());
    }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("language");
        // The main window's headings, lists and verdict are in pixel sizes of
        // their own; its selector follows the desktop's font.
        for (const char *window :
             {"main", "reason pro", "reason con", "decision", "about", "first launch",
              "preferences", "question", "notice", "notice box"}) {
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
        mTranslators = Translations::Install(*qApp, QLocale(language));
        QFont font = mSavedFont;
        font.setPointSize(points);
        QApplication::setFont(font);
        const std::unique_ptr<QWidget> opened = open(window);
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));

        QWidget *content = opened.get();
        if (auto *main = qobject_cast<MainWindow *>(content))
            content = main->centralWidget();
        const QList<QWidget *> controls =
            content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *control : controls) {
            if (control->isHidden())
                continue;
            const QString why = clipped(control);
            QVERIFY2(why.isEmpty(), qPrintable(why));
            QVERIFY2(content->rect().contains(control->geometry()),
                     qPrintable(control->objectName()));
            // No text runs into another (neighbouring star numbers share
            // one column of pixels by design).
            for (const QWidget *other : controls) {
                if (other == control || other->isHidden() || !isText(control) || !isText(other))
                    continue;
                const QRect overlap = control->geometry().intersected(other->geometry());
                QVERIFY2(
                    overlap.width() <= 1 || overlap.height() <= 1,
                    qPrintable(control->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
        opened->close();
    }

    // A desktop font made larger while the main window is open.
    void mainWindowFollowsAFontChange()
    {
        QFont font = mSavedFont;
        font.setPointSize(9);
        QApplication::setFont(font);
        const std::unique_ptr<QWidget> opened = open(QStringLiteral("main"));
        QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
        auto *selector = opened->findChild<QComboBox *>(QStringLiteral("pmDecisions"));
        QCOMPARE(selector->height(), 20);
        font.setPointSize(13);
        QApplication::setFont(font);
        QTRY_COMPARE(selector->font().pointSize(), 13);
        QTRY_VERIFY(selector->height() > 20);
        QVERIFY2(clipped(selector).isEmpty(), qPrintable(clipped(selector)));
        opened->close();
    }

    // The fit itself on a small layout: a label column, a field after it,
    // buttons at the bottom right and a centred one.
    void fitKeepsOrderAndAnchors_data()
    {
        QTest::addColumn<QString>("labelText");
        QTest::addColumn<QString>("buttonText");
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
        for (QPushButton *button : {ok, cancel})
            TextFit::SetAnchor(button, Qt::AlignRight | Qt::AlignBottom);
        TextFit::SetAnchor(centred, Qt::AlignHCenter);

        TextFit::Fit(&window);
        QCOMPARE(window.width() > 300, bool(wider));
        QCOMPARE(window.height() > 120, bool(taller));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        for (QWidget *control : {static_cast<QWidget *>(label), static_cast<QWidget *>(ok)})
            QCOMPARE(TextFit::Shortfall(control), QSize(0, 0));
        // Left column and field: same places, the field pushed by the label.
        QCOMPARE(label->pos(), QPoint(20, 14));
        QCOMPARE(second->x(), 20);
        QCOMPARE(field->x() - label->geometry().right(), 88 - 79);
        // Buttons: same gap, same distance to the right and bottom edges.
        QCOMPARE(cancel->x() - ok->geometry().right(), 200 - 187);
        QCOMPARE(window.width() - cancel->geometry().right(), 300 - 279);
        QCOMPARE(window.height() - cancel->geometry().bottom(), 120 - 103);
        QVERIFY(qAbs(centred->geometry().center().x() - window.width() / 2) <= 1);
        // A second fit finds nothing to do.
        const QSize size = window.size();
        TextFit::Fit(&window);
        QCOMPARE(window.size(), size);
    }
};

TALLYRA_TEST_MAIN(TestNothingClipped)
#include "tst_NothingClipped.moc"
