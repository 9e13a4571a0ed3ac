/*
 * Tests the reason editor: its layout, its title by side and mode, the ten-star rating and how
 * Save writes one side of a decision. The rating can be set by SetRating, by pointer hover and by
 * keys. Every ReasonWindow gets the SoundPlayer member, which plays into a FakeSoundOutput, so a
 * case can count the sounds played and how often the output was prepared. Cases set
 * Globals::EditRecNo to the decision, and Pro, BeforeEditReason and BeforeEditRating to choose the
 * side and the mode. They then run the window modally with EditorFixture::ShowAndRun. Results are
 * read per side by DecisionFixture::StoredSide as a pair of newline-joined reasons and ratings.
 */
#include "DecisionFixture.h"
#include "EditorFixture.h"
#include "FakeSoundOutput.h"
#include "ModalDialogs.h"
#include "TestMain.h"

#include "storage/Globals.h"
#include "storage/SupPrefs.h"
#include "ui/controls/SoundPlayer.h"
#include "ui/editors/ReasonWindow.h"
#include "ui/editors/StarRow.h"
#include "ui/style/Pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using EditorFixture::Message;

namespace {

const QString Sep = QStringLiteral("\n");

// Which stars show FavoriteOn, as their numbers.
QList<int> litStars(const ReasonWindow &window)
{
    // A star counts as lit only if its image matches the lit picture exactly.
    const QImage on = Pictures::FavoriteOn().toImage();
    QList<int> lit;
    // Numbers run from 1, so star n sits at index n - 1.
    for (int n = 1; n <= window.Stars.size(); ++n) {
        if (window.Stars.at(n - 1)->pixmap().toImage() == on)
            lit << n;
    }
    return lit;
}

// oneTo(k) gives 1 to k, the stars expected lit for rating k; oneTo(0) is empty.
QList<int> oneTo(int k)
{
    QList<int> numbers;
    for (int n = 1; n <= k; ++n)
        numbers << n;
    return numbers;
}

// One step of a pointer path: "r1"…"r10" the centre of that star, "r8 edge"
// another point inside star 8, "btnOK" the Save button, "left" the label left
// of the stars, "above" the blank strip over them.
QPoint placeOf(ReasonWindow &window, const QString &step)
{
    // "left" at (40, 58) and "above" at (200, 40) are fixed window points outside every star.
    if (step == QLatin1String("left"))
        return {40, 58};
    if (step == QLatin1String("above"))
        return {200, 40};
    // Star 8's top-left plus (3, 20) lies inside the 25 by 25 star but away from its centre, so
    // the pointer moves without leaving it.
    if (step == QLatin1String("r8 edge"))
        return window.Stars.at(7)->geometry().topLeft() + QPoint(3, 20);
    // Any other step is looked up by object name; Q_ASSERT stops a debug build on an unknown one.
    auto *widget = window.findChild<QWidget *>(step);
    Q_ASSERT(widget);
    return widget->geometry().center();
}

// The dialog's state right after Save was clicked, read before the test closes it. rating holds
// the text Rating() returned.
struct SavedState
{
    bool stillOpen = false;
    QString reason;
    QString rating;
    bool reasonHasFocus = false;
};

} // namespace

class TestReasonWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each slot below, and each name_data slot feeds the
    // slot of the same name.
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void activationTitle_data();
    void activationTitle();
    void setRating_data();
    void setRating();
    void hoverRating_data();
    void hoverRating();
    void starUnderRestingPointerPicksNothing();
    void keyboardRating_data();
    void keyboardRating();
    void starRowInTabOrder();
    void newReasonAppended_data();
    void newReasonAppended();
    void pastedLineBreaksStayOutOfReason_data();
    void pastedLineBreaksStayOutOfReason();
    void editReplaces_data();
    void editReplaces();
    void emptyReasonRefused();
    void unratedReasonNeedsARating();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void databaseFailureKeepsDialogOpen();
    void vanishedDecisionClosesWithoutWriting();

private:
    // Declared before mSound, so it is constructed first and can be handed to the player. The
    // player is reused by the windows of every case.
    FakeSoundOutput mOutput;
    SoundPlayer mSound{mOutput};
};

void TestReasonWindow::init()
{
    ModalDialogs::Reset();
    DecisionFixture::OpenFreshDatabase();
    // Sound is off by default; the cases about sound turn it on themselves.
    SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), false);
    Globals::EditRecNo = -1;
    // Clears the plays and prepare counts recorded in the previous case.
    mOutput.Reset();
}

