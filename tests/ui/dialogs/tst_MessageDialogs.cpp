/*
 * Checks the five message routines (one question and four notices) by letting each one open its
 * modal dialog and inspecting that dialog from inside its wait. Each test registers an action with
 * ModalDialogs::WhenModalShown and then calls a routine. The action reads the dialog's layout,
 * icon, text and keyboard behaviour into local variables and clicks a button so the routine
 * returns. The test compares only after the call, then checks ModalDialogs::Ran to prove the
 * action ran. The icon pictures are swapped for 48×48 squares of known colours in a temporary
 * folder, so a single pixel tells which picture a dialog shows.
 */
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/AppPaths.h"
#include "ui/dialogs/Messages.h"
#include "ui/style/Pictures.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The five Messages routines under test. Data rows store one as an int, and call() maps it back to
// the routine.
enum Routine
{
    AskUser,
    InfoMsg,
    ErrorMsg,
    InfoBox,
    ErrorBox
};

// Each icon picture is replaced by a plain square of its own colour, so the
// picture area tells which one it shows.
const QColor ExclaimColour(200, 0, 0);
const QColor HelpColour(0, 160, 0);
const QColor ErrorColour(0, 0, 210);

// Runs a routine; the answer of AskUser, false for the notices.
bool call(Routine routine, const QString &message)
{
    switch (routine) {
    case AskUser:
        return Messages::AskUser(message);
    case InfoMsg:
        Messages::InfoMsg(message);
        break;
    case ErrorMsg:
        Messages::ErrorMsg(message);
        break;
    case InfoBox:
        Messages::InfoBox(message);
        break;
    case ErrorBox:
        Messages::ErrorBox(message);
        break;
    }
    // Notices have no answer. Returning false lets keys() check the same !answer condition for
    // every routine.
    return false;
}

QString dismissButton(Routine routine)
{
    // The question is dismissed with No, so its answer is false like a notice's. Every other
    // routine has only the OK button.
    return routine == AskUser ? QStringLiteral("btnNo") : QStringLiteral("btnOk");
}

QColor iconColour(QWidget *dialog)
{
    // Pixel (24, 24) lies in the middle of the 48×48 canvas, so it gives the colour of the whole
    // square. With no canvas, the invalid QColor matches none of the three icon colours.
    auto *canvas = dialog->findChild<QWidget *>(QStringLiteral("Canvas1"));
    return canvas ? canvas->grab().toImage().pixelColor(24, 24) : QColor();
}

// The message label as the user sees it, cut from the painted window.
QImage messageImage(QWidget *dialog)
{
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("stMsg"));
    // The rectangle is grabbed from the dialog, not from the label, so the window background
    // painted behind the text is included. A missing label gives a null image, which inkBands
    // counts as 0 bands.
    return label ? dialog->grab(label->geometry()).toImage() : QImage();
}

bool isInk(const QColor &pixel, const QColor &background)
{
    // A pixel is ink when its grey level differs from the background's by more than 60 of 255. For
    // example, text at grey 90 on a 236 background differs by 146 and counts as ink. A faint edge
    // pixel at 200 differs by only 36 and does not.
    return qAbs(qGray(pixel.rgb()) - qGray(background.rgb())) > 60;
}

// How many separate bands of text lines the image holds, top to bottom.
int inkBands(const QImage &image, const QColor &background)
{
    // A band starts at each row that has ink after a row without any. For example, ink on rows
    // 4–12 and 17–25 with blank rows between gives 2 bands; an image with no ink gives 0.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = isInk(image.pixelColor(x, y), background);
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// The darkest and the lightest text pixel, as HSL lightness.
QPair<int, int> inkLightness(const QImage &image, const QColor &background)
{
    // These start values survive when no pixel is ink, so an image without text returns (255, 0).
    // That pair fails both checks in textStaysLegible.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!isInk(pixel, background))
                continue;
            darkest = qMin(darkest, pixel.lightness());
            lightest = qMax(lightest, pixel.lightness());
        }
    }
    return {darkest, lightest};
}

QList<QDialog *> openDialogs()
{
    QList<QDialog *> dialogs;
    // topLevelWidgets also lists hidden windows. A dialog that was only hidden still counts here,
    // so cleanup passes only when every dialog has been destroyed.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialogs << dialog;
    }
    return dialogs;
}

} // namespace

