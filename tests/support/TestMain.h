#pragma once

#include "TestEnvironment.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but the process first gets its own temporary HOME and XDG
// folders, and the test object can reach them through TestMain::Environment().
namespace TestMain {
TestEnvironment &Environment();
void SetEnvironment(TestEnvironment *environment);
} // namespace TestMain

#define TALLYRA_TEST_MAIN(TestClass) TALLYRA_TEST_MAIN_WITH(TestClass, QApplication)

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