void TestReasonWindow::cleanup()
{
    DecisionFixture::CloseDatabase();
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestReasonWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("text");

    QTest::newRow("lblTitle") << "lblTitle" << QRect(20, 14, 323, 20) << "Title";
    QTest::newRow("Canvas1") << "Canvas1" << QRect(359, 14, 48, 48) << "";
    QTest::newRow("Label3") << "Label3" << QRect(20, 46, 57, 20) << "Rating";
    // Stars and their number labels step 24 pixels from x 85, so star 10 starts at 85 + 24 × 9 =
    // 301. Each star is 25 wide, so neighbours overlap by one pixel.
    for (int n = 1; n <= 10; ++n) {
        const int left = 85 + 24 * (n - 1);
        const QByteArray star = "r" + QByteArray::number(n);
        QTest::newRow(star.constData())
            << QString::fromLatin1(star) << QRect(left, 46, 25, 25) << "";
        // The number labels are Label4 to Label13, under stars 1 to 10, each showing its star's
        // number.
        const QByteArray label = "Label" + QByteArray::number(n + 3);
        QTest::newRow(label.constData())
            << QString::fromLatin1(label) << QRect(left, 72, 25, 16) << QString::number(n);
    }
    QTest::newRow("Label2") << "Label2" << QRect(20, 96, 57, 20) << "Reason";
    QTest::newRow("edReason") << "edReason" << QRect(85, 96, 322, 22) << "";
    // lblRating holds the current rating as text, starting at "0".
    QTest::newRow("lblRating") << "lblRating" << QRect(44, 138, 33, 20) << "0";
    QTest::newRow("btnOK") << "btnOK" << QRect(235, 138, 80, 20) << "Save";
    QTest::newRow("btnCancel") << "btnCancel" << QRect(327, 138, 80, 20) << "Cancel";
}

void TestReasonWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, area);
    QFETCH(QString, text);

    ReasonWindow window(mSound);
    QCOMPARE(window.size(), QSize(427, 178));
    QCOMPARE(window.minimumSize(), QSize(64, 64));
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), area);
    // Only non-empty expected texts are checked, so picture-only labels pass on geometry alone.
    if (auto *label = qobject_cast<QLabel *>(control); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault() && !button->autoDefault());
    }
    // Names starting with "r" are the stars. They take no focus themselves and open unlit.
    if (name.startsWith(QLatin1Char('r')) && name != QLatin1String("r")) {
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
        QCOMPARE(qobject_cast<QLabel *>(control)->pixmap().toImage(),
                 Pictures::FavoriteOff().toImage());
    }
    // mid(5) drops "Label", so Label4 and up, the star numbers, must be drawn in grey.
    if (name.startsWith(QLatin1String("Label")) && name.mid(5).toInt() >= 4)
        QCOMPARE(control->palette().color(QPalette::WindowText), QColor(0x99, 0x99, 0x99));

    // The rating label is never shown, not even with the dialog.
    EditorFixture::ShowAndRun(window, [&](QWidget *) { window.close(); });
    QVERIFY(ModalDialogs::Ran());
    // Checked after the dialog has been shown, so showing the window did not reveal the rating
    // label.
    QVERIFY(window.lblRating->isHidden());
}

void TestReasonWindow::activationTitle_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QString>("beforeReason");
    QTest::addColumn<QString>("beforeRating");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("addPicture");
    QTest::addColumn<QString>("windowTitle");

    // Pro titles are green and con titles red.
    const QColor green(0x00, 0x80, 0x40);
    const QColor red(0x80, 0x00, 0x00);
    QTest::newRow("new pro") << true << ""
                             << ""
                             << "Create a new pro reason" << green << true
                             << "New Pro Reason — Quorvane Tallyra";
    QTest::newRow("new con") << false << ""
                             << ""
                             << "Create a new con reason" << red << true
                             << "New Con Reason — Quorvane Tallyra";
    // Edit mode shows the edit picture instead of the add picture.
    QTest::newRow("edit pro") << true << "Cheap"
                              << "7"
                              << "Edit pro reason" << green << false
                              << "Edit Pro Reason — Quorvane Tallyra";
    QTest::newRow("edit con") << false << "Slow"
                              << "3"
                              << "Edit con reason" << red << false
                              << "Edit Con Reason — Quorvane Tallyra";
    // A stored reason without a rating is still an existing reason.
    QTest::newRow("edit with empty rating")
        << true << "Cheap"
        << ""
        << "Edit pro reason" << green << false << "Edit Pro Reason — Quorvane Tallyra";
}

