/*
 * Checks AddRemoveButtons, a control in two halves whose left half raises Add and whose right half
 * raises Remove. It loads six generated pictures through the resource folder and compares grabs of
 * the control against them. initTestCase builds the pictures and writes them to a temporary
 * folder. init points AppPaths at that folder and clears the Pictures cache before each test, and
 * cleanup deletes the host, which takes the control with it. makeHost parents the control in a
 * host window, filters both widgets to count paints and key presses, and records each raised
 * signal together with the look drawn at that moment. look names the picture each half shows, so
 * tests can compare it with expectedLook.
 */
#include "TestMain.h"

#include "storage/AppPaths.h"
#include "ui/controls/AddRemoveButtons.h"
#include "ui/style/Pictures.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The pair sits at (10, 10) in a magenta host, so whatever the control leaves
// undrawn shows magenta. The six pictures are small PNG files written by the
// test: each has its own colour, a gradient that exposes a shifted drawing
// and transparent pixels that expose anything drawn underneath.
class TestAddRemoveButtons : public QObject
{
    Q_OBJECT

private:
    // Used both for the host palette and for the empty areas of the expected images, so undrawn
    // pixels match exactly.
    static constexpr QRgb kHostColour = 0xffff00ff;

    // Holds the full set of picture files for the whole run; tests that need some pictures left
    // out write their own folder.
    QTemporaryDir mPictureDir;
    // The generated images by resource name, kept in memory as the reference for every comparison.
    QHash<QString, QImage> mPictures;
    std::unique_ptr<QWidget> mHost;
    // Owned by mHost through Qt parenting, so cleanup resets only the host.
    AddRemoveButtons *mButtons = nullptr;
    // Counted by eventFilter: paint events on the control, and key presses that reach the host.
    int mPaints = 0;
    int mHostKeys = 0;
    QStringList mRaised;    // Add and Remove, in the order raised
    QString mLookInHandler; // what the last handler saw drawn

    // Each list runs released, pressed, disabled; the first entry also fixes the size that shownIn
    // crops.
    static QStringList addNames() { return {"PicAdd", "PicAddPressed", "PicAddDisabled"}; }
    static QStringList removeNames()
    {
        return {"PicRemove", "PicRemovePressed", "PicRemoveDisabled"};
    }