// QTest runs each private slot as a test function, calling init before and cleanup after each one.
// Slots ending in _data supply the rows that QFETCH reads in the slot of the same name.
class TestMessageDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutAndFrame_data();
    void layoutAndFrame();
    void askAnswers_data();
    void askAnswers();
    void keys_data();
    void keys();
    void messageText_data();
    void messageText();
    void textStaysLegible_data();
    void textStaysLegible();
    void missingPictureShowsNothing();
    void noticesInARowOpenAfresh_data();
    void noticesInARowOpenAfresh();
    void noticeGivenWhileOpenReusesIt();

private:
    // Holds the three coloured PNG squares written in initTestCase. init points the resources
    // folder at it for each test.
    QTemporaryDir mPictures;
};

void TestMessageDialogs::initTestCase()
{
    QVERIFY(mPictures.isValid());
    // The first three pictures are Exclaim48, Help48 and Error48.
    const QStringList names = Pictures::FileNames();
    // The colours follow the order of the first three picture names, so the Exclaim picture
    // becomes red, Help green and Error blue.
    const QList<QColor> colours{ExclaimColour, HelpColour, ErrorColour};
    for (int i = 0; i < colours.size(); ++i) {
        QImage square(48, 48, QImage::Format_RGB32);
        square.fill(colours.at(i));
        QVERIFY(square.save(mPictures.filePath(names.at(i)), "PNG"));
    }
}

void TestMessageDialogs::init()
{
    // The picture cache is cleared so pictures are loaded again from the overridden folder, not
    // reused from an earlier test.
    AppPaths::SetResourcesFolderOverride(mPictures.path());
    Pictures::ClearCacheForTesting();
    ModalDialogs::Reset();
}

void TestMessageDialogs::cleanup()
{
    // The override is cleared before the dialog check, so a failure in that check does not leave
    // it set.
    AppPaths::SetResourcesFolderOverride(QString());
    Pictures::ClearCacheForTesting();
    // Every dialog instance ends with its routine.
    QVERIFY(openDialogs().isEmpty());
}

void TestMessageDialogs::layoutAndFrame_data()
{
    QTest::addColumn<int>("routine");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("icon");
    QTest::addColumn<QVariantMap>("controls"); // object name -> geometry
    QTest::addColumn<QVariantMap>("captions"); // button name -> caption
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("focusOrder");

    // The box variant (InfoBox, ErrorBox) has a window and label 2 px taller and its button 2 px
    // lower than the question and plain notice layouts.
    const QVariantMap ask{{QStringLiteral("Canvas1"), QRect(20, 14, 48, 48)},
                          {QStringLiteral("stMsg"), QRect(80, 14, 287, 57)},
                          {QStringLiteral("btnYes"), QRect(195, 83, 80, 20)},
                          {QStringLiteral("btnNo"), QRect(287, 83, 80, 20)}};
    const QVariantMap notice{{QStringLiteral("Canvas1"), QRect(20, 14, 48, 48)},
                             {QStringLiteral("stMsg"), QRect(80, 14, 287, 57)},
                             {QStringLiteral("btnOk"), QRect(287, 83, 80, 20)}};
    const QVariantMap box{{QStringLiteral("Canvas1"), QRect(20, 14, 48, 48)},
                          {QStringLiteral("stMsg"), QRect(80, 14, 287, 59)},
                          {QStringLiteral("btnOk"), QRect(287, 85, 80, 20)}};
    const QVariantMap yesNo{{QStringLiteral("btnYes"), QStringLiteral("Yes")},
                            {QStringLiteral("btnNo"), QStringLiteral("No")}};
    const QVariantMap ok{{QStringLiteral("btnOk"), QStringLiteral("OK")}};

    // The question row expects no default button (an empty name), while each notice expects btnOk
    // as default.
    QTest::newRow("AskUser") << int(AskUser) << "AskWindow" << QSize(387, 123) << HelpColour << ask
                             << yesNo << QString() << "btnYes,btnNo";
    QTest::newRow("InfoMsg") << int(InfoMsg) << "NotifyWindow" << QSize(387, 123) << ExclaimColour
                             << notice << ok << "btnOk"
                             << "btnOk";
    QTest::newRow("ErrorMsg") << int(ErrorMsg) << "NotifyWindow" << QSize(387, 123) << ErrorColour
                              << notice << ok << "btnOk"
                              << "btnOk";
    QTest::newRow("InfoBox") << int(InfoBox) << "NotifyBoxWindow" << QSize(387, 125)
                             << ExclaimColour << box << ok << "btnOk"
                             << "btnOk";
    QTest::newRow("ErrorBox") << int(ErrorBox) << "NotifyBoxWindow" << QSize(387, 125)
                              << ErrorColour << box << ok << "btnOk"
                              << "btnOk";
}

