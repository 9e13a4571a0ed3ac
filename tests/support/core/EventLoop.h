#pragma once

#include <functional>

// Running the application's event loop in a test, bounded in time.
namespace EventLoop {

// Runs the event loop, doing first at its start; returns the loop's exit
// code, or 7 when nothing ended the loop within timeoutMs.
int Run(const std::function<void()> &first, int timeoutMs = 5000);

// Runs the event loop and quits it as the Quit command does.
int Quit();

} // namespace EventLoop
