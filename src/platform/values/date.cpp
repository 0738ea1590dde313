/*
 * Builds dates from stored digits and typed text, and writes them back. Both ways in end in the
 * QDate constructor, which leaves the day number at 0 for an impossible day, so callers test
 * isEmpty() instead of catching an error.
 */
#include "platform/values/date.h"

#include <QRegularExpression>

#include <algorithm>

namespace borvantis {
namespace {

constexpr int lastYear = 9999;
constexpr int centuryRollsAt = 60;

int numberIn(std::string_view digits)
{
    int number = 0;
    for (const char digit : digits)
        number = number * 10 + (digit - '0');
    return number;
}

int fullYear(const QString& typed)
{
    const int year = typed.toInt();
    // Length decides, not value: "0026" is the year 26, while "26" is 2026, "59" is 2059 and "60"
    // is 1960.
    if (typed.size() > 2)
        return year;
    return year + (year < centuryRollsAt ? 2000 : 1900);
}

} // namespace

Date::Date(QDate date)
{
    // An invalid QDate has year 0, so it fails this test as well.
    if (const int year = date.year(); year >= 1 && year <= lastYear)
        julianDay_ = static_cast<std::int32_t>(date.toJulianDay());
}

Date Date::fromDigits(std::string_view digits)
{
    const auto isDigit = [](char byte) { return byte >= '0' && byte <= '9'; };
    // numberIn() does not check its input, so this must come first. Eight blanks also end here.
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(), isDigit))
        return {};
    return {numberIn(digits.substr(0, 4)), numberIn(digits.substr(4, 2)), numberIn(digits.substr(6, 2))};
}

std::optional<Date> Date::parse(const QString& text, DateOrder order)
{
    static const QRegularExpression nothing(R"(^[ /.-]*$)");
    // The (?| group numbers the captures 1 to 3 in both alternatives. Without separators, day and
    // month need two digits each.
    static const QRegularExpression typed(
        R"(^ *(?|(\d\d?)[ /.-]+(\d\d?)[ /.-]+(\d{4}|\d\d?)|(\d\d)(\d\d)(\d{4}|\d\d)) *$)");

    if (nothing.match(text).hasMatch())
        return Date();
    const auto match = typed.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    const int first = match.captured(1).toInt();
    const int second = match.captured(2).toInt();
    const int year = fullYear(match.captured(3));
    const Date date = order == DateOrder::dayFirst ? Date(year, second, first) : Date(year, first, second);
    // 31/2/26 matches the pattern but is no day, so it gives nothing and not the empty date.
    return date.isEmpty() ? std::nullopt : std::optional(date);
}

std::string Date::toDigits() const
{
    std::string digits(8, ' ');
    if (isEmpty())
        return digits;
    int year = 0, month = 0, day = 0;
    toQDate().getDate(&year, &month, &day);
    // 3 April 2026 makes 20260403. Filling from the right pads early years with zeros: the year 33
    // starts "0033".
    int number = year * 10'000 + month * 100 + day;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, number /= 10)
        *digit = static_cast<char>('0' + number % 10);
    return digits;
}

QString Date::toText(DateOrder order) const
{
    return toQDate().toString(order == DateOrder::dayFirst ? u"dd/MM/yyyy" : u"MM/dd/yyyy");
}

} // namespace borvantis