    // A pixel is transparent when (x + 2y + seed) % 7 is 0, so each seed puts its holes on a
    // different diagonal. Elsewhere red is seed * 40 and green and blue grow with x and y. With
    // seeds 1 to 6, red runs from 40 to 240; in the 23 by 20 pictures green reaches 220 and blue
    // 228, all within 255.
    static QImage makePicture(QSize size, int seed)
    {
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const bool hole = (x + 2 * y + seed) % 7 == 0;
                image.setPixel(x, y, hole ? qRgba(0, 0, 0, 0) : qRgb(seed * 40, x * 10, y * 12));
            }
        }
        return image;
    }

    // Writes the pictures into folder, all but those named in missing.
    bool writePictures(const QString &folder, const QStringList &missing) const
    {
        // Iterates the in-memory pictures, so the file names written are exactly the names
        // initTestCase inserted.
        for (auto it = mPictures.cbegin(); it != mPictures.cend(); ++it) {
            if (missing.contains(it.key()))
                continue;
            // The files keep their historic ending but hold PNG.
            if (!it.value().save(folder + "/" + it.key() + ".pct", "PNG"))
                return false;
        }
        return true;
    }

    QImage shot() const
    {
        // Grabs only the control's rectangle from the host, so the host's fill shows wherever the
        // control did not draw. RGB32 drops alpha, so pixels compare directly with onHost's
        // images.
        return mHost->grab(mButtons->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The picture as it shows over the host: its holes are magenta.
    QImage onHost(const QString &name, QSize size) const
    {
        // An empty name gives the bare host colour, which shownIn reads as "none".
        QImage image(size, QImage::Format_RGB32);
        image.fill(kHostColour);
        if (!name.isEmpty()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, mPictures.value(name));
        }
        return image;
    }

    // Which of the candidates fills the area at left, "none" when it is
    // all host colour, "?" for anything else.
    QString shownIn(const QImage &image, int left, const QStringList &candidates) const
    {
        // All candidates of one half share a size, taken from the first: 23 by 20 for Add, 22 by
        // 20 for Remove.
        const QSize size(mPictures.value(candidates.first()).size());
        const QImage area = image.copy(QRect(QPoint(left, 0), size));
        for (const QString &name : candidates) {
            // The match must be exact, so a picture drawn one pixel off, or over another one,
            // reads as "?".
            if (area == onHost(name, size))
                return name;
        }
        return area == onHost({}, size) ? QStringLiteral("none") : QStringLiteral("?");
    }

    QString look() const
    {
        const QImage image = shot();
        // The Add half starts at column 0 and the Remove half at column 23, just past the
        // 23-column Add picture. The result is a string such as "PicAdd|PicRemovePressed".
        return shownIn(image, 0, addNames()) + "|" + shownIn(image, 23, removeNames());
    }

    static QString expectedLook(bool addEnabled, bool removeEnabled, int pressed)
    {
        // pressed is 0 for none, 1 for Add and 2 for Remove. A pressed half shows its pressed
        // picture whatever its flag, so (false, true, 1) gives "PicAddPressed|PicRemove".
        const QString add = pressed == 1 ? "PicAddPressed"
                            : addEnabled ? "PicAdd"
                                         : "PicAddDisabled";
        const QString remove = pressed == 2    ? "PicRemovePressed"
                               : removeEnabled ? "PicRemove"
                                               : "PicRemoveDisabled";
        return add + "|" + remove;
    }

    void makeHost(bool show)
    {
        mHost = std::make_unique<QWidget>();
        // The host fills itself with kHostColour, so any pixel the control leaves undrawn grabs as
        // that colour.
        mHost->setAutoFillBackground(true);
        QPalette palette = mHost->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kHostColour));
        mHost->setPalette(palette);
        // 65 by 40 leaves room for the 45 by 20 control at (10, 10) and for the field that
        // clickLeavesTheFocusWhereItWas puts below it.
        mHost->resize(65, 40);
        mButtons = new AddRemoveButtons(mHost.get());
        mButtons->move(10, 10);
        // Both filters feed eventFilter's counters and are installed before the host is shown, so
        // the first paint is counted.
        mButtons->installEventFilter(this);
        mHost->installEventFilter(this);
        // Each handler records the look at the moment of emission, which lets tests check what is
        // drawn while the handler runs.
        connect(mButtons, &AddRemoveButtons::Add, this, [this] {
            mRaised.append("Add");
            mLookInHandler = look();
        });
        connect(mButtons, &AddRemoveButtons::Remove, this, [this] {
            mRaised.append("Remove");
            mLookInHandler = look();
        });
        if (show) {
            mHost->show();
            // Waiting for exposure makes the first paint and Open happen before the caller's
            // checks.
            QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
        }
    }

    QAccessibleInterface *half(int index) const
    {
        // Returns the half at index, 0 for Add and 1 for Remove, or null when no accessible
        // interface is found for the control.
        QAccessibleInterface *pair = QAccessible::queryAccessibleInterface(mButtons);
        return pair ? pair->child(index) : nullptr;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counts but never consumes: the base call returns false, so every event still reaches its
        // target.
        if (watched == mButtons && event->type() == QEvent::Paint)
            ++mPaints;
        if (watched == mHost.get() && event->type() == QEvent::KeyPress)
            ++mHostKeys;
        return QObject::eventFilter(watched, event);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mPictureDir.isValid());
        const QStringList names = addNames() + removeNames();
        for (int i = 0; i < names.size(); ++i) {
            // The first three names are Add pictures, 23 by 20, and the last three are Remove
            // pictures, 22 by 20. Seeds 1 to 6 give each picture its own red.
            const QSize size = i < 3 ? QSize(23, 20) : QSize(22, 20);
            mPictures.insert(names.at(i), makePicture(size, i + 1));
        }
        QVERIFY(writePictures(mPictureDir.path(), {}));
    }

    void init()
    {
        // Every test starts from the full picture folder, even after paintsThePicturesInPlace
        // pointed the resources at a partial one.
        AppPaths::SetResourcesFolderOverride(mPictureDir.path());
        // Cleared after the override, so nothing cached under an earlier folder is drawn in this
        // test.
        Pictures::ClearCacheForTesting();
        mPaints = 0;
        mHostKeys = 0;
        mRaised.clear();
        mLookInHandler.clear();
    }

    void cleanup()
    {
        // Deleting the host deletes the control it parents, so the raw pointer is cleared next to
        // keep it from dangling.
        mHost.reset();
        mButtons = nullptr;
    }

    void cleanupTestCase()
    {
        // Puts the resource folder back to its default before the temporary folder goes away with
        // the test object.
        AppPaths::SetResourcesFolderOverride({});
        Pictures::ClearCacheForTesting();
    }

    void startsReleasedWithBothHalvesEnabled()
    {
        makeHost(true);
        // 45 by 20 is the two pictures side by side: 23 + 22 columns and 20 rows.
        QCOMPARE(mButtons->size(), QSize(45, 20));
        QVERIFY(mButtons->AddEnabled());
        QVERIFY(mButtons->RemoveEnabled());
        QCOMPARE(look(), "PicAdd|PicRemove");
    }

    void openIsRaisedOnceBeforeTheFirstPaint()
    {
        makeHost(false);
        QSignalSpy open(mButtons, &AddRemoveButtons::Open);
        // Stays -1 unless Open fires; the lambda stores mPaints as it was at emission, which must
        // still be 0.
        int paintsAtOpen = -1;
        connect(mButtons, &AddRemoveButtons::Open, this, [&] { paintsAtOpen = mPaints; });
        QCOMPARE(open.count(), 0);

        mHost->show();
        QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
        QCOMPARE(open.count(), 1);
        QCOMPARE(paintsAtOpen, 0);
        // QTRY because the first paint may arrive after exposure is reported.
        QTRY_VERIFY(mPaints > 0);

        // Closing the main window only hides it; showing it again is no new open.
        mHost->hide();
        mHost->show();
        QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
        QCOMPARE(open.count(), 1);
    }

    // The holder sets the flags before its window is first shown (a main
    // window that starts hidden); opening must not turn them back on.
    void flagsWrittenBeforeOpeningAreKept()
    {
        makeHost(false);
        mButtons->setAddEnabled(false);
        mButtons->setRemoveEnabled(false);
        mHost->show();
        QVERIFY(QTest::qWaitForWindowExposed(mHost.get()));
        QVERIFY(!mButtons->AddEnabled());
        QVERIFY(!mButtons->RemoveEnabled());
        QCOMPARE(look(), "PicAddDisabled|PicRemoveDisabled");
    }

    void everyWriteRedrawsAtOnce_data()
    {
        QTest::addColumn<bool>("removeHalf");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("expectedLook");
        QTest::newRow("add, same value") << false << true << "PicAdd|PicRemove";
        QTest::newRow("add, new value") << false << false << "PicAddDisabled|PicRemove";
        QTest::newRow("remove, same value") << true << true << "PicAdd|PicRemove";
        QTest::newRow("remove, new value") << true << false << "PicAdd|PicRemoveDisabled";
    }

    void everyWriteRedrawsAtOnce()
    {
        QFETCH(bool, removeHalf);
        QFETCH(bool, value);
        QFETCH(QString, expectedLook);
        makeHost(true);
        QTRY_VERIFY(mPaints > 0);
        mPaints = 0;

        // The property is named at run time so one body covers both halves, and its notify signal
        // is found through the meta-object.
        const char *name = removeHalf ? "RemoveEnabled" : "AddEnabled";
        const QMetaObject *meta = mButtons->metaObject();
        QSignalSpy changed(mButtons, meta->property(meta->indexOfProperty(name)).notifySignal());
        QVERIFY(changed.isValid());

        // Synchronous: the paint has happened before the write returns.
        mButtons->setProperty(name, value);
        // Exactly one paint even when the value is unchanged, so writing the same value still
        // redraws.
        QCOMPARE(mPaints, 1);
        QCOMPARE(mButtons->property(name).toBool(), value);
        // Announced only when the value changes (both halves start enabled).
        QCOMPARE(changed.size(), value ? 0 : 1);
        QCOMPARE(look(), expectedLook);

        mPaints = 0;
        // Update also repaints before it returns, and is counted the same way.
        mButtons->Update();
        QCOMPARE(mPaints, 1);
    }

    void paintsThePicturesInPlace_data()
    {
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<bool>("removeEnabled");
        QTest::addColumn<QPoint>("press"); // null: not pressed
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QString>("addShown");
        QTest::addColumn<QString>("removeShown");

        const QPoint none;
        const QPoint add(10, 10);
        const QPoint remove(30, 10);
        QTest::newRow("both enabled") << true << true << none << QStringList() << "PicAdd"
                                      << "PicRemove";
        QTest::newRow("add disabled") << false << true << none << QStringList() << "PicAddDisabled"
                                      << "PicRemove";
        QTest::newRow("remove disabled") << true << false << none << QStringList() << "PicAdd"
                                         << "PicRemoveDisabled";
        QTest::newRow("both disabled")
            << false << false << none << QStringList() << "PicAddDisabled"
            << "PicRemoveDisabled";
        QTest::newRow("add pressed") << true << true << add << QStringList() << "PicAddPressed"
                                     << "PicRemove";
        QTest::newRow("add pressed, remove disabled")
            << true << false << add << QStringList() << "PicAddPressed"
            << "PicRemoveDisabled";
        QTest::newRow("remove pressed") << true << true << remove << QStringList() << "PicAdd"
                                        << "PicRemovePressed";
        QTest::newRow("remove pressed, add disabled")
            << false << true << remove << QStringList() << "PicAddDisabled"
            << "PicRemovePressed";
        // A missing picture draws nothing; the pressed half does not fall back.
        QTest::newRow("pressed picture missing")
            << true << true << add << QStringList{"PicAddPressed"} << ""
            << "PicRemove";
        QTest::newRow("remove picture missing")
            << true << true << none << QStringList{"PicRemove"} << "PicAdd"
            << "";
        QTest::newRow("all pictures missing")
            << true << true << none << (addNames() + removeNames()) << ""
            << "";
    }

    void paintsThePicturesInPlace()
    {
        QFETCH(bool, addEnabled);
        QFETCH(bool, removeEnabled);
        QFETCH(QPoint, press);
        QFETCH(QStringList, missing);
        QFETCH(QString, addShown);
        QFETCH(QString, removeShown);

        // The partial folder lives until the test returns; init of the next test points the
        // resources back at the full set.
        QTemporaryDir partial;
        if (!missing.isEmpty()) {
            QVERIFY(writePictures(partial.path(), missing));
            AppPaths::SetResourcesFolderOverride(partial.path());
        }
        // makeHost comes after the override, so the control draws from the folder this row chose.
        makeHost(true);
        mButtons->setAddEnabled(addEnabled);
        mButtons->setRemoveEnabled(removeEnabled);
        // The press stays down while the shot is taken and is released only after it.
        if (!press.isNull())
            QTest::mousePress(mButtons, Qt::LeftButton, {}, press);

        // Built the way the control is expected to draw. It starts as host colour, then gets the
        // Add picture at column 0 and the Remove picture at column 23. An empty name leaves that
        // half as host colour.
        QImage expected(45, 20, QImage::Format_RGB32);
        expected.fill(kHostColour);
        {
            QPainter painter(&expected);
            if (!addShown.isEmpty())
                painter.drawImage(0, 0, mPictures.value(addShown));
            if (!removeShown.isEmpty())
                painter.drawImage(23, 0, mPictures.value(removeShown));
        }
        const QImage actual = shot();
        if (!press.isNull())
            QTest::mouseRelease(mButtons, Qt::LeftButton, {}, press);

        QCOMPARE(actual.size(), expected.size());
        // Compared pixel by pixel so that a failure reports the first differing position and both
        // colours in hex.
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                if (actual.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QString("pixel (%1, %2) is #%3, expected #%4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(actual.pixel(x, y), 8, 16, QChar('0'))
                                         .arg(expected.pixel(x, y), 8, 16, QChar('0'))));
            }
        }
    }

    void pressDragRelease_data()
    {
        QTest::addColumn<bool>("addEnabled");
        QTest::addColumn<bool>("removeEnabled");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QList<QPoint>>("moves");
        // The half drawn pressed after the press and after each move:
        // 0 none, 1 add, 2 remove.
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QString>("raised");

        using Points = QList<QPoint>;
        using States = QList<int>;
        // clang-format off
        QTest::newRow("click add")                << true  << true  << QPoint(10, 10) << Points{} << States{1} << QPoint(10, 10) << "Add";
        QTest::newRow("click remove")             << true  << true  << QPoint(30, 10) << Points{} << States{2} << QPoint(30, 10) << "Remove";
        // By these rows the Add half covers columns 1 to 22 and Remove covers columns 23 to 44,
        // with column 0 in neither. Moves and releases also need a row from 1 to 19, while the
        // press ignores the row.
        QTest::newRow("add, first column")        << true  << true  << QPoint(1, 10)  << Points{} << States{1} << QPoint(1, 10)  << "Add";
        QTest::newRow("add, last column")         << true  << true  << QPoint(22, 10) << Points{} << States{1} << QPoint(22, 10) << "Add";
        QTest::newRow("remove, first column")     << true  << true  << QPoint(23, 10) << Points{} << States{2} << QPoint(23, 10) << "Remove";
        QTest::newRow("remove, last column")      << true  << true  << QPoint(44, 10) << Points{} << States{2} << QPoint(44, 10) << "Remove";
        QTest::newRow("add, bottom row")          << true  << true  << QPoint(10, 19) << Points{} << States{1} << QPoint(10, 19) << "Add";
        QTest::newRow("column 0")                 << true  << true  << QPoint(0, 10)  << Points{} << States{0} << QPoint(0, 10)  << "";
        // The press does not look at y, the release does.
        QTest::newRow("top row")                  << true  << true  << QPoint(10, 0)  << Points{} << States{1} << QPoint(10, 0)  << "";
        QTest::newRow("disabled add")             << false << true  << QPoint(10, 10) << Points{} << States{0} << QPoint(10, 10) << "";
        QTest::newRow("disabled remove")          << true  << false << QPoint(30, 10) << Points{} << States{0} << QPoint(30, 10) << "";
        // With both halves off, nothing ever shows pressed, even after a move onto the other half.
        QTest::newRow("both disabled, add half")  << false << false << QPoint(10, 10) << Points{{30, 10}} << States{0, 0} << QPoint(30, 10) << "";
        QTest::newRow("both disabled, remove")    << false << false << QPoint(30, 10) << Points{} << States{0} << QPoint(30, 10) << "";
        // The pressed look follows the pointer during a drag, and the release raises the signal of
        // the half under it, not of the half first pressed.
        QTest::newRow("add dragged to remove")    << true  << true  << QPoint(10, 10) << Points{{30, 10}} << States{1, 2} << QPoint(30, 10) << "Remove";
        QTest::newRow("remove dragged to add")    << true  << true  << QPoint(30, 10) << Points{{10, 10}} << States{2, 1} << QPoint(10, 10) << "Add";
        QTest::newRow("dragged to disabled half") << true  << false << QPoint(10, 10) << Points{{30, 10}} << States{1, 0} << QPoint(30, 10) << "";
        // A press on a disabled half still counts: moving onto an enabled half presses that one,
        // and releasing there raises it.
        QTest::newRow("disabled, dragged to enabled") << false << true << QPoint(10, 10) << Points{{30, 10}} << States{0, 2} << QPoint(30, 10) << "Remove";
        QTest::newRow("dragged above the top")    << true  << true  << QPoint(10, 10) << Points{{10, 0}} << States{1, 0} << QPoint(10, 0) << "";
        QTest::newRow("dragged far above")        << true  << true  << QPoint(10, 10) << Points{{10, -8}} << States{1, 0} << QPoint(10, -8) << "";
        QTest::newRow("dragged below the bottom") << true  << true  << QPoint(10, 10) << Points{{10, 20}} << States{1, 0} << QPoint(10, 20) << "";
        QTest::newRow("dragged out left")         << true  << true  << QPoint(10, 10) << Points{{-3, 10}} << States{1, 0} << QPoint(-3, 10) << "";
        QTest::newRow("dragged out right")        << true  << true  << QPoint(30, 10) << Points{{45, 10}} << States{2, 0} << QPoint(45, 10) << "";
        QTest::newRow("dragged out and back")     << true  << true  << QPoint(10, 10) << Points{{10, -5}, {12, 8}} << States{1, 0, 1} << QPoint(12, 8) << "Add";
        QTest::newRow("column 0 dragged into add") << true << true  << QPoint(0, 10)  << Points{{5, 10}} << States{0, 1} << QPoint(5, 10) << "Add";
        // No move event in between: the half under the release still decides.
        QTest::newRow("released over the other half") << true << true << QPoint(10, 10) << Points{} << States{1} << QPoint(30, 10) << "Remove";
        // clang-format on
    }

    void pressDragRelease()
    {
        QFETCH(bool, addEnabled);
        QFETCH(bool, removeEnabled);
        QFETCH(QPoint, press);
        QFETCH(QList<QPoint>, moves);
        QFETCH(QList<int>, pressed);
        QFETCH(QPoint, release);
        QFETCH(QString, raised);
        // pressed holds one state for the press and one per move, so a malformed row fails here
        // instead of indexing past the end.
        QCOMPARE(pressed.size(), moves.size() + 1);

        makeHost(true);
        mButtons->setAddEnabled(addEnabled);
        mButtons->setRemoveEnabled(removeEnabled);
        QTest::mousePress(mButtons, Qt::LeftButton, {}, press);
        QCOMPARE(look(), expectedLook(addEnabled, removeEnabled, pressed.first()));
        for (int i = 0; i < moves.size(); ++i) {
            QTest::mouseMove(mButtons, moves.at(i));
            QCOMPARE(look(), expectedLook(addEnabled, removeEnabled, pressed.at(i + 1)));
        }
        QTest::mouseRelease(mButtons, Qt::LeftButton, {}, release);

        // mRaised joined with commas is empty when nothing was raised, matching rows whose raised
        // is "".
        QCOMPARE(mRaised.join(','), raised);
        if (!raised.isEmpty()) {
            // The handler still sees the pressed look of the last position.
            QCOMPARE(mLookInHandler, expectedLook(addEnabled, removeEnabled, pressed.last()));
        }
        // After the release both halves are drawn released, whatever was raised.
        QCOMPARE(look(), expectedLook(addEnabled, removeEnabled, 0));
    }

    // A handler that disables the half it serves (the delete removed the last
    // row) sees the change drawn, and the pair ends released and disabled.
    void handlerMayChangeTheFlags()
    {
        makeHost(true);
        QString lookAfterWrite;
        // Connected after makeHost, so this lambda runs after the recording handler for the same
        // emission, and mRaised still gets "Remove".
        connect(mButtons, &AddRemoveButtons::Remove, this, [&] {
            mButtons->setRemoveEnabled(false);
            lookAfterWrite = look();
        });
        QTest::mouseClick(mButtons, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(mRaised, QStringList{"Remove"});
        // Inside the handler the new flag is already set, yet the half is still drawn pressed: the
        // pressed picture wins while the handler runs.
        QCOMPARE(lookAfterWrite, "PicAdd|PicRemovePressed");
        QCOMPARE(look(), "PicAdd|PicRemoveDisabled");
        // Repeated so that a second grab, after any further paint, still shows the same released,
        // disabled look.
        QCOMPARE(look(), "PicAdd|PicRemoveDisabled");
    }

    void otherButtonsDoNothing_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void otherButtonsDoNothing()
    {
        QFETCH(Qt::MouseButton, button);
        makeHost(true);
        // Only the left button presses a half; other buttons neither change the look nor raise
        // anything on release.
        QTest::mousePress(mButtons, button, {}, QPoint(10, 10));
        QCOMPARE(look(), "PicAdd|PicRemove");
        QTest::mouseRelease(mButtons, button, {}, QPoint(10, 10));
        QVERIFY(mRaised.isEmpty());
    }

    void hoverChangesNothing()
    {
        makeHost(true);
        QTRY_VERIFY(mPaints > 0);
        mPaints = 0;
        // Events are sent directly with no button held, so the control sees enter, a hover move
        // and leave without a press; none of them may cause a paint.
        QEnterEvent enter(QPointF(10, 10), mButtons->mapTo(mHost.get(), QPointF(10, 10)),
                          mButtons->mapToGlobal(QPointF(10, 10)));
        QCoreApplication::sendEvent(mButtons, &enter);
        QMouseEvent move(QEvent::MouseMove, QPointF(12, 10), mButtons->mapToGlobal(QPointF(12, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(mButtons, &move);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(mButtons, &leave);
        QCOMPARE(mPaints, 0);
        QCOMPARE(look(), "PicAdd|PicRemove");
    }

    void clickLeavesTheFocusWhereItWas()
    {
        makeHost(false);
        auto *field = new QLineEdit(mHost.get());
        // The field sits below the control, in rows 32 to 37 of the 40-row host, so it can hold
        // the focus apart from the control.
        field->setGeometry(10, 32, 45, 6);
        mHost->show();
        // Focus moves only inside an active window, so the test waits for activation before
        // focusing the field, and QTRY covers focus arriving after the call.
        mHost->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mHost.get()));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);

        QTest::mouseClick(mButtons, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(QApplication::focusWidget(), field);
        // The policy is expected to be NoFocus, matching the focus staying on the field after the
        // click.
        QCOMPARE(mButtons->focusPolicy(), Qt::NoFocus);
    }

    void keysGoOnToTheWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("plus") << int(Qt::Key_Plus);
        QTest::newRow("minus") << int(Qt::Key_Minus);
        QTest::newRow("delete") << int(Qt::Key_Delete);
    }

    void keysGoOnToTheWindow()
    {
        QFETCH(int, key);
        makeHost(true);
        // The key is sent to the control, yet the host's filter must see it exactly once, so the
        // control passes it on. None of these keys presses a half.
        QTest::keyClick(mButtons, Qt::Key(key));
        QCOMPARE(mHostKeys, 1);
        QVERIFY(mRaised.isEmpty());
        QCOMPARE(look(), "PicAdd|PicRemove");
    }

    void accessibleHalves()
    {
        makeHost(true);
        QAccessibleInterface *pair = QAccessible::queryAccessibleInterface(mButtons);
        QVERIFY(pair);
        // One child per half: Add at index 0, Remove at 1.
        QCOMPARE(pair->childCount(), 2);

        const QStringList names{"Add", "Remove"};
        // The accessible areas match the pictures: Add covers columns 0 to 22, and Remove starts
        // at column 23 and is 22 wide.
        const QList<QRect> areas{QRect(0, 0, 23, 20), QRect(23, 0, 22, 20)};
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface *child = half(i);
            QVERIFY(child);
            QCOMPARE(child->text(QAccessible::Name), names.at(i));
            QCOMPARE(child->role(), QAccessible::Button);
            QCOMPARE(child->parent(), pair);
            QCOMPARE(pair->indexOfChild(child), i);
            // rect() is expected in global coordinates, so the local area is mapped through the
            // control before comparing; childAt also takes global points.
            const QRect global(mButtons->mapToGlobal(areas.at(i).topLeft()), areas.at(i).size());
            QCOMPARE(child->rect(), global);
            QCOMPARE(pair->childAt(global.center().x(), global.center().y()), child);
            QVERIFY(!child->state().disabled);
            // Neither half can take focus, in line with the control's NoFocus policy.
            QVERIFY(!child->state().focusable);
        }
        QCOMPARE(half(0), pair->child(0)); // the same interface on every ask

        mButtons->setAddEnabled(false);
        QVERIFY(half(0)->state().disabled);
        // A disabled half lists no actions, while the enabled one offers only press.
        QVERIFY(half(0)->actionInterface()->actionNames().isEmpty());
        QVERIFY(!half(1)->state().disabled);
        QCOMPARE(half(1)->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    void accessiblePress_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("raised");
        QTest::newRow("add") << 0 << true << "Add";
        QTest::newRow("remove") << 1 << true << "Remove";
        QTest::newRow("disabled add") << 0 << false << "";
        QTest::newRow("disabled remove") << 1 << false << "";
    }

    void accessiblePress()
    {
        QFETCH(int, index);
        QFETCH(bool, enabled);
        QFETCH(QString, raised);
        makeHost(true);
        if (index == 0)
            mButtons->setAddEnabled(enabled);
        else
            mButtons->setRemoveEnabled(enabled);
        // Pressing through the action interface behaves like a click: the handler sees the half
        // drawn pressed, and nothing is raised when the half is disabled.
        half(index)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

        QCOMPARE(mRaised.join(','), raised);
        if (!raised.isEmpty())
            QCOMPARE(mLookInHandler, expectedLook(true, true, index + 1));
        // Only the half under test has its flag changed; the other stays enabled, and both end
        // released.
        QCOMPARE(look(), expectedLook(index == 0 ? enabled : true, index == 1 ? enabled : true, 0));
    }
};

TALLYRA_TEST_MAIN(TestAddRemoveButtons)
#include "tst_AddRemoveButtons.moc"
