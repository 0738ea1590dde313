#pragma once

// One workstation of the crowd: a user at the forms who raises, signs, edits, pays, orders, renames and deletes
// through the business rules, choosing at random what to do next, and journals each act.

#include "sample/sample_firm.h"

#include <QString>

#include <chrono>
#include <cstdint>

namespace borvantis::crowd {

/// Works at the firm until `end` as the workstation in `place`, started `generation` times before in that place,
/// writing every act to `journal`. While the file `notice` is there, someone has asked everybody to leave the
/// program so that the database can be backed up: the user finishes what he is doing, quits, and stays out until
/// it has gone. Throws when the workstation cannot even start.
void workUntil(const sample::Firm& firm, int place, int generation, std::uint64_t seed, const QString& journal,
               const QString& notice, std::chrono::steady_clock::time_point end);

} // namespace borvantis::crowd
