#pragma once

#include <QString>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace borvantis {

/// An exact decimal of up to 18 digits, for money and quantities. No double ever touches one.
///
/// Sums and products are worked in 128 bits and are exact whenever the result has at most 18 digits. A longer
/// result loses decimals; one whose whole part is longer throws Failure. Halves always round away from zero.
class Decimal {
public:
    static constexpr int maxPlaces = 18;

    constexpr Decimal() = default;
    template <std::integral Whole>
    constexpr Decimal(Whole whole) : units_(static_cast<std::int64_t>(whole))
    {}

    /// fromUnits(1250, 2) is 12.50.
    static constexpr Decimal fromUnits(std::int64_t units, int places)
    {
        Decimal value(units);
        value.places_ = places;
        return value;
    }

    /// A text that is a number and nothing else but blanks around it: "-12.50", ".5", "+3".
    static std::optional<Decimal> parse(std::string_view text);

    /// The number that a text begins with after any blanks, or 0: "55% as notice" gives 55, "about 55" gives 0.
    /// One of more than 15 whole digits reads as fifteen nines, which no column takes.
    static Decimal leading(std::string_view text);
    static Decimal leading(const QString& text);
    static Decimal leading(const char* text) { return leading(std::string_view(text)); }

    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    Decimal abs() const { return isNegative() ? -*this : *this; }

    Decimal rounded(int places) const;
    /// The whole part: 2.9 gives 2 and -2.9 gives -2.
    std::int64_t toInt() const;
    /// The value counted in units of the last of so many places, rounded: 12.5 in 2 places is 1250.
    std::int64_t toUnits(int places) const;

    /// this x factor / divisor, rounded once. A divisor of zero is a fault of the caller.
    Decimal scaledBy(Decimal factor, Decimal divisor, int places) const;
    Decimal dividedBy(Decimal divisor, int places) const { return scaledBy(1, divisor, places); }
    /// So many per cent of this, rounded once: to the penny unless told otherwise.
    Decimal percent(Decimal rate, int places = 2) const { return scaledBy(rate, 100, places); }

    /// "-1234.50", with exactly so many places.
    std::string toAscii(int places) const;
    QString toText(int places) const { return QString::fromStdString(toAscii(places)); }
    /// With as few places as show the value whole.
    QString toText() const;
    /// "-1,234.50".
    QString toGrouped(int places = 2) const;
    /// Right-aligned in a picture such as "9,999,999.99", which gives the width, the places and the commas.
    /// A value too long for the picture is shown in full.
    QString toPicture(std::string_view picture) const;

    /// Whether a column of this width, which counts the sign and the point, can hold the rounded value.
    bool fits(int width, int places) const { return std::ssize(toAscii(places)) <= width; }

    Decimal operator-() const { return fromUnits(-units_, places_); }
    friend Decimal operator+(const Decimal& left, const Decimal& right);
    friend Decimal operator*(const Decimal& left, const Decimal& right);
    friend Decimal operator-(const Decimal& left, const Decimal& right) { return left + -right; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);
    friend bool operator==(const Decimal& left, const Decimal& right) { return (left <=> right) == 0; }

private:
    std::int64_t units_ = 0;
    int places_ = 0;
};

/// The value of a numeric column: a decimal that rounds itself to the column's places.
/// It can hold more than the column's width; the store refuses to write that.
template <int Width, int Places = 0>
class Number : public Decimal {
public:
    static constexpr int width = Width;
    static constexpr int places = Places;

    constexpr Number() = default;
    Number(const Decimal& value) : Decimal(value.rounded(Places)) {}
    template <std::integral Whole>
    constexpr Number(Whole whole) : Decimal(whole)
    {}

    bool fitsColumn() const { return fits(Width, Places); }

    Number& operator+=(const Decimal& other) { return *this = *this + other; }
    Number& operator-=(const Decimal& other) { return *this = *this - other; }
};

/// An exact literal: 1'234.50_d.
inline Decimal operator""_d(const char* digits)
{
    std::string plain(digits);
    std::erase(plain, '\'');
    return Decimal::parse(plain).value();
}

} // namespace borvantis