void TestMessageDialogs::layoutAndFrame()
{
    QFETCH(int, routine);
    QFETCH(QString, className);
    QFETCH(QSize, size);
    QFETCH(QColor, icon);
    QFETCH(QVariantMap, controls);
    QFETCH(QVariantMap, captions);
    QFETCH(QString, defaultButton);
    QFETCH(QString, focusOrder);

    // Everything is read while the dialog is open and compared afterwards,
    // so a failed check never leaves a modal dialog waiting.
    QString seenClass, seenTitle, seenText, seenDefault;
    QSize seenSize, seenMinimum, seenMaximum;
    QColor seenIcon;
    QVariantMap seenControls, seenCaptions;
    QStringList seenFocus;
    bool noParent = false, appModal = false, noFrameButtons = false;
    QPointF seenCentre;
    // The action runs while the dialog is open and records everything into the captured locals.
    // The test then has to dismiss the dialog itself so the routine's wait ends.
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        seenClass = QString::fromLatin1(dialog->metaObject()->className());
        seenTitle = dialog->windowTitle();
        seenSize = dialog->size();
        seenMinimum = dialog->minimumSize();
        seenMaximum = dialog->maximumSize();
        noParent = dialog->parentWidget() == nullptr;
        // Both are required: modality set to application-wide, and the dialog actually reporting
        // itself as modal.
        appModal = dialog->windowModality() == Qt::ApplicationModal && dialog->isModal();
        const Qt::WindowFlags flags = dialog->windowFlags();
        // The frame must offer no close, minimize or maximize button at all.
        noFrameButtons = !(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                    Qt::WindowMaximizeButtonHint));
        // The centre is taken as floating point, because a window of odd width has its true centre
        // on a half pixel.
        seenCentre = QRectF(dialog->geometry()).center();
        seenText = dialog->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
        seenIcon = iconColour(dialog);
        for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
            if (auto *control = dialog->findChild<QWidget *>(it.key()))
                seenControls.insert(it.key(), control->geometry());
        }
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            seenCaptions.insert(button->objectName(), button->text());
            if (button->isDefault())
                seenDefault = button->objectName();
        }
        // The keyboard focus starts on the first button and Tab visits only
        // the buttons. The focus widget is set when the window becomes
        // active, which may come a moment after it is shown.
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog never became active");
        // Each pass records the focus and then presses Tab, so three passes over Yes and No give
        // Yes, No, Yes. The loop stops early if no widget has focus.
        for (int i = 0; i < 3 && dialog->focusWidget(); ++i) {
            seenFocus << dialog->focusWidget()->objectName();
            ModalDialogs::PressKey(dialog, Qt::Key_Tab);
        }
        // Dismissing is needed for call() to return. Otherwise the test would wait on the modal
        // dialog.
        ModalDialogs::ClickButton(dialog, dismissButton(Routine(routine)));
    });
    call(Routine(routine), QStringLiteral("Is this shown?"));
    // Without this check, a dialog that never showed would leave all the seen values at their
    // defaults.
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(seenClass, className);
    QCOMPARE(seenTitle, QStringLiteral("Quorvane Tallyra"));
    QCOMPARE(seenText, QStringLiteral("Is this shown?"));
    QCOMPARE(seenSize, size);
    QCOMPARE(seenMinimum, size);
    QCOMPARE(seenMaximum, size);
    QVERIFY(noParent);
    QVERIFY(appModal);
    QVERIFY(noFrameButtons);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenControls, controls);
    QCOMPARE(seenCaptions, captions);
    QCOMPARE(seenDefault, defaultButton);
    const QStringList order = focusOrder.split(QLatin1Char(','));
    // The first entries must follow the expected order, and the entry after them must be the first
    // button again. This proves Tab wraps. For a notice, btnOk, btnOk, btnOk matches "btnOk"
    // followed by btnOk.
    QCOMPARE(seenFocus.mid(0, order.size()), order);
    QCOMPARE(seenFocus.value(order.size()), order.first());
    const QPointF screenCentre =
        QRectF(QGuiApplication::primaryScreen()->availableGeometry()).center();
    // A 1 px tolerance allows for integer window positions around a centre that falls on a half
    // pixel.
    QVERIFY2(qAbs(seenCentre.x() - screenCentre.x()) <= 1 &&
                 qAbs(seenCentre.y() - screenCentre.y()) <= 1,
             qPrintable(QStringLiteral("centre %1,%2").arg(seenCentre.x()).arg(seenCentre.y())));
}

