#pragma once

// A crowded day at the firm: several workstations, each a process of its own, work on one database through the
// business rules, as the forms call them, while some are killed at random moments and others start in their place.
// Each keeps a journal of what it tried and of every save that the rules acknowledged, synced before it goes on.
// The check then holds the database against the journals.

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

namespace borvantis::crowd {

struct Options {
    int processes = 8;
    std::chrono::milliseconds length = std::chrono::seconds(10);
    std::uint64_t seed = 1;
    /// A workstation is killed on average this often, somewhere in the crowd.
    std::chrono::milliseconds killEvery = std::chrono::milliseconds(150);
};

struct Outcome {
    int started = 0; ///< processes, the first ones and those started in place of the killed
    int kills = 0;
    double seconds = 0;
    int tried = 0;        ///< acts begun, as the journals show
    int acknowledged = 0; ///< saves that a rule acknowledged
    int refused = 0;      ///< acts that a rule refused, as far as the journals kept them
    int backUps = 0;      ///< back-ups made while the others worked, each restored and checked afterwards
    int restores = 0;     ///< back-ups restored into a copy while the others worked
    QStringList faults;   ///< everything that the check found wrong; empty when all is sound
};

/// Writes the sample firm into `folder`, which must be empty, runs the crowd on it and checks the result.
Outcome runCrowd(const QString& folder, const Options& options);

/// Holds the database to what must be true of any database of the firm, journals or none: numbers given once, no
/// row without the one it belongs to, received quantities that agree with their lines, and every table and tag
/// whole.
void checkSoundness(const QString& database, QStringList& faults);

/// Holds the database against the journals in `journals`: numbers, owners, previous amounts, acknowledged saves
/// and the structure of every table. Adds what it counted to `outcome`.
void checkCrowd(const QString& database, const QString& journals, Outcome& outcome);

} // namespace borvantis::crowd
