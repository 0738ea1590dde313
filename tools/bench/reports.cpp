// Every report and export, gathered and made into what the user is handed, for one job and for the whole large firm:
// a report is paginated and written as a PDF, a spreadsheet made into its workbook. Each time stands beside its
// target, with the calls that reached the disc, since on a shared drive each is a round trip.

#include "bench.h"
#include "player.h"

#include "common/layouts/letterhead.h"
#include "platform/office/titled_sheet.h"
#include "platform/print/painting.h"
#include "reports/layouts/allocation.h"
#include "reports/layouts/assessments.h"
#include "reports/layouts/citb.h"
#include "reports/layouts/costs.h"
#include "reports/layouts/job_exports.h"
#include "reports/layouts/liabilities.h"
#include "reports/layouts/narratives.h"
#include "reports/layouts/retentions.h"
#include "reports/layouts/reviews.h"
#include "reports/layouts/trade_directory.h"
#include "reports/rules/allocation.h"
#include "reports/rules/assessments.h"
#include "reports/rules/citb.h"
#include "reports/rules/costs.h"
#include "reports/rules/liabilities.h"
#include "reports/rules/narratives.h"
#include "reports/rules/retentions.h"
#include "reports/rules/reviews.h"
#include "reports/rules/trade_directory.h"
#include "sample/sample_firm.h"
#include "tables/contracts.h"
#include "tables/orders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace borvantis::bench {
namespace {

using namespace reports;

// Every report is held to the first limit when narrowed to one job or party, and to the second at
// its widest. Both are printed in milliseconds, so 1 shows as a target of 1000 ms.
constexpr double oneJobLimit = 1;     ///< seconds
constexpr double wholeFirmLimit = 10; ///< seconds
constexpr double residentLimit = 200; ///< megabytes

/// What a run is told: the register, the letterhead, and somewhere to write.
struct Desk {
    // Held by reference: the register belongs to the sitting, which must outlive the desk and
    // every run given it.
    const Database& db;
    print::Letterhead from;
    Date today;
    // The one path that every printed report writes to. Exported reports are made in memory and
    // leave it alone.
    QString pdf;
};

/// One report, from its filters to its output.
enum class Scope {
    job,        ///< one job, then the whole firm
    party,      ///< the report has no job: one supplier, then the whole firm
    jobOrParty, ///< the dialog asks for one: one job, then the busiest party on every job
};

struct Subject {
    // More than a label: --only searches it, and for a jobOrParty subject its first word decides
    // whose party is used, so renaming a report can change what is measured.
    QString name;
    Scope scope;
    // Called once for each subject on fresh filters, before the job or party is filled in.
    std::function<void(Filters&, Date)> defaults;
    // Selects the rows and makes the output in one call, so that both are timed. It returns
    // nothing; failure is an exception. Hiding the row type behind std::function lets reports of
    // different rows share one list.
    std::function<void(const Desk&, const Filters&)> run;
};

/// The rows of a selection, made into a PDF by its layout.
template <class Rows, class Layout>
auto printed(Rows rows, Layout layout)
{
    // Both callables are captured by value, because the closure is stored in a Subject and called
    // long after the parameters of this function are gone.
    return [rows, layout](const Desk& desk, const Filters& filters) {
        Unstopped tally;
        // The rows go to the layout as a temporary, so a layout may take them by const reference
        // or by value and move from them. They are selected anew on each run, so nothing is
        // carried from one timing to the next.
        print::writePdf(layout(desk.from, desk.db, filters, rows(desk.db, filters, desk.today, tally)), desk.pdf);
    };
}

/// The rows of a selection, made into a workbook by its sheet.
template <class Rows, class Sheet>
auto exported(Rows rows, Sheet sheet)
{
    // Unlike a layout, a sheet is given the whole desk, since some sheets need the date, some the
    // register as well, and some neither.
    return [rows, sheet](const Desk& desk, const Filters& filters) {
        Unstopped tally;
        const QByteArray workbook = sheet(desk, filters, rows(desk.db, filters, desk.today, tally));
        // Without this check a sheet that produced nothing would pass as a very fast one. The
        // exception ends the whole measurement, not just this report.
        if (workbook.isEmpty())
            throw std::runtime_error("an empty workbook");
    };
}

// Stands in for a report with no defaults of its own. The field cannot simply be left empty, as
// calling an empty std::function throws.
void noDefaults(Filters&, Date) {}

// The reports are measured and printed in the order of this list. A new one needs a scope that
// matches the filters it reads, since the scope decides whether a job or a party is filled in.
std::vector<Subject> subjects()
{
    // Makes the defaults for one sort order. The three liabilities reports share their selection
    // and layout and differ only in the option set here, so their times show what the sort costs.
    const auto liabilitiesBy = [](int sort) {
        return [sort](Filters& filters, Date today) {
            filters.finYear = {};
            filters.option = sort;
            (void)today;
        };
    };
    // Takes the rows by value so that they can be moved on into the layout; a const reference
    // would force a copy of the whole list into the timing.
    const auto liabilityLayout = [](const print::Letterhead& from, const Database& db, const Filters& filters,
                                    std::vector<Liability> rows) {
        return liabilities(from, db, filters, std::move(rows));
    };
    return {
        {"Retentions Held", Scope::job, noDefaults, printed(retentionsHeld, retention)},
        {"Outstanding Liabilities by Order No.", Scope::job, liabilitiesBy(byOrderNo),
         printed(outstandingLiabilities, liabilityLayout)},
        {"Outstanding Liabilities by Job", Scope::job, liabilitiesBy(byJobNo),
         printed(outstandingLiabilities, liabilityLayout)},
        {"Outstanding Liabilities by Supplier", Scope::job, liabilitiesBy(bySupplier),
         printed(outstandingLiabilities, liabilityLayout)},
        {"Costs Report", Scope::job, costsDefaults, printed(costs, costsReport)},
        {"Costs By Cost Code Report", Scope::job,
         [](Filters& filters, Date today) {
             // The report's own defaults come first, so that the tick cleared after them stays
             // cleared whatever they chose. The full report is measured, not its summary.
             costsByCostCodeDefaults(filters, today);
             filters.ticks[summaryOnly] = false;
         },
         printed(costsByCostCode, costsByCostCodeReport)},
        {"Trade Directory", Scope::party, noDefaults,
         printed(tradeDirectory,
                 [](const print::Letterhead& from, const Database& db, const Filters&,
                    const std::vector<TradeEntry>& rows) { return tradeDirectoryList(from, db, rows); })},
        {"Contract Review Summary - Contracts", Scope::job, reviewDefaults,
         printed(contractsForReview, contractReview)},
        {"Contract Review Summary - Orders", Scope::job, reviewDefaults, printed(ordersForReview, orderReview)},
        {"CITB Payments Report", Scope::job,
         [](Filters& filters, Date today) {
             // The same order as for costs by cost code: defaults first, then the summary tick is
             // cleared.
             citbDefaults(filters, today);
             filters.ticks[citbSummaryOnly] = false;
         },
         printed(citbPayments, citbReport)},
        {"Supplier Allocation", Scope::party, allocationDefaults,
         exported(allocatedContracts,
                  [](const Desk& desk, const Filters& filters, const std::vector<Stored<Contract>>& rows) {
                      // Built from the same selection as the summary below, so a difference
                      // between the two times comes from the sheets and not from the rows.
                      return allocationSheet(filters, desk.today, rows).workbook();
                  })},
        {"Supplier Allocation Summary", Scope::party, allocationDefaults,
         exported(allocatedContracts,
                  [](const Desk& desk, const Filters&, const std::vector<Stored<Contract>>& rows) {
                      return allocationSummary(desk.today, rows).workbook();
                  })},
        {"Supplier Narratives", Scope::party, narrativesDefaults,
         exported(supplierNarratives,
                  [](const Desk& desk, const Filters&, const std::vector<Narrative>& rows) {
                      return narrativesSheet(desk.db, desk.today, rows).workbook();
                  })},
        {"H & S Assessment Summary", Scope::party, assessmentsDefaults,
         exported(hsAssessments,
                  [](const Desk&, const Filters&, const std::vector<Stored<Contract>>& rows) {
                      return office::workbookOf(assessmentsList(rows));
                  })},
        {"Variations By Job No.", Scope::jobOrParty, noDefaults,
         exported(variationsByJob,
                  [](const Desk& desk, const Filters&, const std::vector<JobVariation>& rows) {
                      return variationsSheet(desk.today, rows).workbook();
                  })},
        {"Order Items for O&M Manuals", Scope::jobOrParty, noDefaults,
         exported(omOrderItems,
                  [](const Desk& desk, const Filters&, const std::vector<JobOrderItem>& rows) {
                      return omItemsSheet(desk.db, desk.today, rows).workbook();
                  })},
    };
}

/// The heaviest that a user can ask for: the job and the supplier with the most contracts, the vendor with the most
/// orders.
struct Busiest {
    // Each is chosen on its own count, so the three need not occur together on one contract or
    // order. They are as wide as the keys they are counted by.
    Text<10> job, supplier, vendor;
};

// Reads every contract and order once, before anything is timed, so this work is not charged to a
// report.
Busiest busiest(const Database& db)
{
    std::map<Text<10>, int> jobs, suppliers, vendors;
    // One pass serves two counts: a contract adds one to its job and one to its supplier.
    for (const Contract& contract : db[BVTCONT].by(tags::BVTCONT1)) {
        ++jobs[contract.projectNo];
        ++suppliers[contract.supplier];
    }
    for (const Order& order : db[BVTORDR].by(tags::BVTORDR1))
        ++vendors[order.supplier];
    // An empty table gives a blank key, since the end of an empty map must not be dereferenced. On
    // a tie the first key in map order wins: with A on 2, B on 5 and C on 5 the answer is B, so
    // the same data always gives the same choice.
    const auto most = [](const std::map<Text<10>, int>& counts) {
        return counts.empty()
                   ? Text<10>()
                   : std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    };
    return {most(jobs), most(suppliers), most(vendors)};
}

// Times one subject with one set of filters, prints its line and tells whether the limit was met.
// A time exactly on the limit passes.
bool measure(Sitting& sitting, const Desk& desk, const Subject& subject, const QString& scope, const Filters& filters,
             double limit)
{
    const std::uint64_t before = sitting.files.calls();
    const double seconds = bestOfThree([&] { subject.run(desk, filters); });
    // The counter runs on through all three timings, so the difference is shared among them,
    // rounding down: from 1,000 to 2,201 is 1,201 calls, printed as 400. The calls are thus an
    // average, while the time is the best of the three.
    const std::uint64_t calls = (sitting.files.calls() - before) / 3;
    const bool met = seconds <= limit;
    // The memory figure is the peak of the process so far, so a report can show a height that an
    // earlier one reached. The cast makes the count fit %llu where a 64-bit integer is another
    // type.
    std::printf("%-38s %-24s %9.1f ms, target %5.0f ms %9llu calls %6.0f MB at most%s\n", qPrintable(subject.name),
                qPrintable(scope), seconds * 1000, limit * 1000, static_cast<unsigned long long>(calls),
                peakResidentMegabytes(), met ? "" : "  SHORT");
    // When the output goes to a pipe or file it is buffered; flushing shows each line before the
    // next long run begins.
    std::fflush(stdout);
    return met;
}

} // namespace

