#pragma once

#include <QString>
#include <QTemporaryDir>

// Gives a test process its own empty HOME and XDG folders before anything
// looks them up, so no test reads or writes the developer's real files.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment &) = delete;
    TestEnvironment &operator=(const TestEnvironment &) = delete;

    QString Home() const;
    QString ConfigHome() const;
    QString DataHome() const;
    QString RuntimeDir() const;

    // Empties the config and data folders again, for tests that need a
    // first run in every test function.
    void ResetFolders() const;

private:
    QTemporaryDir mRoot;
};
