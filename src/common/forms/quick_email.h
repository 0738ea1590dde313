#pragma once

#include <QString>

namespace borvantis {

struct Context;

/// Mails the message to each address of the list, one a line, from the program's sender through the mail server of
/// the settings. The message's first line is the subject. A mail that fails is shown for a while and the next address
/// is tried; an empty list sends nothing.
void quickEmail(Context& context, const QString& addresses, const QString& message, const QString& attachment = {});

} // namespace borvantis
