#include "reports/rules/liabilities.h"

#include "common/companions.h"
#include "reports/rules/registers.h"
#include "tables/payments.h"

#include <algorithm>

namespace borvantis::reports {
namespace {

/// A job's year is compared over the two digits typed; a year the register does not give passes.
bool ofYear(const JobRegister& jobs, const Filters& filters, const Text<10>& projectNo)
{
    if (filters.finYear.isBlank() || !jobs.isPresent())
        return true;
    const QString year = jobs.prnEnqFinYear(projectNo).trimmed();
    return year.isEmpty() || year.left(2) == filters.finYear.str();
}

/// The last application's gross discount counts even when that one is cancelled or not yet approved.
Decimal lastDiscount(const TableFolder& db, const Text<10>& contract)
{
    const auto last = db[BVTPAYA].by(tags::BVTPAYA1).under(contract).last();
    return last ? Decimal(last->grossDis) : Decimal();
}

void sortAsAsked(std::vector<Liability>& rows, int option)
{
    // The rows come in code order, so a stable sort on the rest of each key keeps the code order within it.
    const auto key = [option](const Liability& row) -> std::string_view {
        const Contract& contract = row.contract;
        switch (option) {
        case byOrderNo: return contract.contractNo.bytes();
        case bySupplier: return contract.supplier.bytes();
        default: return contract.projectNo.bytes();
        }
    };
    std::ranges::stable_sort(rows, {}, key);
}

} // namespace

std::vector<Liability> outstandingLiabilities(const Database& db, const Filters& filters, Date, Tally& tally)
{
    const JobRegister jobs(db);
    std::vector<Liability> owed;
    // The whole firm's contracts are many; only those that owe are kept.
    forEachContractOf(db, filters, tally, [&](const Stored<Contract>& contract) {
        if (!ofYear(jobs, filters, contract.projectNo))
            return;
        const Decimal discounts = lastDiscount(db, contract.code);
        Decimal outstanding = Decimal(contract.letValue) + Decimal(contract.appValue);
        if (filters.ticks[includeUnapproved])
            outstanding = outstanding + Decimal(contract.pndValue);
        outstanding = outstanding - (Decimal(contract.appPay) + discounts);
        if (outstanding > filters.minimum)
            owed.push_back({contract, discounts, outstanding});
    });
    sortAsAsked(owed, filters.option);
    return owed;
}

} // namespace borvantis::reports
