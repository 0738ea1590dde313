#pragma once

#include "users/rules/consent.h"

#include <optional>

namespace borvantis {

struct Context;

namespace users {

/// Asks the logged-in user to type the password again before an act that commits the firm. The user is first
/// aligned with the companion user register, so that a password changed there counts at once. True only when the
/// entry matched the user's password or the installation's master signatory password; the caller acts only then,
/// and its rule tests the rights that the act needs.
bool approvalSignatory(Context& context);

/// The same prompt for an act that only a signatory may allow: it takes the master signatory password, or the
/// user's own only while his row makes him a signatory. The consent goes to the act's rule, which tests it again on
/// the row as it is then. Nothing when the user gives up.
std::optional<SignatoryConsent> signatoryConsent(Context& context);

} // namespace users
} // namespace borvantis
