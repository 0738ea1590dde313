#pragma once

#include "platform/values/text.h"

#include <optional>

namespace borvantis {
struct Context;
struct TenderEnquiry;
} // namespace borvantis

namespace borvantis::tenders {

/// A message written by hand, which the portal mails to every tenderer of the enquiry or, given one, to that
/// tenderer. The form stays open after each send, with what was typed, until it is quit.
void emailTenderers(Context& context, const TenderEnquiry& enquiry, const std::optional<Text<10>>& tenderer = {});

} // namespace borvantis::tenders
