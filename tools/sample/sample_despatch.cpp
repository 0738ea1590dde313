/*
 * Raises the sample despatch notes and their items through the despatch rules. The remainders of a
 * note's running number decide who raises it, where it goes and its status, and the shared dice
 * supply dates, quantities and goods. Jobs, buyer and site manager must have been written before,
 * as notes copy from them.
 */
#include "sample/sample_builder.h"

#include "despatch/rules/despatch.h"
#include "orders/rules/delivery.h"
#include "tables/despatch.h"

namespace borvantis::sample {

namespace {

constexpr const char* const goods[] = {
    "Concrete blocks 440x215x100\r\non two pallets",
    "Site mixer",
    "Acrow props",
    "Scaffold boards",
    "Fencing panels and feet",
    "Welfare unit keys",
    "Bags of ballast",
    "Ladder, 3.5m",
    "First aid kit",
    "Kerb stones",
    "Drainage pipes 110mm",
    "Timber offcuts for shuttering",
};

} // namespace

/// Goods sent from the yard to the jobs, raised as the despatch form raises them, each with a few lines. Now and
/// then a site collects, or the goods go back to head office.
void Builder::writeDespatchNotes()
{
    Batch batch(*db_, {BVTDESP, BVTDDET}, 500);
    for (int i = 0; i < counts_.despatchNotes; ++i) {
        batch.step();
        // Spreads the notes evenly over the register: with 12 notes and 14 jobs, note 11 takes job
        // 11 * 14 / 12 = 12. As i stays below the number of notes, the index stays inside jobs_.
        const Stored<Job>& job = jobs_[static_cast<std::size_t>(i) * jobs_.size() / counts_.despatchNotes];
        const User& raiser = i % 3 ? siteManager_ : buyer_;
        DespatchNote note = despatch::newDespatchNote(*db_, raiser.nameRef, today_);
        // Up to 300 days after a recent job's start can lie in the future, so the date is capped
        // at today.
        note.date = std::min(today_, job.startDate.plusDays(dice_.between(3, 300)));
        note.projectNo = job.code;
        note.raisedTel = "0117 496 0100";
        note.descrip = job.location.toUpper();
        note.delAddr = i % 9 == 4   ? orders::collectionBlock()
                       : i % 9 == 7 ? orders::headOfficeAddress(*db_)
                                    : job.location + "\r\n" + job.descrip;
        note.delInstr = i % 2 ? QString("Deliver before 10am; the gate closes for lunch.") : QString();
        note.contact = "Darren Morgan";
        note.contactNo = "07700 900123";
        note.costCode = "700";
        // The order of the tests matters where both hold: 124 leaves 5 by 17 and 3 by 11, and gets
        // "C".
        note.status = i % 17 == 5 ? "C" : i % 11 == 3 ? "H" : "I";
        const auto stored = std::get<Stored<DespatchNote>>(despatch::addDespatch(*db_, note));
        for (int n = 0; n < shareOf(counts_.despatchItems, i, counts_.despatchNotes); ++n)
            despatch::addItem(*db_, {.despNo = stored.code,
                                     .itemNo = Text<3>(QString::number(n + 1).rightJustified(3, '0')),
                                     .qty = dice_.between(1, 40),
                                     .descrip = dice_.pick(std::span<const char* const>(goods)),
                                     .comments = n % 4 == 1 ? QString("Handle with care") : QString()});
        if (i % 5000 == 4999)
            tell(QString("  %1 despatch notes").arg(i + 1));
    }
    batch.finish();
}

} // namespace borvantis::sample
