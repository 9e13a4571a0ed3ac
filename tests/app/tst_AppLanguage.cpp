#include "TestMain.h"

#include "app/App.h"

#include <QLocale>

// The application object loads the catalogues of the language the session
// asks for (here French, through LC_ALL and LANGUAGE) when it is made, so
// that every window made after it speaks that language.
class TestAppLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cataloguesOfTheSessionLanguage_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the program's") << "MainWindow"
                                       << "Pros"
                                       << "Pour";
        QTest::newRow("Qt's own") << "QPlatformTheme"
                                  << "Cancel"
                                  << "Annuler";
    }
    void cataloguesOfTheSessionLanguage()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(
            QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()),
            expected);
    }
};

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    TestMain::SetEnvironment(&environment);
    // Read by QLocale::system() the first time it is asked, in App's constructor.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANGUAGE", "fr_FR:fr");
    App app(argc, argv);
    TestAppLanguage test;
    const int result = QTest::qExec(&test, argc, argv);
    TestMain::SetEnvironment(nullptr);
    return result;
}

#include "tst_AppLanguage.moc"
