/*
 * Works out a payment's money from four amounts to date and four previous ones. The notes set or
 * add to the amounts to date, and every change made here ends in recalculate(), so that the
 * differences and the total follow. The order matters: the discount is a share of the value, and
 * the retention a share of what the discount leaves.
 */
#include "variations/rules/valuation.h"

#include "tables/contracts.h"
#include "tables/payments.h"

namespace borvantis::variations {

namespace {

/// A deduction of the whole value or more is taken for a slip, and so is a negative one.
std::optional<Decimal> deductionRateIn(const Memo& note)
{
    const auto rate = percentageIn(note.str());
    return rate && *rate >= 0 && *rate < 100 ? rate : std::nullopt;
}

} // namespace

Valuation& Valuation::operator+=(const Valuation& other)
{
    value += other.value;
    discount += other.discount;
    retention += other.retention;
    setOff += other.setOff;
    return *this;
}

Valuation toDate(const Payment& payment)
{
    return {payment.grossVal, payment.grossDis, payment.grossRet, payment.grossSet};
}

Valuation previous(const Payment& payment)
{
    return {payment.prevVal, payment.prevDis, payment.prevRet, payment.prevSet};
}

Valuation thisPayment(const Payment& payment)
{
    return {payment.thisVal, payment.thisDis, payment.thisRet, payment.thisSet};
}

// A value of 1000 to date and 600 before claims 400. If the discount went from 15 to 25, 10 comes
// off, and the total is 390 while retention and set-off stand still.
void recalculate(Payment& payment)
{
    payment.thisVal = payment.grossVal - payment.prevVal;
    payment.thisDis = payment.grossDis - payment.prevDis;
    payment.thisRet = payment.grossRet - payment.prevRet;
    payment.thisSet = payment.grossSet - payment.prevSet;
    payment.totalVal = thisPayment(payment).net();
}

void carryForward(Payment& payment, const Valuation& earlier)
{
    // The comparison must come before `before` is overwritten. With 600 to date and 600 before, an
    // earlier sum of 700 makes both 700 and the claim stays 0. With 900 to date only the previous
    // amount moves, and the claim falls from 300 to 200.
    const auto carry = [](auto& gross, auto& before, Decimal sum) {
        if (gross == before)
            gross = sum;
        before = sum;
    };
    carry(payment.grossVal, payment.prevVal, earlier.value);
    carry(payment.grossDis, payment.prevDis, earlier.discount);
    carry(payment.grossRet, payment.prevRet, earlier.retention);
    carry(payment.grossSet, payment.prevSet, earlier.setOff);
    recalculate(payment);
}

Decimal approvedValue(const Contract& contract)
{
    return contract.letValue + contract.appValue;
}

QString discountCaption(const Contract& contract)
{
    return contract.citbLevy ? "Deduct CITB Levy (1.5%)" : "Deduct Discount";
}

std::optional<Decimal> percentageIn(const QString& note)
{
    const auto sign = note.indexOf('%');
    if (sign < 0)
        return std::nullopt;
    return Decimal::leading(note.left(sign));
}

void applyValuationNote(Payment& payment, Decimal approvedValue)
{
    const QString note = payment.notesVal.str();
    if (const auto share = percentageIn(note)) {
        // A share outside 0 to 100 leaves the value alone, and the "+" branch is not tried either.
        if (*share >= 0 && *share <= 100)
            payment.grossVal = approvedValue.percent(*share);
    } else if (note.startsWith('+')) {
        payment.grossVal += Decimal::leading(note.mid(1));
        payment.notesVal = note.mid(1);
    }
    // Only the discount follows the new value here. The retention to date keeps its amount until
    // applyRetentionNote() is called.
    applyDiscountNote(payment);
}

void applyDiscountNote(Payment& payment)
{
    if (const auto rate = deductionRateIn(payment.notesDis))
        payment.grossDis = payment.grossVal.percent(*rate);
    recalculate(payment);
}

void applyRetentionNote(Payment& payment)
{
    if (const auto rate = deductionRateIn(payment.notesRet))
        payment.grossRet = toDate(payment).afterDiscount().percent(*rate);
    recalculate(payment);
}

Decimal retentionPercentage(const Payment& payment)
{
    const Decimal base = toDate(payment).afterDiscount();
    return base.isZero() ? Decimal() : payment.grossRet.scaledBy(100, base, 2);
}

} // namespace borvantis::variations