// Finds or writes the large firm, then measures each chosen report twice, narrow and wide. True
// means that every time was within its limit and the peak memory below its own; an exception on
// the way gives false.
bool measureReports(QStringList arguments)
{
    // "--only Liabilities" measures the reports whose names hold it, as when one is being made faster.
    QString only;
    if (const qsizetype at = arguments.indexOf("--only"); at >= 0 && at + 1 < arguments.size()) {
        // The value is taken out before the switch: the other way round, everything would move
        // down one and at + 1 would point past it. From "--only", "Liabilities", "D:/bench" only
        // the folder remains, to be read as the first argument below.
        only = arguments.takeAt(at + 1);
        arguments.removeAt(at);
    }
    // Declared outside the try block, so the folder is removed only after the sitting inside has
    // closed its files. The PDF is written here even when the firm lies in a named folder.
    const QTemporaryDir scratch;
    const QString folder = QDir(arguments.isEmpty() ? scratch.path() : arguments.front()).absolutePath() + "/large";
    try {
        // SAMPLE is taken as the sign that the firm is already there. A named folder is therefore
        // written once and used again, while a scratch folder is filled on every run.
        if (!QFileInfo::exists(folder + "/SAMPLE")) {
            std::printf("Writing the large firm into %s\n", qPrintable(folder));
            std::fflush(stdout);
            sample::writeFirm(folder, sample::Size::large,
                              [](const QString& step) { std::printf("  %s\n", qPrintable(step)); });
        }
        Sitting sitting(sample::firmIn(folder));
        const Database& db = sitting.workstation.db();
        const Date today = sitting.workstation.today();
        const Desk desk{db, letterheadOf(db, today), today, scratch.filePath("report.pdf")};
        const Busiest most = busiest(db);
        bool met = true;
        for (const Subject& subject : subjects()) {
            if (!subject.name.contains(only, Qt::CaseInsensitive))
                continue;
            Filters one;
            subject.defaults(one, today);
            // Copied before the job or party is filled in, so the wide run keeps the report's
            // defaults but not the narrowing.
            Filters whole = one;
            QString scope = "job " + most.job.trimmed();
            QString wholeScope = "the whole firm";
            if (subject.scope == Scope::party) {
                one.party = most.supplier;
                scope = "supplier " + most.supplier.trimmed();
            } else {
                one.projectNo = most.job;
            }
            if (subject.scope == Scope::jobOrParty) {
                // The whole firm cannot be asked for: the widest run is the busiest party's, on every job.
                whole.party = subject.name.startsWith("Order") ? most.vendor : most.supplier;
                wholeScope = whole.party.trimmed() + ", every job";
            }
            // With &= both runs take place even after a miss; && would skip the rest and leave
            // their figures unprinted.
            met &= measure(sitting, desk, subject, scope, one, oneJobLimit);
            met &= measure(sitting, desk, subject, wholeScope, whole, wholeFirmLimit);
        }
        const double resident = peakResidentMegabytes();
        // Strictly below, unlike the times: exactly 200 MB falls short.
        const bool light = resident < residentLimit;
        std::printf("%-38s %-24s %9.0f MB, limit %5.0f MB%s\n", "Resident at most", "", resident, residentLimit,
                    light ? "" : "  SHORT");
        std::fflush(stdout);
        return met && light;
    } catch (const std::exception& error) {
        // Pushes out the figures already printed, so that the failure appears after them when both
        // streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "FAILED: %s\n", error.what());
        return false;
    }
}

} // namespace borvantis::bench
