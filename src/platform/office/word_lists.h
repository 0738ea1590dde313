#pragma once

#include "platform/store/table_of.h"
#include "platform/values/text.h"

namespace borvantis::office {

struct ListedWord {
    Text<40> word;
    Text<4> sound; ///< its soundex()
};

/// Building-trade terms, abbreviations, and the words that the user has added.
extern const TableOf<ListedWord> WORDS1, WORDS2, WORDS3;

/// A letter and three digits, alike for words that sound alike.
QString soundex(const QString& word);

} // namespace borvantis::office
