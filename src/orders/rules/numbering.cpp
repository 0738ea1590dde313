/*
 * Makes and reads the numbers by which orders and items are known. Order codes are padded with
 * blanks on the left to ten places, so that as text 9 sorts before 10, and proposeOrderCode()
 * relies on this when it reads a type's keys from the end. Item numbers are filled with noughts to
 * three places, to the same effect.
 */
#include "orders/rules/numbering.h"

#include "platform/store/table_folder.h"
#include "platform/values/failure.h"

namespace borvantis::orders {
namespace {

bool startsWithOneOf(const Text<3>& oType, const char* letters)
{
    const char first = oType.bytes().front();
    return first != ' ' && std::string_view(letters).find(first) != std::string_view::npos;
}

std::optional<qint64> numberIn(const QString& text)
{
    bool isNumber = false;
    const qint64 number = text.trimmed().toLongLong(&isNumber);
    // toLongLong() reads "+5" as 5, so a leading plus has to be turned away separately.
    return isNumber && number >= 0 && !text.trimmed().startsWith('+') ? std::optional(number) : std::nullopt;
}

} // namespace

bool takesCostCode(const Text<3>& oType)
{
    return !startsWithOneOf(oType, "PSW");
}

bool recordsLocations(const Text<3>& oType)
{
    return startsWithOneOf(oType, "M");
}

Text<24> fullReference(const Text<3>& oType, const Text<10>& code, const Text<10>& projectNo, const Text<3>& costCode)
{
    QString reference = oType.trimmed() + "/" + code.str() + "/" + projectNo.trimmed();
    if (takesCostCode(oType))
        reference += "/" + costCode.str();
    return Text<24>(reference);
}

QString shownOrderNo(const Text<24>& orderNo)
{
    return orderNo.str().remove(' ');
}

Text<10> proposeOrderCode(const TableFolder& db, const Text<3>& oType)
{
    const auto orders = db[BVTORDR].by(tags::BVTORDR4).under(oType).reversed();
    qint64 highest = 0;
    // The first number met from the end is the highest: with A12, 10 and 9 met in that order, A12
    // is passed over and 11 is proposed.
    for (const Order& order : orders) {
        if (const auto number = numberIn(order.code.str())) {
            highest = *number;
            break;
        }
    }
    const QString next = QString::number(highest + 1);
    if (next.size() > 10)
        throw Failure("There is no order number left for the type " + oType.trimmed());
    return Text<10>::rightJustified(next);
}

Text<3> itemNoAfter(const Text<3>& itemNo)
{
    const qint64 next = numberIn(itemNo.str()).value_or(0) + 1;
    // An item number that cannot be read, such as "A1", counts as 0 and is followed by 001.
    return Text<3>(QString::number(next).rightJustified(3, '0').right(3));
}

Text<3> typedItemNo(const QString& typed)
{
    return Text<3>(typed.trimmed().rightJustified(3, '0').right(3));
}

Text<3> proposeItemNo(const TableFolder& db, const Text<3>& oType, const Text<10>& code)
{
    const auto last = db[BVTODET].by(tags::BVTODET1).under(oType, code).last();
    return last ? itemNoAfter(last->itemNo) : Text<3>("001");
}

} // namespace borvantis::orders
