#pragma once

// What goes into a tender enquiry's letter or schedule. The document is filled by makeEnquiryDocument().

#include "platform/office/word_processor.h"
#include "platform/store/stored.h"
#include "tables/tenders.h"

namespace borvantis {

class Database;

struct EnquiryMerge {
    /// The merge tags and their values, in the order in which they are replaced.
    std::vector<office::Replacement> tags;
    /// The tenderer whose sent date is still empty: it merges as today, and is stored once the document is saved.
    std::optional<Stored<Tenderer>> unsent;
};

/// For the tenderer `supplier` of enquiry `tenqNo`, or for the schedule, which all tenderers share, when `supplier` is
/// blank. A row that is missing gives empty values.
EnquiryMerge enquiryMerge(const Database& db, const Text<10>& tenqNo, const Text<10>& supplier, Date today);

/// Records that the tenderer has been sent the enquiry, unless another workstation has recorded it meanwhile.
void recordSent(Database& db, const Stored<Tenderer>& tenderer, Date today);

} // namespace borvantis
