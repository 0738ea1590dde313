#pragma once

#include <QString>

#include <optional>

namespace borvantis {
struct Desk;
}

namespace borvantis::office {

class Spelling;

/// Takes the user through the unknown words of a text, one at a time: change it (to a suggestion or to what is typed),
/// ignore it for the rest of the text, or add it to the user's own words. Gives the corrected text, or nothing if the
/// check was cancelled. Throws Failure if the dictionary is missing or an added word cannot be kept.
std::optional<QString> checkSpelling(Desk& desk, Spelling& spelling, const QString& caption, const QString& text);

} // namespace borvantis::office
