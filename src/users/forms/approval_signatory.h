#pragma once

namespace borvantis {

struct Context;

namespace users {

/// Asks the logged-in user to type the password again before an act that commits the firm. The user is first
/// aligned with the companion user register, so that a password changed there counts at once. True only when the
/// entry matched the user's password or the installation's master signatory password; the caller acts only then.
bool approvalSignatory(Context& context);

} // namespace users
} // namespace borvantis
