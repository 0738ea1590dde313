/*
 * Maps red and yellow cards to icon names, others to empty.
 */
#include "suppliers/forms/party_register.h"

namespace borvantis::suppliers {

QString cardIcon(Card card)
{
    return card == Card::red ? "red_card" : card == Card::yellow ? "yellow_card" : "";
}

} // namespace borvantis::suppliers