void TestReasonWindow::activationTitle()
{
    QFETCH(bool, pro);
    QFETCH(QString, beforeReason);
    QFETCH(QString, beforeRating);
    QFETCH(QString, title);
    QFETCH(QColor, colour);
    QFETCH(bool, addPicture);
    QFETCH(QString, windowTitle);

    ReasonWindow window(mSound);
    window.Pro = pro;
    window.BeforeEditReason = beforeReason;
    window.BeforeEditRating = beforeRating;
    QString shownWindowTitle;
    QString shownTitle;
    QColor shownColour;
    QImage shownPicture;
    // Read while shown: Pro and the before-edit values were set after construction, so they take
    // effect only by then.
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        shownTitle = window.lblTitle->text();
        shownWindowTitle = window.windowTitle();
        shownColour = window.lblTitle->palette().color(QPalette::WindowText);
        shownPicture = window.Canvas1->pixmap().toImage();
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownWindowTitle, windowTitle);
    QCOMPARE(shownColour, colour);
    const QPixmap expected = addPicture ? Pictures::SymbolAdd48() : Pictures::Edit48();
    // Without this check an empty picture on both sides would also pass.
    QVERIFY(!expected.isNull());
    QCOMPARE(shownPicture, expected.toImage());
}

void TestReasonWindow::setRating_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("rating");

    QTest::newRow("5") << 5 << 5;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("10") << 10 << 10;
    // Values outside 1 to 10 fall back to 1 rather than to the nearer end, so 11 gives 1, not 10.
    QTest::newRow("0 becomes 1") << 0 << 1;
    QTest::newRow("11 becomes 1") << 11 << 1;
    QTest::newRow("negative becomes 1") << -4 << 1;
}

void TestReasonWindow::setRating()
{
    QFETCH(int, n);
    QFETCH(int, rating);

    // Sound is on to prove that SetRating itself plays nothing.
    SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), true);
    ReasonWindow window(mSound);
    // Starting from 7 makes every row a change, so the row for 1 also proves stars 2 to 7 are
    // turned off.
    window.SetRating(7);
    window.SetRating(n);
    QCOMPARE(window.Rating(), QString::number(rating));
    // The hidden label always holds the same text as Rating().
    QCOMPARE(window.lblRating->text(), QString::number(rating));
    QCOMPARE(litStars(window), oneTo(rating));
    QVERIFY(mOutput.Plays().isEmpty());
}

void TestReasonWindow::hoverRating_data()
{
    QTest::addColumn<QString>("soundPref");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("sounds");

    const QString on = SupPrefs::BoolText(true);
    const QString off = SupPrefs::BoolText(false);
    // One sound for each star the pointer enters, and none for leaving the row or moving inside a
    // star.
    QTest::newRow("star 8") << on << QStringList{"r8"} << 8 << 1;
    QTest::newRow("star 8, then down to Save") << on << QStringList{"r8", "btnOK"} << 8 << 1;
    // Leaving the row keeps the last star entered: sweeping left past star 1 ends at 1 after five
    // sounds.
    QTest::newRow("sweep left off star 1")
        << on << QStringList{"r5", "r4", "r3", "r2", "r1", "left"} << 1 << 5;
    // Leaving upward from star 10 keeps 10.
    QTest::newRow("up to star 10") << on << QStringList{"r9", "r10", "above"} << 10 << 2;
    QTest::newRow("moving inside a star") << on << QStringList{"r8", "r8 edge"} << 8 << 1;
    // Entering star 8 again after leaving plays again, though the rating stays 8.
    QTest::newRow("entering the same star again")
        << on << QStringList{"r8", "above", "r8"} << 8 << 2;
    // The last star entered wins: 3, then 7, then 2 gives 2, with three sounds.
    QTest::newRow("back and forth") << on << QStringList{"r3", "r7", "r2"} << 2 << 3;
    // The stored preference word is matched ignoring case.
    QTest::newRow("sound word in other case") << on.toUpper() << QStringList{"r3", "r4"} << 4 << 2;
    QTest::newRow("sound off") << off << QStringList{"r3", "r4"} << 4 << 0;
    // A missing preference counts as off.
    QTest::newRow("sound preference missing") << "" << QStringList{"r6"} << 6 << 0;
}

