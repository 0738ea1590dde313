#pragma once

// What a vendor's record holds beyond its columns: the QA statuses its list offers and what must be filled in before
// it is saved.

#include "platform/values/checks.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/vendors.h"

namespace borvantis::vendors {

using suppliers::CodeText;

/// The suppliers' statuses but their own approval. "OK", given to vendors that predate recorded reviews, is no
/// choice.
const std::vector<CodeText>& vendorQaStatuses();

/// The checks of saving, in the order of the form. The record must outlive them.
Checks vendorChecks(const Vendor& vendor);

} // namespace borvantis::vendors
