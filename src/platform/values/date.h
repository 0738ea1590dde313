#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace borvantis {

/// How dates are typed and shown. Each database chooses.
enum class DateOrder { dayFirst, monthFirst };

/// A day of the years 1 to 9999, or the empty date, which is earlier than every other and is left empty by arithmetic.
class Date {
public:
    constexpr Date() = default;
    /// Empty if there is no such day.
    Date(int year, int month, int day) : Date(QDate(year, month, day)) {}
    explicit Date(QDate date);

    /// From the stored form "yyyymmdd"; anything else is the empty date.
    static Date fromDigits(std::string_view digits);

    /// A date as it is typed: "3/4/26", "03-04-2026", "030426". A year of two digits lies in 1960 to 2059.
    /// A text with nothing but blanks and separators is the empty date; any other that is no date gives nothing.
    static std::optional<Date> parse(const QString& text, DateOrder order);

    constexpr bool isEmpty() const { return julianDay_ == 0; }
    /// 2440588 for 1 January 1970, and 0 for the empty date.
    constexpr std::int32_t julianDay() const { return julianDay_; }
    QDate toQDate() const { return isEmpty() ? QDate() : QDate::fromJulianDay(julianDay_); }

    /// Each of these is 0 for the empty date.
    int year() const { return toQDate().year(); }
    int month() const { return toQDate().month(); }
    int day() const { return toQDate().day(); }
    int dayOfWeek() const { return toQDate().dayOfWeek(); } ///< Monday is 1

    Date plusDays(std::int64_t days) const { return Date(toQDate().addDays(days)); }
    /// Stops at the end of a shorter month: 31 January plus one month is the last day of February.
    Date plusMonths(int months) const { return Date(toQDate().addMonths(months)); }

    /// "yyyymmdd" as in rows and keys, or eight blanks.
    std::string toDigits() const;
    /// "31/12/2026" or "12/31/2026"; the empty date gives the empty text.
    QString toText(DateOrder order) const;

    friend constexpr auto operator<=>(Date, Date) = default;

private:
    std::int32_t julianDay_ = 0;
};

} // namespace borvantis
