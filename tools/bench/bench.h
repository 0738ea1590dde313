#pragma once

#include <functional>

namespace borvantis::bench {

/// The seconds that the quickest of a few runs takes, which is the run that the machine's other work disturbed least.
double bestOfThree(const std::function<void()>& work);

/// Prints our time beside a rival's, and returns whether we are at least `target` times as fast.
bool report(const char* figure, double ours, const char* rival, double theirs, double target);

/// Each returns whether every target was met.
bool measureStore();
bool measurePrint();

} // namespace borvantis::bench