void TestMessageDialogs::askAnswers_data()
{
    QTest::addColumn<QString>("how"); // a button name, or "close"
    QTest::addColumn<int>("buttonPushed");
    QTest::addColumn<bool>("answer");

    // ButtonPushed is 1 after Yes and 2 after No. It stays at its starting -1 when the window is
    // closed without a button.
    QTest::newRow("Yes") << "btnYes" << 1 << true;
    QTest::newRow("No") << "btnNo" << 2 << false;
    // Closed by the window manager (Alt+F4) with no button pressed.
    QTest::newRow("closed without an answer") << "close" << -1 << false;
}

void TestMessageDialogs::askAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, buttonPushed);
    QFETCH(bool, answer);

    int before = 0;
    int after = 0;
    QPointer<QWidget> shown;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        shown = dialog;
        // Read before anything is pressed, so it must still hold the starting -1.
        before = dialog->property("ButtonPushed").toInt();
        if (how == QLatin1String("close"))
            dialog->close();
        else
            ModalDialogs::ClickButton(dialog, how);
        after = dialog->property("ButtonPushed").toInt();
    });
    QCOMPARE(Messages::AskUser(QStringLiteral("Delete it?")), answer);
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(before, -1);
    QCOMPARE(after, buttonPushed);
    // QPointer turns null once the dialog is deleted, so AskUser must delete its window before
    // returning.
    QVERIFY(shown.isNull()); // a new window per question, dropped afterwards
}

void TestMessageDialogs::keys_data()
{
    QTest::addColumn<int>("routine");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    // Return and Enter close a notice through its default OK button, but do nothing on the
    // question, which has no default button. Escape closes neither.
    QTest::newRow("question, Return") << int(AskUser) << int(Qt::Key_Return) << false;
    QTest::newRow("question, Enter") << int(AskUser) << int(Qt::Key_Enter) << false;
    QTest::newRow("question, Escape") << int(AskUser) << int(Qt::Key_Escape) << false;
    QTest::newRow("InfoMsg, Return") << int(InfoMsg) << int(Qt::Key_Return) << true;
    QTest::newRow("ErrorMsg, Enter") << int(ErrorMsg) << int(Qt::Key_Enter) << true;
    QTest::newRow("ErrorMsg, Escape") << int(ErrorMsg) << int(Qt::Key_Escape) << false;
    QTest::newRow("InfoBox, Return") << int(InfoBox) << int(Qt::Key_Return) << true;
    QTest::newRow("ErrorBox, Escape") << int(ErrorBox) << int(Qt::Key_Escape) << false;
}

void TestMessageDialogs::keys()
{
    QFETCH(int, routine);
    QFETCH(int, key);
    QFETCH(bool, closes);

    bool stillOpen = false;
    int buttonPushed = 0;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        ModalDialogs::PressKey(dialog, Qt::Key(key));
        stillOpen = dialog->isVisible();
        buttonPushed = dialog->property("ButtonPushed").toInt();
        // A dialog the key left open is dismissed here so the routine can return.
        if (stillOpen)
            ModalDialogs::ClickButton(dialog, dismissButton(Routine(routine)));
    });
    const bool answer = call(Routine(routine), QStringLiteral("Press a key"));
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(stillOpen, !closes);
    QVERIFY(!answer);
    // A key that closes nothing must also leave the question's ButtonPushed at -1.
    if (routine == AskUser)
        QCOMPARE(buttonPushed, -1);
}

