#pragma once

// The registers of drawings and documents received, which the companion job register keeps for jobs, contracts and
// tender enquiries alike. A contract's and a tender enquiry's start as a copy of their job's (or the enquiry's of the
// job register) at their first opening. Without the companion's document register none opens, and nothing is said.

#include "common/companions.h"
#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/tenders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

// Each lists its documents, which are added, changed and withdrawn there, each change written to the companion's
// table at once. Nothing happens under a blank number.

/// The register of a tender enquiry, seeded from its job's or from its enquiry's of the job register.
void enquiryDocuments(Context& context, const Stored<TenderEnquiry>& enquiry);
/// The enquiry's register as its tenderers receive it, previewed without its withdrawn documents; it is not seeded
/// here, and without the companion's document register nothing happens.
void previewEnquiryDocuments(Context& context, const Stored<TenderEnquiry>& enquiry);
/// The register of a job.
void jobDocuments(Context& context, const Text<10>& projectNo);
/// A contract's own register, seeded from its job's.
void contractDocuments(Context& context, const Stored<Contract>& contract);

} // namespace borvantis::tenders
