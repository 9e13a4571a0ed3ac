/*
 * Checks that each typed preference maps to a fixed key string, and that the typed and
 * string-keyed accessors of SupPrefs meet on the same file lines. Each case starts from empty
 * folders. It writes through one path and reads back through the other. It compares raw file
 * bytes, so key spelling, line order and value text are all pinned exactly.
 */
#include "TestMain.h"

#include "storage/PrefKeys.h"
#include "storage/SupPrefs.h"

#include <QFile>

// The keys in the file are what users' existing preferences are found by, so
// each typed preference must keep reading and writing exactly its old key.
class TestPrefKeys : public QObject
{
    Q_OBJECT

private:
    // Goes through SupPrefs itself, so the tests read the same file the code under test writes,
    // wherever that file is placed.
    static QString path() { return SupPrefs::PrefsPath(); }
    static QByteArray readFile()
    {
        QFile file(path());
        // A file that cannot be opened gives empty bytes, which any non-empty expectation then
        // fails on.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Each case needs fresh folders, because the exact-content comparisons below assume the file
    // holds only what that case wrote.
    void init() { TestMain::Environment().ResetFolders(); }

    void firstRunWritesEveryDefaultInOrder()
    {
        // The expected bytes fix both the default values and their line order, so a reordered,
        // changed or extra default fails this comparison.
        SupPrefs::PutFirstRunDefaults();
        QCOMPARE(readFile(), QByteArray("X=-1\nY=-1\nW=451\nH=484\nShowOnStart=True\n"
                                        "AutoStart=True\nProIdx=-1\nConIdx=-1\nDecision=0\n"
                                        "ConfirmDeletes=True\nRatingSound=True\n"
                                        "FirstLaunch=True\n"));
    }

    void intPrefsUseTheirKeys_data()
    {
        // Passing the enum as int avoids declaring a metatype for IntPref; the test converts it
        // back.
        QTest::addColumn<int>("pref");
        QTest::addColumn<QString>("key");
        QTest::newRow("X") << int(IntPref::X) << "X";
        QTest::newRow("Y") << int(IntPref::Y) << "Y";
        QTest::newRow("W") << int(IntPref::W) << "W";
        QTest::newRow("H") << int(IntPref::H) << "H";
        QTest::newRow("ProIdx") << int(IntPref::ProIdx) << "ProIdx";
        QTest::newRow("ConIdx") << int(IntPref::ConIdx) << "ConIdx";
        QTest::newRow("Decision") << int(IntPref::Decision) << "Decision";
    }
    void intPrefsUseTheirKeys()
    {
        QFETCH(int, pref);
        QFETCH(QString, key);
        const auto intPref = IntPref(pref);
        QCOMPARE(PrefKeys::Key(intPref), key);

        // Starting from an empty file, one put must give exactly one line, so the file holds
        // key=-7 and nothing else.
        SupPrefs::PutIntPref(intPref, -7);
        QCOMPARE(SupPrefs::GetPref(key), QString("-7"));
        QCOMPARE(readFile(), (key + "=-7\n").toLatin1());

        // A file written under the plain key reads back through the typed one.
        SupPrefs::PutPref(key, "12px");
        // GetPref returns the raw stored text, while GetIntPref reads only the leading number, so
        // 12px gives 12.
        QCOMPARE(SupPrefs::GetPref(intPref), QString("12px"));
        QCOMPARE(SupPrefs::GetIntPref(intPref), 12);
    }

    void boolPrefsUseTheirKeys_data()
    {
        QTest::addColumn<int>("pref");
        QTest::addColumn<QString>("key");
        QTest::newRow("ShowOnStart") << int(BoolPref::ShowOnStart) << "ShowOnStart";
        QTest::newRow("AutoStart") << int(BoolPref::AutoStart) << "AutoStart";
        QTest::newRow("ConfirmDeletes") << int(BoolPref::ConfirmDeletes) << "ConfirmDeletes";
        QTest::newRow("RatingSound") << int(BoolPref::RatingSound) << "RatingSound";
        QTest::newRow("FirstLaunch") << int(BoolPref::FirstLaunch) << "FirstLaunch";
        // ShowDetails is not among the first-run defaults, yet its key is still pinned here.
        QTest::newRow("ShowDetails") << int(BoolPref::ShowDetails) << "ShowDetails";
    }
    void boolPrefsUseTheirKeys()
    {
        QFETCH(int, pref);
        QFETCH(QString, key);
        const auto boolPref = BoolPref(pref);
        QCOMPARE(PrefKeys::Key(boolPref), key);

        SupPrefs::PutBoolPref(boolPref, false);
        QCOMPARE(readFile(), (key + "=False\n").toLatin1());
        QVERIFY(!SupPrefs::GetBoolPref(boolPref));

        SupPrefs::PutPref(key, "true");
        // Lower-case true written under the plain key still reads as true, so the typed read
        // ignores case.
        QVERIFY(SupPrefs::GetBoolPref(boolPref));
    }
};

TALLYRA_TEST_MAIN(TestPrefKeys)
#include "tst_PrefKeys.moc"
