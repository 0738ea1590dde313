#pragma once

// The money placed with each party, summed per year or per month: a supplier's contracts and a vendor's orders.

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <map>
#include <optional>
#include <vector>

namespace borvantis::suppliers {

/// Which rows count, and how they are grouped.
struct PeriodFilter {
    /// Nothing for all years.
    std::optional<int> year;
    /// Blank for every party; otherwise a party's code counts when it begins so.
    QString party;
    /// The party's code must be the whole of `party`, not only begin so.
    bool wholeParty = false;
    bool byMonth = false;
};

/// The year as four digits, or the year and month as six; blank for a row without a date.
QString periodOf(Date date, bool byMonth);

/// The year of a typed "Report for Year": two digits from 2000, with "0" and "00" meaning every year.
std::optional<int> reportYear(const QString& typed);
/// What the box shows once left: two digits, or nothing for every year.
QString reportYearText(const QString& typed);

struct PeriodSum {
    Text<10> party;
    QString period;
    /// In the order the caller gives its amounts.
    std::vector<Decimal> sums;
};

/// Adds rows up, in party and then period order. Sums are kept in full; the caller decides what fits a column.
class PeriodSums {
public:
    PeriodSums(PeriodFilter filter, std::size_t amounts) : filter_(std::move(filter)), amounts_(amounts) {}

    /// Adds the row if its date and party count.
    void add(const Text<10>& party, Date date, const std::vector<Decimal>& amounts);
    std::vector<PeriodSum> result() const;

private:
    PeriodFilter filter_;
    std::size_t amounts_;
    std::map<std::pair<QByteArray, QString>, PeriodSum> sums_;
};

} // namespace borvantis::suppliers