void TestReasonWindow::hoverRating()
{
    QFETCH(QString, soundPref);
    QFETCH(QStringList, path);
    QFETCH(int, rating);
    QFETCH(int, sounds);

    // The raw word is stored, not a bool, to test how the window reads the preference.
    SupPrefs::PutPref(QStringLiteral("RatingSound"), soundPref);
    ReasonWindow window(mSound);
    // Starting at 5 means every row's result shows the pointer's effect.
    window.SetRating(5);
    QString shownRating;
    QList<int> shownStars;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // PointerIn brings the pointer into the window, then PointAt moves it to each step of the
        // path in turn.
        EditorFixture::PointerIn(window);
        for (const QString &step : path)
            EditorFixture::PointAt(window, placeOf(window, step));
        shownRating = window.Rating();
        shownStars = litStars(window);
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(shownRating, QString::number(rating));
    QCOMPARE(shownStars, oneTo(rating));
    // Every play is the "Pop" sound at half volume.
    QCOMPARE(mOutput.Plays().size(), sounds);
    for (const FakeSoundOutput::Played &played : mOutput.Plays()) {
        QCOMPARE(played.Name(), QStringLiteral("Pop"));
        QCOMPARE(played.volume, std::optional<qreal>(0.5));
    }
    // With the sound on, the output got ready once, when the window opened.
    QCOMPARE(mOutput.PrepareCount(), sounds > 0 ? 1 : 0);
}

void TestReasonWindow::starUnderRestingPointerPicksNothing()
{
    SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), true);
    ReasonWindow window(mSound);
    window.SetRating(5);
    QString afterOpening;
    QString afterMoving;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // The window appeared under a pointer that has not moved since.
        QLabel *star = window.Stars.at(1);
        // Star 2 gets an enter event at the cursor's own position, as when a window opens under a
        // still pointer. The rating must stay 5 and nothing must play.
        const QPointF resting = QCursor::pos();
        QEnterEvent appeared(star->mapFromGlobal(resting), resting, resting);
        QApplication::sendEvent(star, &appeared);
        afterOpening = window.Rating();
        EditorFixture::PointerIn(window);
        EditorFixture::PointAt(window, placeOf(window, QStringLiteral("r3")));
        afterMoving = window.Rating();
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(afterOpening, QStringLiteral("5"));
    QCOMPARE(afterMoving, QStringLiteral("3"));
    // Only the real move to star 3 played a sound.
    QCOMPARE(mOutput.Plays().size(), 1);
}

void TestReasonWindow::newReasonAppended_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("star"); // empty: the stars are not touched
    QTest::addColumn<QString>("reasonsAfter");
    QTest::addColumn<QString>("ratingsAfter");

    // With the stars untouched, the preset 5 is stored.
    QTest::newRow("pro, stars untouched") << true << "Cheaper"
                                          << ""
                                          << "Cheap\nFast\nCheaper"
                                          << "7\n5\n5";
    // The blanks and tab around the reason are trimmed, and hovering star 8 sets the rating.
    QTest::newRow("pro, trimmed, star 8") << true << "  \tCheaper  "
                                          << "r8"
                                          << "Cheap\nFast\nCheaper"
                                          << "7\n5\n8";
    // Adding a text that is already there appends a second entry instead of merging.
    QTest::newRow("pro, same text again") << true << "Cheap"
                                          << "r7"
                                          << "Cheap\nFast\nCheap"
                                          << "7\n5\n7";
    // On an empty side the result has no leading separator.
    QTest::newRow("con, to an empty side") << false << "Slow"
                                           << "r2"
                                           << "Slow"
                                           << "2";
}

void TestReasonWindow::newReasonAppended()
{
    QFETCH(bool, pro);
    QFETCH(QString, typed);
    QFETCH(QString, star);
    QFETCH(QString, reasonsAfter);
    QFETCH(QString, ratingsAfter);

    // Two pros and no cons to start with.
    const int id =
        DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", "7"}, {"Fast", "5"}});
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    window.Pro = pro;
    // Preset to 5, the rating the stars-untouched row expects.
    window.SetRating(5);
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        QTest::keyClicks(window.edReason, typed);
        EditorFixture::PointerIn(window);
        if (!star.isEmpty())
            EditorFixture::PointAt(window, placeOf(window, star));
        // Return in the reason field saves.
        QTest::keyClick(window.edReason, Qt::Key_Return);
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    QCOMPARE(saved.count(), 1);
    // Saved carries which side was written.
    QCOMPARE(saved.at(0).at(0).toBool(), pro);
    QCOMPARE(DecisionFixture::StoredSide(id, pro), qMakePair(reasonsAfter, ratingsAfter));
    // The other side is not touched.
    const QPair<QString, QString> other =
        pro ? qMakePair(QString(), QString())
            : qMakePair(QStringLiteral("Cheap\nFast"), QStringLiteral("7\n5"));
    QCOMPARE(DecisionFixture::StoredSide(id, !pro), other);
    // EditRecNo keeps the decision's id after saving.
    QCOMPARE(Globals::EditRecNo, id);
}

