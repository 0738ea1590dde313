#pragma once

// A tender enquiry's appendix: the conditions on which its package is to be priced, with the particulars filled in
// for it or the party who provides each attendance. Every enquiry starts from the appendix the program carries,
// copied whole the first time the appendix is opened; from then on the enquiry's rows are its own.

#include "platform/store/rows.h"
#include "tables/contracts.h"
#include "tables/tenders.h"

namespace borvantis {
class Database;
}

namespace borvantis::tenders {

/// On an enquiry's appendix a row of any type is answered by a party.
inline bool isEnquiryOption(const EnquiryAppendixRow& row)
{
    return !row.aType.isBlank();
}

/// The enquiry's rows in item order.
Rows<EnquiryAppendixRow> appendixOf(const Database& db, const Text<10>& code);

/// A default row as the enquiry's, taken over column by column of the same name.
EnquiryAppendixRow enquiryAppendixRow(const Text<10>& code, const AppendixRow& row);

/// Gives the enquiry a copy of every default row, column by column of the same name, the first time its appendix is
/// opened. The test and the append are one step, so two workstations opening it at once make one set. False, with
/// nothing written, if the enquiry has its rows already, has gone, or has no number.
bool makeEnquiryAppendix(Database& db, const TenderEnquiry& enquiry, const std::vector<AppendixRow>& defaults);

/// Writes the particulars or the party of one row at once. False if the row has gone meanwhile.
[[nodiscard]] bool changeEnquiryAppendixRow(Database& db, const Edit<EnquiryAppendixRow>& edit);

} // namespace borvantis::tenders
