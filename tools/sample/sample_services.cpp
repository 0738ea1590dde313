#include "sample/sample_builder.h"

#include "contracts/rules/appendix.h"
#include "database/rules/details.h"
#include "maintenance/rules/backup.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/payments.h"
#include "tables/variations.h"

#include <QDir>
#include <QFile>

namespace borvantis::sample {

namespace {

/// The `at`-th of `count` rows spread over the whole of `rows`.
template <class Row>
const Row& spread(const std::vector<Row>& rows, int at, int count)
{
    return rows[static_cast<std::size_t>(at) * rows.size() / static_cast<std::size_t>(std::max(1, count))];
}

} // namespace

/// What the firm's document system has asked for and the scanner has not yet served: the contract documents,
/// orders, appendices, variations and payment certificates of records spread over the firm's years, each a request
/// file named after its record, as that system writes them. Their contents are never read.
void Builder::writePdfRequests()
{
    const QString folder = os::pathIn(firm_.database, "AcrobatFiles") + "/";
    os::makeRealFolder(folder);
    const auto contracts = (*db_)[BVTCONT].by(tags::BVTCONT1).toVector();
    const auto orders = (*db_)[BVTORDR].by(tags::BVTORDR4).toVector();
    const auto variations = (*db_)[BVTVARI].by(tags::BVTVARI2).toVector();
    const auto payments = (*db_)[BVTPAYA].by(tags::BVTPAYA1).toVector();
    std::set<Text<3>> typesWithAppendix;
    for (const ContractType& type : (*db_)[BVTCTYP].by(tags::BVTCTYP1)) {
        if (contracts::appendixOf(*db_, type.code).first())
            typesWithAppendix.insert(type.code);
    }
    std::vector<Contract> withAppendix;
    for (const Contract& contract : contracts) {
        if (typesWithAppendix.contains(contract.cType))
            withAppendix.push_back(contract);
    }
    if (contracts.empty() || orders.empty() || variations.empty() || payments.empty() || withAppendix.empty())
        throw Failure("The firm has nothing of some kind to ask a PDF of.");

    const int each = std::max(1, counts_.pdfRequests / 6);
    for (int k = 0; k < counts_.pdfRequests; ++k) {
        const int at = k / 6;
        QString key;
        switch (k % 6) {
        case 0: key = "CONTRACT  " + spread(contracts, at, each).code.padded(); break;
        case 1:
        case 5: {
            const Order& order = spread(orders, k, counts_.pdfRequests);
            key = "ORDER  " + order.oType.padded() + order.code.padded();
            break;
        }
        case 2: {
            // Only a contract whose appendix has been made has one to print, so it is made as its form makes it.
            const Contract& contract = spread(withAppendix, at, each);
            contracts::makeContractAppendix(*db_, contract);
            key = "APPENDIX  " + contract.code.padded();
            break;
        }
        case 3: key = "VARIATION " + spread(variations, at, each).serialNo.padded(); break;
        default: {
            const Payment& payment = spread(payments, at, each);
            key = "PAYMENT   " + payment.contract.padded() + payment.identNo.padded();
        }
        }
        QFile request(folder + key + ".REQ");
        if (!request.open(QIODevice::WriteOnly))
            throw Failure("The PDF request " + request.fileName() + " could not be written.");
    }
}

/// The firm's back-up, made as the back-up form makes it on the day the firm is written, with the built-in zip
/// program, into a folder beside the database.
void Builder::backUp(Database& db)
{
    QDir().mkpath(firm_.backups);
    const Text<10> number = database::loadDetails(db, {}).number;
    maintenance::backUp(db, os::systemPrograms(), {}, firm_.backups, maintenance::backupArchiveName(number),
                        today_.toText(DateOrder::dayFirst));
}

} // namespace borvantis::sample