void TestReasonWindow::pastedLineBreaksStayOutOfReason_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");

    QTest::newRow("line feed") << "Quick\nand cheap"
                               << "Quick and cheap";
    QTest::newRow("carriage return and line feed") << "Quick\r\nand cheap"
                                                   << "Quick and cheap";
    QTest::newRow("carriage return") << "Quick\rand cheap"
                                     << "Quick and cheap";
    // Breaks around the text vanish completely after trimming, leaving no stray spaces.
    QTest::newRow("around the text") << "\n  Quick\n\n"
                                     << "Quick";
}

void TestReasonWindow::pastedLineBreaksStayOutOfReason()
{
    QFETCH(QString, pasted);
    QFETCH(QString, stored);

    // A line break inside a reason would split it in two when the list is
    // read back and shift every later rating.
    const int id =
        DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", "7"}, {"Fast", "5"}});
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    window.SetRating(5);
    QString shown;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        QGuiApplication::clipboard()->setText(pasted);
        // Pasting with Ctrl+V goes through the field's own paste handling before the save.
        QTest::keyClick(window.edReason, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window.edReason, Qt::Key_Return);
        // Read after the save: the field holds the same cleaned text that was stored.
        shown = window.edReason->text();
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    QCOMPARE(shown, stored);
    // The pasted reason is appended to the two existing pros, rated with the preset 5.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Cheap\nFast\n") + stored, QStringLiteral("7\n5\n5")));
}

void TestReasonWindow::editReplaces_data()
{
    QTest::addColumn<bool>("pro");
    QTest::addColumn<DecisionFixture::Reasons>("stored");
    QTest::addColumn<QString>("beforeReason");
    QTest::addColumn<QString>("beforeRating");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("star");
    QTest::addColumn<QString>("reasonsAfter");
    QTest::addColumn<QString>("ratingsAfter");

    // "Cheap" and "CHEAP", both rated 7, match the edited "cheap"/7 ignoring case. Both go, and
    // one "cheaper" rated 8 is appended.
    const DecisionFixture::Reasons three{{"Cheap", "7"}, {"Fast", "5"}, {"CHEAP", "7"}};
    QTest::newRow("identical entries collapse") << true << three << "cheap"
                                                << "7"
                                                << "cheaper"
                                                << "r8"
                                                << "Fast\ncheaper"
                                                << "5\n8";
    // Even an unchanged edit is removed and appended, so "Slow" moves behind "Loud".
    QTest::newRow("unchanged moves to the end")
        << false << DecisionFixture::Reasons{{"Slow", "3"}, {"Loud", "6"}} << "Slow"
        << "3"
        << "Slow"
        << ""
        << "Loud\nSlow"
        << "6\n3";
    // Only the entry matching both the text and the before-edit rating is replaced; "Cheap" rated
    // 4 stays.
    QTest::newRow("same text, other rating is kept")
        << true << DecisionFixture::Reasons{{"Cheap", "7"}, {"Cheap", "4"}} << "Cheap"
        << "7"
        << "Cheap"
        << "r2"
        << "Cheap\nCheap"
        << "4\n2";
    // No star is touched, so the rating loaded from BeforeEditRating, 7, is saved.
    QTest::newRow("only entry") << true << DecisionFixture::Reasons{{"Cheap", "7"}} << "Cheap"
                                << "7"
                                << "Very cheap"
                                << ""
                                << "Very cheap"
                                << "7";
    // An unrated reason is replaced, not saved beside a copy of itself.
    QTest::newRow("empty rating replaced")
        << true << DecisionFixture::Reasons{{"Fast", "5"}, {"Cheap", ""}} << "Cheap"
        << ""
        << "Cheap"
        << "r7"
        << "Fast\nCheap"
        << "5\n7";
    // The unrated reasons left in front keep their empty places: each rating
    // stays with its own reason.
    QTest::newRow("unrated reasons before the edited one")
        << false << DecisionFixture::Reasons{{"Slow", ""}, {"Loud", ""}, {"Far", "4"}} << "Slow"
        << ""
        << "Slower"
        << "r6"
        << "Loud\nFar\nSlower"
        << "\n4\n6";
}

