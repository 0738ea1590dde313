#pragma once

// The invented people, firms and places of the sample firm, drawn from a seeded sequence that is the same on every
// machine: the standard library's distributions are not, so none is used.

#include <QString>

#include <cstdint>
#include <span>

namespace borvantis::sample {

class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}

    /// From 0 to below `count`.
    int below(int count);
    /// From `low` to `high`, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(std::span<const T> from)
    {
        return from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
    }

private:
    std::uint64_t state_;
};

struct Place {
    const char* town;
    const char* postcodeArea;
    const char* dialling;
};

std::span<const char* const> forenames();
std::span<const char* const> surnames();
std::span<const char* const> streets();
std::span<const Place> places();
std::span<const char* const> firmWords();
std::span<const char* const> clientNames();
std::span<const char* const> jobKinds();
std::span<const char* const> insurers();

/// A person's name, "Forename Surname".
QString personName(Dice& dice);
/// "12 Mill Lane\r\nBristol\r\nBS4 2QT", with its place.
QString address(Dice& dice, const Place& place);
QString telephone(Dice& dice, const Place& place);
QString mobile(Dice& dice);

/// The text, followed by words of a trading name until it is `width` characters long or within a letter or two of
/// it: the longest names that a column takes, so that the forms and documents are seen at their worst.
QString filledTo(const QString& text, int width);
/// Some parties are given the longest details that their columns take: every `longEvery`th.
inline constexpr int longEvery = 7;

} // namespace borvantis::sample
