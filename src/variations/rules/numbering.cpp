#include "variations/rules/numbering.h"

#include "common/text_functions.h"
#include "tables/database.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis::variations {

namespace {

/// Nothing can follow it, so it must not stop the sequence.
constexpr qint64 lastPossible = 9'999'999'999;

std::optional<qint64> numberIn(const Text<10>& key)
{
    return codeNumber(key.str());
}

template <class Row>
Text<10> nextAfter(const Rows<Row>& rows, Text<10> Row::*key)
{
    qint64 highest = 0;
    for (const Row& row : rows.reversed()) {
        const auto number = numberIn(row.*key);
        if (!number || *number == lastPossible)
            continue;
        highest = std::max(highest, *number);
        // Old rows may hold a number without its zeros, which sorts above greater ones that have them.
        if (row.*key == paddedNumber(row.*key))
            break;
    }
    return Text<10>::zeroPadded(QString::number(highest + 1));
}

} // namespace

Text<10> paddedNumber(const Text<10>& typed)
{
    return numberIn(typed) ? Text<10>::zeroPadded(typed.str()) : typed;
}

Text<10> nextSerialNo(const Database& db)
{
    return nextAfter(db[BVTVARI].by(tags::BVTVARI2), &Variation::serialNo);
}

Text<10> nextVariationNo(const Database& db, const Text<10>& contract, const Text<3>& type)
{
    return nextAfter(db[BVTVARI].by(tags::BVTVARI1).under(contract, type), &Variation::identNo);
}

Text<10> nextPaymentNo(const Database& db, const Text<10>& contract)
{
    return nextAfter(db[BVTPAYA].by(tags::BVTPAYA1).under(contract), &Payment::identNo);
}

} // namespace borvantis::variations
