#pragma once

#include <QStringList>

#include <functional>

namespace borvantis::bench {

/// The seconds that the quickest of a few runs takes, which is the run that the machine's other work disturbed least.
double bestOfThree(const std::function<void()>& work);

/// The most that the program has held in memory at once.
double peakResidentMegabytes();

/// Prints our time beside a rival's, and returns whether we are at least `target` times as fast.
bool report(const char* figure, double ours, const char* rival, double theirs, double target);

/// Each returns whether every target was met.
bool measureStore();
bool measurePrint();
/// LibreOffice merging a batch of tender enquiry letters.
bool measureLetters();
/// Given a folder, it writes the two sample firms there once and uses them again on later runs.
bool measureForms(const QStringList& arguments);
/// The back-up, restore and year archive of the large firm, written into the folder once like the forms' firms.
bool measureMaintenance(const QStringList& arguments);
/// Every report for one job and for the whole large firm, written into the folder given once and used again later.
bool measureReports(QStringList arguments);

} // namespace borvantis::bench
