#include "platform/os/desktop.h"

namespace borvantis::os {

bool SystemDesktop::open(const QString& fileOrAddress)
{
    // A name that begins with a dash would be read as an option.
    return !fileOrAddress.isEmpty() &&
           programs_.start("xdg-open", {fileOrAddress.startsWith('-') ? "./" + fileOrAddress : fileOrAddress});
}

} // namespace borvantis::os
