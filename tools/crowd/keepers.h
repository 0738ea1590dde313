#pragma once

// The two who look after the firm's data on a crowded day: one makes a back-up now and then, taking the database
// for himself alone as the back-up must, and another restores each new back-up into a copy of its own and checks
// it, while the others work on.

#include "sample/sample_firm.h"

#include <chrono>
#include <cstdint>

namespace borvantis::crowd {

/// What every back-up archive of the crowd is called, each in a folder of its own under the back-up folder.
QString crowdArchiveName();

/// Backs the firm's database up into a new folder under `backUps` every little while until `end`. He asks the
/// others to leave the program by putting up `notice`, tries until the database is his alone or he has waited long
/// enough, and takes the notice down again. Writes each try to `journal`.
void backUpUntil(const sample::Firm& firm, const QString& backUps, const QString& notice, int generation,
                 std::uint64_t seed, const QString& journal, std::chrono::steady_clock::time_point end);

/// Restores every back-up that is complete under `backUps` into a folder of its own under `copies` until `end`,
/// and journals what the soundness check finds in the copy as faults.
void restoreUntil(const QString& backUps, const QString& copies, int generation, std::uint64_t seed,
                  const QString& journal, std::chrono::steady_clock::time_point end);

/// Restores the archive into the empty folder and checks it; the faults found, each naming the back-up.
QStringList restoreAndCheck(const QString& archive, const QString& folder);

} // namespace borvantis::crowd