void TestMessageDialogs::messageText_data()
{
    QTest::addColumn<int>("routine");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<int>("maxLines");

    QString words;
    // 40 repetitions of a 12-character phrase give 480 characters, far more than the fixed label
    // can show.
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("hello world ");
    // A single 120-character word with no space to break at.
    const QString token(120, QLatin1Char('W'));

    // An empty message must draw no text at all: 0 bands.
    QTest::newRow("empty") << int(InfoMsg) << QString() << 0 << 0;
    QTest::newRow("line break") << int(ErrorBox) << QStringLiteral("first\nsecond") << 2 << 2;
    // The label text must equal the message, and exactly one band is expected, so the <br> must
    // not start a new line.
    QTest::newRow("markup shown as typed")
        << int(InfoMsg) << QStringLiteral("<b>bold</b><br>text") << 1 << 1;
    // The label keeps its designed size, so only 3 to 5 lines fit; the rest of the text is not
    // shown.
    QTest::newRow("long text wraps, the rest is cut off") << int(InfoBox) << words << 3 << 5;
    QTest::newRow("word wider than the label wraps inside") << int(ErrorMsg) << token << 2 << 5;
    QTest::newRow("long question") << int(AskUser) << words << 3 << 5;
}

void TestMessageDialogs::messageText()
{
    QFETCH(int, routine);
    QFETCH(QString, message);
    QFETCH(int, minLines);
    QFETCH(int, maxLines);

    QString text;
    QSize size, designedSize;
    QRect label, designedLabel;
    int lines = -1;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        auto *stMsg = dialog->findChild<QLabel *>(QStringLiteral("stMsg"));
        text = stMsg->text();
        size = dialog->size();
        designedSize = dialog->minimumSize();
        label = stMsg->geometry();
        // A 125 px window is the box variant, whose label is 59 px high; the others are 57 px.
        designedLabel = QRect(80, 14, 287, dialog->height() == 125 ? 59 : 57);
        // The dialog does not grow with the text; the line count is taken only from what the fixed
        // label shows.
        lines = inkBands(messageImage(dialog), dialog->palette().color(QPalette::Window));
        ModalDialogs::ClickButton(dialog, dismissButton(Routine(routine)));
    });
    call(Routine(routine), message);
    QVERIFY(ModalDialogs::Ran());

    QCOMPARE(text, message);
    QCOMPARE(size, designedSize);
    QCOMPARE(label, designedLabel);
    QVERIFY2(lines >= minLines && lines <= maxLines, qPrintable(QString::number(lines)));
}

void TestMessageDialogs::textStaysLegible_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("expectBlack");

    // A light theme gets the designed black text even where its own text
    // colour is grey; black on a dark theme would be unreadable.
    QTest::newRow("light theme") << QColor(236, 236, 236) << QColor(90, 90, 90) << true;
    QTest::newRow("dark theme") << QColor(32, 32, 32) << QColor(240, 240, 240) << false;
}

void TestMessageDialogs::textStaysLegible()
{
    QFETCH(QColor, window);
    QFETCH(QColor, text);
    QFETCH(bool, expectBlack);

    // The application palette is swapped for the test's colours and restored afterwards, so later
    // tests see the original palette.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    QApplication::setPalette(palette);

    QPair<int, int> ink{-1, -1};
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        ink = inkLightness(messageImage(dialog), window);
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
    Messages::ErrorMsg(QStringLiteral("Something went wrong"));
    // The palette is restored before any check that could end the test early.
    QApplication::setPalette(saved);
    QVERIFY(ModalDialogs::Ran());

    if (expectBlack) {
        // In a light theme the darkest text pixel must be near black (lightness below 30), even
        // though the palette's text colour is grey 90.
        QVERIFY2(ink.first < 30, qPrintable(QString::number(ink.first)));
    } else {
        QVERIFY2(ink.second > 200, qPrintable(QString::number(ink.second)));
    }
}

