#pragma once

// The despatch note that goes with the goods to site: the driver carries it, the site signs one copy as received
// in good condition and the office files another. Copies 1, 2 and 3 are labelled for the site, for signing and for
// the file; a preview or a PDF (copy 0), and a fourth copy, carry no label.

#include "platform/print/layout.h"
#include "tables/despatch.h"

namespace borvantis {
class Database;
}

namespace borvantis::despatch {

/// A note with what it names, read once. A note without lines has ten numbered blank lines, to fill in by hand.
struct DespatchPapers {
    DespatchPapers(const Database& db, const DespatchNote& note, Date today);

    DespatchNote note;
    std::vector<DespatchItem> items;
    bool blankLines = false; ///< the items are the ten lines of a note that has none
    QString raisedBy;        ///< the raiser's full name, or the reference when the user has gone
    QString job;             ///< the job's number and description
    QString costCode;        ///< the code and its description
    QString fromAddress;     ///< the firm's own, where the goods leave from
    print::Letterhead firm;
};

print::Document despatchDocument(const DespatchPapers& papers, int copyNo);
/// Throws Failure when there is no such note.
print::Document despatchDocument(const Database& db, const Text<10>& code, int copyNo, Date today);

} // namespace borvantis::despatch
