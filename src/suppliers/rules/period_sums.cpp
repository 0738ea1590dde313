/*
 * Sums amounts per party and period. add() drops a row that the filter excludes, finds or creates
 * the running sum for its party and period, and adds the amounts in; result() hands out copies and
 * leaves the sums in place.
 */
#include "suppliers/rules/period_sums.h"

namespace borvantis::suppliers {

QString periodOf(Date date, bool byMonth)
{
    if (date.isEmpty())
        return {};
    return QString::fromStdString(date.toDigits()).left(byMonth ? 6 : 4);
}

QString reportYearText(const QString& typed)
{
    // The last two characters count: "7" gives "07" and "2024" gives "24", while a blank becomes
    // "00", which stands for no year.
    const QString digits = typed.trimmed().rightJustified(2, '0').right(2);
    return digits == "00" ? QString() : digits;
}

std::optional<int> reportYear(const QString& typed)
{
    bool isNumber = false;
    const int year = reportYearText(typed).toInt(&isNumber);
    return isNumber ? std::optional(2000 + year) : std::nullopt;
}

void PeriodSums::add(const Text<10>& party, Date date, const std::vector<Decimal>& amounts)
{
    // With a year set, undated rows are left out; without one they are summed under a blank
    // period.
    if (filter_.year && (date.isEmpty() || date.year() != *filter_.year))
        return;
    if (!filter_.party.isEmpty() &&
        (filter_.wholeParty ? party != Text<10>(filter_.party) : !party.startsWith(filter_.party)))
        return;
    const QString period = periodOf(date, filter_.byMonth);
    auto [place, added] = sums_.try_emplace({QByteArray(party.bytes().data(), Text<10>::width), period});
    if (added)
        place->second = {party, period, std::vector<Decimal>(amounts_)};
    for (std::size_t amount = 0; amount < amounts_ && amount < amounts.size(); ++amount)
        place->second.sums[amount] += amounts[amount];
}

std::vector<PeriodSum> PeriodSums::result() const
{
    std::vector<PeriodSum> rows;
    for (const auto& [key, sum] : sums_)
        rows.push_back(sum);
    return rows;
}

} // namespace borvantis::suppliers
