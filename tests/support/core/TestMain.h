#pragma once

#include "TestEnvironment.h"

#include <QTest>

// Like QTEST_MAIN, but the process first gets its own temporary HOME and XDG
// folders, and the test object can reach them through TestMain::Environment().
// As there, the application object is the richest that the test links: a
// QApplication with Qt Widgets, a QGuiApplication with Qt Gui, else a
// QCoreApplication.
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
#define TALLYRA_TEST_APPLICATION QApplication
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
#define TALLYRA_TEST_APPLICATION QGuiApplication
#else
#include <QCoreApplication>
#define TALLYRA_TEST_APPLICATION QCoreApplication
#endif

namespace TestMain {
TestEnvironment &Environment();
void SetEnvironment(TestEnvironment *environment);
} // namespace TestMain

#define TALLYRA_TEST_MAIN(TestClass) TALLYRA_TEST_MAIN_WITH(TestClass, TALLYRA_TEST_APPLICATION)

// The same with the application object of the given class, for tests of the
// application object itself.
#define TALLYRA_TEST_MAIN_WITH(TestClass, ApplicationClass)                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestEnvironment environment;                                                               \
        TestMain::SetEnvironment(&environment);                                                    \
        ApplicationClass app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        const int result = QTest::qExec(&test, argc, argv);                                        \
        TestMain::SetEnvironment(nullptr);                                                         \
        return result;                                                                             \
    }
