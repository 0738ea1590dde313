#pragma once

// Taking an enquiry out of the live tables. An enquiry that never got as far as tenderers may be deleted, with its
// appendix and its schedule; any enquiry may be archived, with its tenderers. Archiving leaves its appendix rows,
// its folder and its documents where they are, and its number is never given again.

#include "common/user.h"
#include "platform/store/stored.h"
#include "tables/tenders.h"
#include "users/rules/consent.h"

namespace borvantis::tenders {

/// Deletes the enquiry, its appendix rows and the schedule in its own attachments folder, leaving the folder and
/// any letters in it. False when it had gone already. Throws Failure, changing nothing, unless `user` is a
/// signatory as his row stands now or `consent` came from the master signatory password; throws Refusal while the
/// enquiry has tenderers or is linked to a contract.
bool deleteEnquiry(Database& db, const Stored<TenderEnquiry>& enquiry, const User& user,
                   users::SignatoryConsent consent);

/// Moves the enquiry and its tenderers to the archive, which is made on the first archiving: the rows are written
/// there and taken from the live tables in one step. Any user may archive, since nothing is lost. False when the
/// enquiry had gone already. Throws Failure, changing nothing, when the archive cannot be made or opened, or stays in
/// use at another workstation.
bool archiveEnquiry(Database& db, const Stored<TenderEnquiry>& enquiry);

} // namespace borvantis::tenders
