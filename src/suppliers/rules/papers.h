#pragma once

// The supplier's papers at the time it is chosen for work: its public liability and employer's liability
// insurance, its tax certificate, and a director's approval. Papers that run out within a window of days count as
// running out, since work let now would outlast them; the window is the caller's.

#include "common/colours.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

/// The supplier details check warns of papers that run out within ten days.
inline constexpr int detailsCheckWindow = 10;
/// A contract whose supplier is changed is refused a supplier whose insurance runs out within the window in which
/// the supplier lists mark papers as expiring: seven days.
inline constexpr int contractWindow = expireDays;

/// How an expiry date stands against the window.
enum class Expiry {
    none,    ///< no date is given
    runsOut, ///< before the window ends
    inDate,  ///< on or after the end of the window
};

struct Paper {
    bool given = false; ///< its details are written down
    Expiry expiry = Expiry::none;
    Date expires;
};

struct Papers {
    Paper publicLiability;
    Paper employersLiability;
    /// Its details are not asked: only its expiry counts.
    Paper tax;
    /// A director has approved the supplier (seen its tax certificate).
    bool approved = false;
};

/// The papers of `supplier` for work chosen `today`, against a window of so many days.
Papers papersOf(const Supplier& supplier, Date today, int windowDays);

} // namespace borvantis::suppliers
