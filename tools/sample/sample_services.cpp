#include "sample/sample_builder.h"

#include "contracts/rules/appendix.h"
#include "database/rules/details.h"
#include "despatch/rules/despatch.h"
#include "goodsin/rules/receipts.h"
#include "maintenance/rules/backup.h"
#include "maintenance/rules/year_archive.h"
#include "orders/rules/items.h"
#include "orders/rules/orders.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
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

/// The firm's oldest papers, of the year before its first job began: the long-lead orders placed for that job, all
/// delivered, and the goods sent to it from the yard. The year has since been archived, as the archive form does.
void Builder::writeArchivedYear()
{
    const Stored<Job>& job = jobs_.front();
    const int year = job.startDate.year() - 1;
    const auto inYear = [&](Date date) { return Date(year, date.month(), std::min(date.day(), 28)); };
    Batch batch(*db_, {BVTORDR, BVTODET, BVTRECP, BVTRDET, BVTVEND, BVTDESP, BVTDDET}, 500);
    for (int i = 0; i < std::max(2, counts_.orders / 40); ++i) {
        batch.step();
        const Stored<Order> raised = raiseOrder(i);
        Order early = raised;
        early.projectNo = job.code;
        early.date = inYear(raised.date);
        early.dateReqd = early.date.plusDays(7);
        early.reqdUntil = early.reqdUntil.isEmpty() ? Date() : early.dateReqd.plusDays(28);
        const Stored<Order> order = orders::saveOrder(*db_, {raised, early}).value();
        for (int n = 0; n < 3; ++n)
            addItem(order, n, order.oType == Text<3>("PLT"));
        raiseNote(orders::storeNetTotal(*db_, order).value(), order.dateReqd, {});
    }
    for (int i = 0; i < std::max(1, counts_.despatchNotes / 40); ++i) {
        batch.step();
        DespatchNote note = despatch::newDespatchNote(*db_, buyer_.nameRef, today_);
        note.date = inYear(today_.plusDays(-dice_.below(300)));
        note.projectNo = job.code;
        note.descrip = job.location.toUpper();
        note.delAddr = job.location + "\r\n" + job.descrip;
        note.raisedTel = "0117 496 0100";
        note.contact = "Darren Morgan";
        note.contactNo = "07700 900123";
        note.costCode = "700";
        note.status = "I";
        const auto stored = std::get<Stored<DespatchNote>>(despatch::addDespatch(*db_, note));
        despatch::addItem(*db_, {.despNo = stored.code, .itemNo = "001", .qty = 4, .descrip = "Site hoarding panels"});
    }
    batch.finish();
    const QDateTime now(today_.toQDate(), QTime(17, 30));
    maintenance::archiveYear(*db_, admin_, year % 100, maintenance::archiveStamp(admin_.nameRef.str(), now), now);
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
