#pragma once

// What the compliance check finds when a supplier is chosen for work. Some findings only warn; those that block
// leave rejection the only way out.

#include "common/colours.h"
#include "tables/suppliers.h"

#include <optional>
#include <set>

namespace borvantis::suppliers {

/// The fields that a finding marks in red.
enum class Flagged { iso14001, iso9001, subCompet, wmRegNo, emplIns, emplExp, insurance, insurExp, hsRevw, taxExp };

/// The work the supplier is chosen for.
struct Work {
    /// Blank when the job does not matter.
    Text<10> projectNo;
    /// The contract being approved or edited, which does not count as one already let.
    Text<10> contractCode;
    /// The empty date when the job has none.
    Date jobEnd;
};

struct Findings {
    /// Lines ended by CR LF.
    QString text;
    bool blocks = false;
    /// Another contract on the job is already let to the supplier, and accepting asks for confirmation.
    bool alreadyLet = false;
    std::set<Flagged> flagged;
};

/// Whether a contract of the job other than the one in hand is let to the supplier.
bool alreadyLetOnJob(const TableFolder& db, const Text<10>& supplier, const Work& work);

/// `supplier` is blank when its code names none.
Findings findingsFor(const Supplier& supplier, bool alreadyLet, const Work& work, Card card, Date today,
                     DateOrder order);

/// Why no contract may be raised with the supplier as his row stands now, or nothing when one may: the findings
/// that block acceptance (no director's approval, no public liability insurance details, a red card), which no
/// answer of the user's can pass. The raising rule asks it again inside its transaction, whatever the form found.
std::optional<QString> refusalToRaise(const Supplier& supplier, Card card, Date today);

} // namespace borvantis::suppliers