void TestReasonWindow::editReplaces()
{
    QFETCH(bool, pro);
    QFETCH(DecisionFixture::Reasons, stored);
    QFETCH(QString, beforeReason);
    QFETCH(QString, beforeRating);
    QFETCH(QString, typed);
    QFETCH(QString, star);
    QFETCH(QString, reasonsAfter);
    QFETCH(QString, ratingsAfter);

    // The reasons are stored on the side under test, and the other side is left empty.
    const int id = pro ? DecisionFixture::AddDecision(QStringLiteral("Car"), stored)
                       : DecisionFixture::AddDecision(QStringLiteral("Car"), {}, stored);
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    window.Pro = pro;
    window.BeforeEditReason = beforeReason;
    window.BeforeEditRating = beforeRating;
    window.edReason->setText(beforeReason);
    // Loads the before values into the window. An empty BeforeEditRating gives toInt() 0, which
    // SetRating turns into 1.
    window.SetRating(beforeRating.toInt());
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // setText replaces the before-edit text loaded above.
        window.edReason->setText(typed);
        EditorFixture::PointerIn(window);
        if (!star.isEmpty())
            EditorFixture::PointAt(window, placeOf(window, star));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    QCOMPARE(DecisionFixture::StoredSide(id, pro), qMakePair(reasonsAfter, ratingsAfter));
    // Editing one side never writes the other.
    QCOMPARE(DecisionFixture::StoredSide(id, !pro), qMakePair(QString(), QString()));
}

void TestReasonWindow::keyboardRating_data()
{
    QTest::addColumn<bool>("sound");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("sounds");

    // Right and Left step by one, each step playing once.
    QTest::newRow("right") << true << 5 << QList<int>{Qt::Key_Right} << 6 << 1;
    QTest::newRow("left twice") << true << 5 << QList<int>{Qt::Key_Left, Qt::Key_Left} << 3 << 2;
    // At either end the key changes nothing and plays nothing.
    QTest::newRow("left stops at 1") << true << 1 << QList<int>{Qt::Key_Left} << 1 << 0;
    QTest::newRow("right stops at 10") << true << 10 << QList<int>{Qt::Key_Right} << 10 << 0;
    // Home jumps to 1 and End to 10.
    QTest::newRow("home") << true << 7 << QList<int>{Qt::Key_Home} << 1 << 1;
    QTest::newRow("end") << true << 2 << QList<int>{Qt::Key_End} << 10 << 1;
    QTest::newRow("digit 8") << true << 5 << QList<int>{Qt::Key_8} << 8 << 1;
    QTest::newRow("digit 1") << true << 5 << QList<int>{Qt::Key_1} << 1 << 1;
    // The digit 0 stands for 10.
    QTest::newRow("0 is 10") << true << 5 << QList<int>{Qt::Key_0} << 10 << 1;
    // Like entering the lit star again with the pointer.
    QTest::newRow("digit of the rating") << true << 4 << QList<int>{Qt::Key_4} << 4 << 1;
    // 3 then Right gives 4, with one sound for each key.
    QTest::newRow("digit then right")
        << true << 5 << QList<int>{Qt::Key_3, Qt::Key_Right} << 4 << 2;
    // Letters, Up and Space leave the rating at 5 silently.
    QTest::newRow("other keys rate nothing")
        << true << 5 << QList<int>{Qt::Key_A, Qt::Key_Up, Qt::Key_Space} << 5 << 0;
    // With sound off, 9 then Left still gives 8, silently.
    QTest::newRow("sound off") << false << 5 << QList<int>{Qt::Key_9, Qt::Key_Left} << 8 << 0;
}

