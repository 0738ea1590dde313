/*
 * Finds the code after a given one; "999" gives blank, as "1000" is too wide.
 */
#include "common/codes.h"

namespace borvantis {

Code codeAfter(const Code& code)
{
    const QString following = QString::number(Decimal::leading(code.bytes()).toInt() + 1);
    return following.size() > Code::width ? Code() : Code::rightJustified(following);
}

} // namespace borvantis
