/*
 * Judges a supplier's insurances, tax certificate and approval against one window of days.
 */
#include "suppliers/rules/papers.h"

namespace borvantis::suppliers {
namespace {

Paper paper(bool given, Date expires, Date windowEnd)
{
    // With today 1 March and a window of 10 days, 10 March runs out and 11 March is in date. Dates
    // already past also count as running out.
    const Expiry expiry = expires.isEmpty() ? Expiry::none : expires < windowEnd ? Expiry::runsOut : Expiry::inDate;
    return {.given = given, .expiry = expiry, .expires = expires};
}

} // namespace

Papers papersOf(const Supplier& supplier, Date today, int windowDays)
{
    const Date windowEnd = today.plusDays(windowDays);
    return {
        .publicLiability = paper(!supplier.insurance.isBlank(), supplier.insurExp, windowEnd),
        .employersLiability = paper(!supplier.emplIns.isBlank(), supplier.emplExp, windowEnd),
        .tax = paper(true, supplier.taxExp, windowEnd),
        .approved = !supplier.taxSeenBy.isBlank(),
    };
}

} // namespace borvantis::suppliers
