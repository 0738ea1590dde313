#pragma once

// Where the tender register and the contract's enquiries lead to forms that are built apart from them (see
// common/destinations.h). Each is handed the enquiry, and the tenderer where it needs one; none reads a current row.
// A test puts its fake in `context.destinations`.

#include "common/destinations.h"
#include "platform/store/stored.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"

#include <functional>
#include <vector>

namespace borvantis::tenders::to {

/// The choice of the enquiry's tenderers, offering `candidates` first. `tenderRegisterOpen` lets anyone add a
/// supplier from the supplier register meanwhile, as while an enquiry is being prepared in the tender register.
inline const Place<void(const Stored<TenderEnquiry>&, const std::vector<Stored<Supplier>>& candidates,
                        bool tenderRegisterOpen)>
    chooseTenderers{"the choice of an enquiry's tenderers"};
/// A tenderer's dates, return, bid, score, status and contact.
inline const Place<void(const Stored<TenderEnquiry>&, const Stored<Tenderer>&)> tendererDetails{
    "the details of a tenderer"};
/// The enquiry's appendix, seeded from the defaults when it is first opened.
inline const Place<void(const Stored<TenderEnquiry>&)> appendix{"the appendix of a tender enquiry"};
/// The enquiry's document register, seeded from its job's or enquiry's when it is first opened.
inline const Place<void(const Stored<TenderEnquiry>&)> documentRegister{"the document register of a tender enquiry"};
/// The spreadsheet of the tenders due around today, by subcontractor; `say` puts a word on the register's message
/// line once it is open.
inline const Place<void(const std::function<void(const QString&)>& say)> tenderChart{"the tender chart"};

/// The enquiry's schedule, made from its template when it has none.
inline const Place<void(const Stored<TenderEnquiry>&)> schedule{"the schedule of a tender enquiry"};
/// The letters and prints of the enquiry, with the tenderer chosen in the grid when there is one.
inline const Place<void(const Stored<TenderEnquiry>&, const std::optional<Stored<Tenderer>>&)> enquiryPrints{
    "the letters and prints of a tender enquiry"};
/// The enquiry's appendix as its tenderers receive it, previewed.
inline const Place<void(const Stored<TenderEnquiry>&)> appendixPreview{"the preview of a tender enquiry's appendix"};
/// The enquiry's own document register, previewed without its withdrawn documents.
inline const Place<void(const Stored<TenderEnquiry>&)> documentRegisterPreview{
    "the preview of a tender enquiry's document register"};

/// The enquiry on the client's tender portal.
inline const Place<void(const Stored<TenderEnquiry>&, const std::optional<Stored<Tenderer>>&)> portal{
    "the portal features of a tender enquiry"};

} // namespace borvantis::tenders::to
