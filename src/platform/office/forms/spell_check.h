#pragma once

#include <QString>

#include <optional>

namespace borvantis::office {

class Spelling;

/// Takes the user through the unknown words of a text. Gives the corrected text, or nothing if the check was cancelled.
std::optional<QString> checkSpelling(Spelling& spelling, const QString& caption, const QString& text);

} // namespace borvantis::office