// The focused star row rates like the pointer: same stars, same sound, and
// Save stores what it picked.
void TestReasonWindow::keyboardRating()
{
    QFETCH(bool, sound);
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, rating);
    QFETCH(int, sounds);

    const int id = DecisionFixture::AddDecision(QStringLiteral("Car"));
    Globals::EditRecNo = id;
    SupPrefs::PutBoolPref(QStringLiteral("RatingSound"), sound);
    ReasonWindow window(mSound);
    window.SetRating(start);
    window.edReason->setText(QStringLiteral("Cheap"));
    QString shownRating;
    QList<int> shownStars;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // The star row must hold focus for the keys to rate.
        window.starRow->setFocus();
        for (const int key : keys)
            ModalDialogs::PressKey(&window, Qt::Key(key));
        shownRating = window.Rating();
        shownStars = litStars(window);
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(shownRating, QString::number(rating));
    QCOMPARE(shownStars, oneTo(rating));
    QCOMPARE(mOutput.Plays().size(), sounds);
    for (const FakeSoundOutput::Played &played : mOutput.Plays())
        QCOMPARE(played.volume, std::optional<qreal>(0.5));
    // Pro is left at its default, and the pro side stores the rating the keys picked.
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Cheap"), QString::number(rating)));
}

// The dialog opens in the reason field as before; the star row sits between
// the rating and the reason field in the tab order, and Escape still closes.
void TestReasonWindow::starRowInTabOrder()
{
    ReasonWindow window(mSound);
    window.SetRating(5);
    QStringList focusPath;
    bool closedByEscape = false;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        const auto focused = [&] {
            QWidget *widget = QApplication::focusWidget();
            focusPath.append(widget ? widget->objectName() : QStringLiteral("none"));
        };
        // Focus opens in edReason. Shift+Tab reaches the star row, and the four Tabs visit
        // edReason, btnOK, btnCancel and the star row again.
        focused();
        ModalDialogs::PressKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        focused();
        for (int i = 0; i < 4; ++i) {
            ModalDialogs::PressKey(&window, Qt::Key_Tab);
            focused();
        }
        // With focus on the star row, Escape still closes, so the row must not swallow it.
        ModalDialogs::PressKey(&window, Qt::Key_Escape);
        closedByEscape = !window.isVisible();
        if (!closedByEscape)
            window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(focusPath,
             (QStringList{"edReason", "StarRow", "edReason", "btnOK", "btnCancel", "StarRow"}));
    QVERIFY(closedByEscape);
    // The stars span 85 to 326 across and 46 to 71 down, so the row adds 2 pixels left, right and
    // above and 1 below.
    QCOMPARE(window.starRow->geometry(), QRect(83, 44, 245, 28));
}

void TestReasonWindow::emptyReasonRefused()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Car"));
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    window.SetRating(5);
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    QList<Message> messages;
    SavedState seen;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        EditorFixture::PointerIn(window);
        // A star is picked first, to show that a refusal keeps the rating: 9 stays.
        EditorFixture::PointAt(window, placeOf(window, QStringLiteral("r9")));
        window.edReason->setText(QStringLiteral("   "));
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        seen = {window.isVisible(), window.edReason->text(), window.Rating(),
                window.focusWidget() == window.edReason};
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyWindow"));
    QCOMPARE(messages.at(0).text, QStringLiteral("You need to supply a reason."));
    QVERIFY(seen.stillOpen);
    // A blank reason is cleared from the field.
    QCOMPARE(seen.reason, QString());
    QCOMPARE(seen.rating, QStringLiteral("9"));
    QVERIFY(seen.reasonHasFocus);
    QCOMPARE(saved.count(), 0);
    QCOMPARE(DecisionFixture::StoredSide(id, true), qMakePair(QString(), QString()));
}

// A reason without a rating opens with no star lit; Save waits for one.
void TestReasonWindow::unratedReasonNeedsARating()
{
    const int id =
        DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", ""}, {"Fast", "5"}});
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    window.BeforeEditReason = QStringLiteral("Cheap");
    window.edReason->setText(window.BeforeEditReason);
    // Leaves every star off and Rating() at "0".
    window.SetNoRating();
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    QList<Message> messages;
    // Starts as {-1}, so an empty list below can only have come from litStars.
    QList<int> litAtOpening{-1};
    SavedState refused;
    bool starRowFocused = false;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        litAtOpening = litStars(window);
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        refused = {window.isVisible(), window.edReason->text(), window.Rating(), false};
        // After this refusal focus goes to the star row, where a rating is missing, not to the
        // reason field.
        starRowFocused = window.focusWidget() == window.starRow;
        // The refused save wrote nothing: "Cheap" still has its empty rating.
        QCOMPARE(DecisionFixture::StoredSide(id, true),
                 qMakePair(QStringLiteral("Cheap\nFast"), QStringLiteral("\n5")));
        // The keys rate from nothing lit: Right picks the first star.
        QTest::keyClick(window.starRow, Qt::Key_Right);
        // Rated 1 now, the save replaces "Cheap" and appends it after "Fast".
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(litAtOpening, QList<int>());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("You need to supply a rating."));
    QVERIFY(refused.stillOpen);
    QCOMPARE(refused.reason, QStringLiteral("Cheap"));
    QCOMPARE(refused.rating, QStringLiteral("0"));
    QVERIFY(starRowFocused);
    // Only the second click emitted Saved.
    QCOMPARE(saved.count(), 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Fast\nCheap"), QStringLiteral("5\n1")));
}

