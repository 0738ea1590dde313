#pragma once

#include "platform/net/mail.h"

#include <QByteArray>

namespace borvantis::net {

/// The bare address of each recipient. Throws Failure if there is none, or one is no address.
QStringList recipientAddresses(const Mail& mail);

/// The address in "bob@example.org" or "Bob <bob@example.org>". Throws Failure if it is none.
QString bareAddress(const QString& written);

/// The whole message in MIME form. Throws Failure for a line break in a header or an unreadable attachment.
QByteArray mailText(const Mail& mail);

} // namespace borvantis::net