void TestMessageDialogs::missingPictureShowsNothing()
{
    // An empty folder leaves no picture to load. The cache is cleared after the override, so the
    // earlier squares cannot be reused.
    QTemporaryDir empty;
    AppPaths::SetResourcesFolderOverride(empty.path());
    Pictures::ClearCacheForTesting();

    QImage area;
    QColor background;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        auto *canvas = dialog->findChild<QWidget *>(QStringLiteral("Canvas1"));
        // The canvas area is cut from the painted window, so any picture drawn there would show up
        // in the pixels.
        area = dialog->grab(canvas->geometry()).toImage();
        background = dialog->palette().color(QPalette::Window);
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
    Messages::ErrorBox(QStringLiteral("No picture"));
    QVERIFY(ModalDialogs::Ran());

    // Every pixel of the 48×48 area must equal the window background, so nothing is drawn when the
    // picture is missing.
    QCOMPARE(area.size(), QSize(48, 48));
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            QCOMPARE(area.pixelColor(x, y).rgb(), background.rgb());
    }
}

void TestMessageDialogs::noticesInARowOpenAfresh_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QColor>("secondIcon");

    // Each row swaps the notice type between calls, so the second dialog must show the other icon,
    // not the one left from the first.
    QTest::newRow("NotifyWindow") << int(InfoMsg) << int(ErrorMsg) << ErrorColour;
    QTest::newRow("NotifyWindow, error first") << int(ErrorMsg) << int(InfoMsg) << ExclaimColour;
    QTest::newRow("NotifyBoxWindow") << int(InfoBox) << int(ErrorBox) << ErrorColour;
    QTest::newRow("NotifyBoxWindow, error first") << int(ErrorBox) << int(InfoBox) << ExclaimColour;
}

void TestMessageDialogs::noticesInARowOpenAfresh()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QColor, secondIcon);

    QPointer<QWidget> firstDialog;
    bool firstGoneBeforeSecond = false;
    QString secondText;
    QColor secondSeenIcon;
    // The two actions are registered one after the other for the two notices in turn. The first
    // one only records its dialog and closes it.
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        firstDialog = dialog;
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        // The first dialog must already be deleted when the second one shows, so each notice opens
        // a new window.
        firstGoneBeforeSecond = firstDialog.isNull();
        secondText = dialog->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
        secondSeenIcon = iconColour(dialog);
        ModalDialogs::ClickButton(dialog, QStringLiteral("btnOk"));
    });
    call(Routine(first), QStringLiteral("first notice"));
    call(Routine(second), QStringLiteral("second notice"));
    QVERIFY(ModalDialogs::Ran());

    QVERIFY(firstGoneBeforeSecond);
    QCOMPARE(secondText, QStringLiteral("second notice"));
    QCOMPARE(secondSeenIcon, secondIcon);
}

void TestMessageDialogs::noticeGivenWhileOpenReusesIt()
{
    // A notice given from within the open notice's wait fills that same
    // window again, and each call returns only once the window has closed.
    QWidget *outer = nullptr;
    QWidget *inner = nullptr;
    QString innerText;
    QColor innerIcon;
    bool innerReturnedAfterClose = false;
    ModalDialogs::WhenModalShown([&](QWidget *dialog) {
        outer = dialog;
        // Registered from inside the open notice, so it handles the nested notice shown in the
        // same window.
        ModalDialogs::WhenModalActive([&](QWidget *again) {
            inner = again;
            innerText = again->findChild<QLabel *>(QStringLiteral("stMsg"))->text();
            innerIcon = iconColour(again);
            ModalDialogs::ClickButton(again, QStringLiteral("btnOk"));
        });
        // This call runs while the outer notice is still waiting, and returns only after the inner
        // action has clicked OK.
        Messages::ErrorMsg(QStringLiteral("second notice"));
        // The outer window must already be hidden when the nested call returns.
        innerReturnedAfterClose = !dialog->isVisible();
    });
    Messages::InfoMsg(QStringLiteral("first notice"));
    QVERIFY(ModalDialogs::Ran());

    QVERIFY(outer);
    // The nested notice must use the very same widget as the outer one.
    QCOMPARE(inner, outer);
    QCOMPARE(innerText, QStringLiteral("second notice"));
    QCOMPARE(innerIcon, ErrorColour);
    QVERIFY(innerReturnedAfterClose);
}

TALLYRA_TEST_MAIN(TestMessageDialogs)
#include "tst_MessageDialogs.moc"
