/*
 * Fills a contract's appendix from the default rows of its type, and can turn a contract's
 * appendix back into those defaults. Both kinds of row live in BVTAPPX and are told apart by the
 * contract number, which is blank on a default. makeContractAppendix copies the defaults through
 * fillIn, changeAppendixRow then edits single rows, saveAsDefaults writes them back under the
 * blank number, and markAppendixPrinted sets its flag on the contract, not on the rows.
 */
#include "contracts/rules/appendix.h"

#include "common/companions.h"
#include "contracts/rules/approval.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::contracts {
namespace {

const QString lineBreak = "\n";

QString addressOf(const Database& db, const Contract& contract)
{
    const auto supplier = db[BVTSUPP].by(&Supplier::code).find(contract.supplier);
    return supplier ? supplier->desc.trimmed() + lineBreak + supplier->invAddress.str() : lineBreak;
}

/// The job as the client knows it, or the contract's own description where the job register does not hold it.
QString worksOf(const Database& db, const Contract& contract)
{
    const JobRegister jobs(db);
    // Without a job register, or without this job in it, the result is an empty optional, and both
    // cases fall back to the contract's own description.
    const auto job = jobs.isPresent() ? jobs.job(contract.projectNo) : std::nullopt;
    if (!job)
        return contract.descrip.trimmed();
    return job->descrip.trimmed() + lineBreak + "For: " + jobs.getEnqClientNameByRef(job->client).trimmed() +
           lineBreak + "At: " + job->location.trimmed();
}

/// The first rule that fits the row fills it in. An option row that none fits starts with the subcontractor.
void fillIn(const Database& db, const Contract& contract, AppendixRow& row)
{
    if (row.key == "ADDRESS")
        row.comments = addressOf(db, contract);
    else if (row.key == "WORKSCOPE")
        row.comments = contract.workscope.str();
    else if (row.key == "APPLIES")
        row.comments = contract.designResp ? "Applies" : "Does Not Apply";
    else if (row.key == "SAFETY")
        row.comments = "All operatives to wear hard hats, boots and high viz. jackates whilst on site." + lineBreak;
    else if (row.itemDesc.str().contains("RETENTION PERCENTAGE", Qt::CaseInsensitive)) {
        // With no retention the row keeps the default's comments. The branch is taken all the
        // same, so such a row never reaches the option rule below, even if it is of type "O".
        if (contract.retPercent != 0)
            row.comments = "Retention Percentage :" + contract.retPercent.toText(2).trimmed() + "%" + lineBreak;
    } else if (row.key == "CONTRACT")
        row.comments = worksOf(db, contract);
    else if (isOption(row))
        row.option = 2;
}

} // namespace

Rows<AppendixRow> appendixOf(const Database& db, const Code& type, const Text<10>& contract)
{
    return db[BVTAPPX].by(tags::BVTAPPX1).under(type, contract);
}

bool makeContractAppendix(Database& db, const Contract& contract)
{
    Transaction transaction(db, BVTAPPX);
    if (!appendixOf(db, contract.cType, contract.code).isEmpty())
        return false;
    // The defaults are read into a vector first, because the loop appends to the table they come
    // from.
    for (AppendixRow row : appendixOf(db, contract.cType).toVector()) {
        row.contract = contract.code;
        fillIn(db, contract, row);
        transaction.append(BVTAPPX, row);
    }
    transaction.commit();
    return true;
}

bool changeAppendixRow(Database& db, const Edit<AppendixRow>& edit)
{
    Transaction transaction(db, BVTAPPX);
    // An empty result means that the row is gone; the commit that follows then has no edit to
    // write.
    const bool stillThere = transaction.apply(edit).has_value();
    transaction.commit();
    return stillThere;
}

void saveAsDefaults(Database& db, const Contract& contract, const User& user)
{
    const QString refusal = QStringLiteral("Only a superuser may change the default appendix.");
    const auto isSuperUser = [](const User& now) { return now.superUser; };
    Transaction transaction(db, BVTAPPX, BVTUSER);
    users::actingUser(transaction, db, user, isSuperUser, refusal);
    for (AppendixRow row : appendixOf(db, contract.cType, contract.code).toVector()) {
        // The number is blanked before the lookup, so that find looks for the type's default of
        // this item and an appended row becomes a default.
        row.contract = {};
        if (auto old = db[BVTAPPX].by(tags::BVTAPPX1).find(row.cType, row.contract, row.itemNo)) {
            // Only the contents are replaced. The stored row keeps its identity, so the update
            // lands on the existing default instead of adding a second one for the item.
            old->row() = row;
            transaction.update(*old);
        } else {
            transaction.append(BVTAPPX, row);
        }
    }
    transaction.commit();
}

bool markAppendixPrinted(Database& db, const Stored<Contract>& shown)
{
    Transaction transaction(db, BVTCONT);
    auto contract = transaction.reread(shown);
    if (!contract)
        return false;
    // Both the contract and its type are read here, so a signature withdrawn since the preview was
    // opened stops the flag from being set.
    if (!isFullyApproved(*contract, typeOf(db, *contract)))
        return false;
    contract->prnAppx = true;
    transaction.update(*contract);
    transaction.commit();
    return true;
}

} // namespace borvantis::contracts