void TestReasonWindow::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("close box") << "close box";
}

void TestReasonWindow::cancelWritesNothing()
{
    QFETCH(QString, how);

    const int id = DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", "7"}});
    Globals::EditRecNo = id;
    ReasonWindow window(mSound);
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        // A typed reason and a hovered star 4 are both discarded on close.
        QTest::keyClicks(window.edReason, QStringLiteral("Fast"));
        EditorFixture::PointerIn(window);
        EditorFixture::PointAt(window, placeOf(window, QStringLiteral("r4")));
        window.edReason->setFocus();
        // The route each row names: Escape, the Cancel button or the close box.
        EditorFixture::CloseWithout(window, how);
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    QCOMPARE(saved.count(), 0);
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Cheap"), QStringLiteral("7")));
}

void TestReasonWindow::databaseFailureKeepsDialogOpen()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", "7"}});
    Globals::EditRecNo = id;
    // Adding a reason is expected to write through the decision row's UPDATE, so failing UPDATE is
    // enough.
    EditorFixture::FailWrites(QStringLiteral("UPDATE"));
    EditorFixture::StartPendingChange();
    ReasonWindow window(mSound);
    window.SetRating(5);
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    QList<Message> messages;
    SavedState seen;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        window.edReason->setText(QStringLiteral("Fast"));
        EditorFixture::PointerIn(window);
        EditorFixture::PointAt(window, placeOf(window, QStringLiteral("r6")));
        ModalDialogs::WhenModalShown(EditorFixture::Answer(&messages));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
        seen = {window.isVisible(), window.edReason->text(), window.Rating(), false};
        window.close();
    });
    QVERIFY(ModalDialogs::Ran());
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).window, QStringLiteral("NotifyBoxWindow"));
    QVERIFY2(messages.at(0).text.startsWith(QStringLiteral("Database error: 19\n")),
             qPrintable(messages.at(0).text));
    // The failed save did not keep the change started before it.
    QVERIFY(!EditorFixture::PendingChangeKept());
    QVERIFY(seen.stillOpen);
    QCOMPARE(seen.reason, QStringLiteral("Fast"));
    // The star picked before the failure stays chosen.
    QCOMPARE(seen.rating, QStringLiteral("6"));
    QCOMPARE(saved.count(), 0);
    // Writes are allowed again before the side is read back.
    EditorFixture::AllowWrites();
    QCOMPARE(DecisionFixture::StoredSide(id, true),
             qMakePair(QStringLiteral("Cheap"), QStringLiteral("7")));
}

void TestReasonWindow::vanishedDecisionClosesWithoutWriting()
{
    const int id = DecisionFixture::AddDecision(QStringLiteral("Car"), {{"Cheap", "7"}});
    // id + 1 names a row that does not exist in this database.
    Globals::EditRecNo = id + 1;
    ReasonWindow window(mSound);
    // Mirrors the add command, which starts the editor rated 5.
    window.SetRating(5); // as the add command does
    QSignalSpy saved(&window, &ReasonWindow::Saved);
    QList<Message> messages;
    EditorFixture::ShowAndRun(window, [&](QWidget *) {
        window.edReason->setText(QStringLiteral("Fast"));
        ModalDialogs::ClickButton(&window, QStringLiteral("btnOK"));
    });
    QVERIFY(ModalDialogs::Ran());
    QVERIFY(!window.isVisible());
    // No Saved signal is emitted when the decision row is gone.
    QCOMPARE(saved.count(), 0);
    // The existing decision's pros are untouched.
    QCOMPARE(EditorFixture::Read(id).pros, QStringLiteral("Cheap"));
}

TALLYRA_TEST_MAIN(TestReasonWindow)
#include "tst_ReasonWindow.moc"
