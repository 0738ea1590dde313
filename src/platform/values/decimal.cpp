/*
 * Keeps exact decimals as a 64-bit count of units with a number of places, so 12.50 is 1250 in 2
 * places. Sums and products widen the units to 128 bits and come back through narrowed, which
 * drops decimals until 18 digits suffice or throws Failure. Division goes through quotient, which
 * sees the rest of the division and can therefore round once. Texts are split by Numeral; parse
 * insists that nothing is left over, while leading takes what it finds. Writing builds on toAscii.
 */
#include "platform/values/decimal.h"

#include "platform/values/failure.h"

#include <algorithm>
#include <array>

namespace borvantis {
namespace {

using Wide = __int128;

// 10^38 is the largest power of ten that a signed 128-bit integer holds, so the table ends at
// index 38.
constexpr auto powersOfTen = [] {
    std::array<Wide, 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Every number of 18 digits fits in 64 bits with its sign, which the cast in narrowed relies on.
constexpr int maxDigits = 18;
constexpr int maxWholeDigitsRead = 15;

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

[[noreturn]] void refuseAsTooLarge()
{
    throw Failure("The amount is too large to be worked out.");
}

Wide shiftedLeft(Wide value, int digits)
{
    Wide shifted = 0;
    if (__builtin_mul_overflow(value, powersOfTen.at(digits), &shifted))
        refuseAsTooLarge();
    return shifted;
}

Wide roundedQuotient(Wide dividend, Wide divisor)
{
    const Wide rest = magnitude(dividend % divisor);
    // The sign comes from the operands because the quotient may be 0: -5 / 10 gives 0 with a rest
    // of 5, and so -1. The rest is compared with what it lacks to the divisor, as doubling it
    // could overflow.
    const Wide away = (dividend < 0) == (divisor < 0) ? 1 : -1;
    return dividend / divisor + (rest >= magnitude(divisor) - rest ? away : 0);
}

/// Gives up as few decimals as it takes to get a wide result back into 18 digits.
Decimal narrowed(Wide units, int places)
{
    for (int dropped = std::max(0, places - Decimal::maxPlaces); dropped <= places; ++dropped) {
        // Each try rounds the original units, not the last try. Rounding can carry to another
        // digit, so the size is tested afterwards: nineteen nines in 2 places become 10^18 with
        // one digit dropped, still too long, and 10^17 with two.
        const Wide kept = dropped == 0 ? units : roundedQuotient(units, powersOfTen[dropped]);
        if (magnitude(kept) < powersOfTen[maxDigits])
            return Decimal::fromUnits(static_cast<std::int64_t>(kept), places - dropped);
    }
    refuseAsTooLarge();
}

/// dividend x 10^shift / divisor, in units of the last of so many places, rounded once and narrowed to 18 digits.
/// Neither the shifted dividend nor the shifted divisor need fit in 128 bits: a shift that would overflow the dividend
/// shows that the result keeps fewer places anyway, and one that would overflow the divisor leaves nothing to round.
Decimal quotient(Wide dividend, int shift, Wide divisor, int places)
{
    const bool negative = (dividend < 0) != (divisor < 0);
    dividend = magnitude(dividend);
    divisor = magnitude(divisor);
    for (; shift > 0 && dividend < powersOfTen[37]; --shift)
        dividend *= 10;
    places -= std::max(shift, 0);
    for (; shift < 0; ++shift) {
        // At least one more factor of ten is due, so the result is below a tenth of a unit and
        // rounds to 0.
        if (divisor > dividend)
            return Decimal();
        divisor *= 10;
    }
    Wide units = dividend / divisor;
    const Wide rest = dividend % divisor;
    int dropped = std::max(0, places - Decimal::maxPlaces);
    while (units / powersOfTen[dropped] >= powersOfTen[maxDigits])
        ++dropped;
    if (dropped > places)
        refuseAsTooLarge();
    // The digits dropped and the rest together decide the rounding, so it happens once.
    const Wide kept = units / powersOfTen[dropped];
    const Wide droppedDigits = units % powersOfTen[dropped];
    // The rest counts only when no digit is dropped. It is less than one unit, so it cannot lift
    // dropped digits of 49 to the half at 50.
    const bool up = dropped == 0 ? rest >= divisor - rest : droppedDigits >= powersOfTen[dropped] / 2;
    // Rounding up may turn eighteen nines into 10^18; narrowed then drops a zero, which rounds
    // nothing a second time, or refuses if no place is left.
    return narrowed(negative ? -(kept + up) : kept + up, places - dropped);
}

/// The pieces of the number that a text begins with.
struct Numeral {
    bool negative = false;
    bool hasDigits = false;
    std::string_view whole; // without leading zeros
    std::string_view fraction;
    std::string_view rest;

    explicit Numeral(std::string_view text) : rest(text)
    {
        // Each take moves rest forward, so the order of these calls is the grammar. No blanks are
        // taken after the sign, so "- 5" has no digits.
        take(" ");
        negative = takeOne('-');
        if (!negative)
            takeOne('+');
        // Taken apart, leading zeros do not count towards the length of whole, yet "000" is still
        // a number.
        const auto zeros = take("0");
        whole = take("0123456789");
        if (takeOne('.'))
            fraction = take("0123456789");
        hasDigits = !zeros.empty() || !whole.empty() || !fraction.empty();
        take(" ");
    }

    Decimal value() const
    {
        // One digit more than can be kept is enough to round by; those after it cannot change the
        // outcome.
        const auto places = fraction.substr(0, Decimal::maxPlaces + 1);
        Wide units = 0;
        for (const auto digits : {whole, places}) {
            for (const char digit : digits)
                units = units * 10 + (digit - '0');
        }
        return narrowed(negative ? -units : units, static_cast<int>(places.size()));
    }

private:
    std::string_view take(std::string_view allowed)
    {
        const auto taken = rest.substr(0, rest.find_first_not_of(allowed));
        rest.remove_prefix(taken.size());
        return taken;
    }

    bool takeOne(char wanted)
    {
        const bool there = rest.starts_with(wanted);
        rest.remove_prefix(there ? 1 : 0);
        return there;
    }
};

} // namespace

std::optional<Decimal> Decimal::parse(std::string_view text)
{
    const Numeral numeral(text);
    // With at most 17 whole digits, a fraction that rounds up gives 10^17 at most, so value()
    // cannot throw here.
    if (!numeral.hasDigits || !numeral.rest.empty() || numeral.whole.size() >= maxDigits)
        return std::nullopt;
    return numeral.value();
}

Decimal Decimal::leading(std::string_view text)
{
    const Numeral numeral(text);
    if (numeral.whole.size() <= maxWholeDigitsRead)
        return numeral.value();
    const Decimal nines = narrowed(powersOfTen[maxWholeDigitsRead] - 1, 0);
    return numeral.negative ? -nines : nines;
}

Decimal Decimal::leading(const QString& text)
{
    return leading(std::string_view(text.toStdString()));
}

Decimal Decimal::rounded(int places) const
{
    return places >= places_ ? *this : narrowed(roundedQuotient(units_, powersOfTen[places_ - places]), places);
}

std::int64_t Decimal::toInt() const
{
    return static_cast<std::int64_t>(units_ / powersOfTen[places_]);
}

std::int64_t Decimal::toUnits(int places) const
{
    const Decimal value = rounded(places);
    // With 0 places narrowed has nothing to drop, so a count of more than 18 digits throws instead
    // of losing its end.
    return narrowed(shiftedLeft(value.units_, places - value.places_), 0).units_;
}

Decimal Decimal::scaledBy(Decimal factor, Decimal divisor, int places) const
{
    if (divisor.isZero())
        throw std::domain_error("Division by zero");
    // 100.00 x 17.5 / 100 in 2 places: the shift is 2 + 0 - 2 - 1 = -1, so 1750000 / 1000 gives
    // 1750, which is 17.50.
    return quotient(Wide(units_) * factor.units_, places + divisor.places_ - places_ - factor.places_, divisor.units_,
                    places);
}

std::string Decimal::toAscii(int places) const
{
    const Decimal value = rounded(places);
    std::string text = std::to_string(value.abs().units_).append(places - value.places_, '0');
    // At least one digit must stand before the point: 5 units in 2 places become "005" and then
    // "0.05".
    if (std::ssize(text) <= places)
        text.insert(0, places + 1 - text.size(), '0');
    if (value.isZero())
        text.resize(places + 1);
    if (places > 0)
        text.insert(text.size() - places, 1, '.');
    return value.isNegative() ? '-' + text : text;
}

QString Decimal::toText() const
{
    int places = 0;
    // Ends at places_ at the latest, where rounded returns the value itself; 12.50 stops at 1
    // place.
    while (rounded(places) != *this)
        ++places;
    return toText(places);
}

QString Decimal::toGrouped(int places) const
{
    QString text = toText(places);
    const qsizetype firstDigit = text.startsWith('-') ? 1 : 0;
    // Working from the right leaves the positions still to come unmoved: "-1234567.50" gets commas
    // at 5 and then 2. Stopping at firstDigit prevents "-,123".
    for (qsizetype at = (places > 0 ? text.indexOf('.') : text.size()) - 3; at > firstDigit; at -= 3)
        text.insert(at, ',');
    return text;
}

QString Decimal::toPicture(std::string_view picture) const
{
    const auto point = picture.find('.');
    const int places = point == picture.npos ? 0 : static_cast<int>(picture.size() - point - 1);
    const bool grouped = picture.find(',') != picture.npos;
    return (grouped ? toGrouped(places) : toText(places)).rightJustified(std::ssize(picture));
}

Decimal operator+(const Decimal& left, const Decimal& right)
{
    const int places = std::max(left.places_, right.places_);
    return narrowed(
        left.units_ * powersOfTen[places - left.places_] + right.units_ * powersOfTen[places - right.places_], places);
}

Decimal operator*(const Decimal& left, const Decimal& right)
{
    return narrowed(Wide(left.units_) * right.units_, left.places_ + right.places_);
}

std::strong_ordering operator<=>(const Decimal& left, const Decimal& right)
{
    // Multiplying crosswise compares without rounding: 12.5 and 12.50 both come to 12500, so they
    // are equal.
    return left.units_ * powersOfTen[right.places_] <=> right.units_ * powersOfTen[left.places_];
}

} // namespace borvantis
