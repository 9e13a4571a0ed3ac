/*
 * Holds the environment that main registers, so the test object can reach it during qExec.
 */
#include "TestMain.h"

namespace {
TestEnvironment *current = nullptr;
}

namespace TestMain {

TestEnvironment &Environment()
{
    Q_ASSERT(current);
    return *current;
}

void SetEnvironment(TestEnvironment *environment)
{
    current = environment;
}

} // namespace TestMain
