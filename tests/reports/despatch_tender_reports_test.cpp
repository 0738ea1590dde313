/*
 * Checks the despatch and tender reports twice over: first the rules, called directly with filters
 * on a filled database, then the dialogs, worked by a Driver that fills fields, clicks buttons and
 * names the form or message it expects next. Printed or previewed documents are turned back into
 * text and searched for phrases. The fixtures hold a Workstation, which supplies the database, the
 * clock, the printers and the context that the dialogs run in. Dialog steps depend on order, since
 * each expectation describes the state left by the step before it.
 */
#include "platform/print/forms/preview.h"
#include "reports/forms/prn_despatch_summary.h"
#include "reports/forms/prn_tender_summaries.h"
#include "reports/rules/despatch_summary.h"
#include "reports/rules/tender_summaries.h"
#include "support/common/workstation.h"
#include "support/suppliers/suppliers.h"
#include "tables/companions.h"
#include "tables/despatch.h"
#include "tables/tenders.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;
using test::number;
using testing::HasSubstr;
using testing::Not;

class DespatchSummary : public testing::Test {
protected:
    DespatchSummary()
    {
        // The notes are added out of order, and note 9 has its items reversed, so a sorted report
        // cannot be the order of insertion by chance.
        note(10, 4567, {"001"});
        note(9, 4567, {"002", "001"}); // number 9 before 10
        note(11, 4567, {});            // no items, no line
        note(12, 0, {"001"});          // without a job: first
        note(13, 4567, {"001"}, "C");  // cancelled notes are listed too
        note(14, 77, {"001"});
    }

    // A job of 0 leaves the project number empty instead of storing a zero. The code also serves
    // as the day in June 2026, so it must lie between 1 and 30.
    void note(int code, int job, const QStringList& items, const QString& status = "I")
    {
        const Text<10> projectNo = job ? number(job) : Text<10>();
        test::add(pc.db(), BVTDESP,
                  {.code = number(code),
                   .despNo = "D/" + number(code).padded() + "/" + projectNo.trimmed(),
                   .projectNo = projectNo,
                   .raisedBy = "ANN",
                   .date = Date(2026, 6, code),
                   .descrip = QString("Note %1").arg(code),
                   .status = status});
        // A note with an empty list gets no detail rows at all, which is the case that note 11
        // stands for.
        for (const QString& item : items)
            test::add(pc.db(), BVTDDET,
                      {.despNo = number(code), .itemNo = item, .qty = 2.50_d, .descrip = "Pallet of blocks"});
    }

    test::Workstation pc;
};

TEST_F(DespatchSummary, ListsEveryItemByJobNoteAndItem)
{
    // Job 0 again means no filter. The empty job sorts first, then 77, then 4567, and inside a job
    // 9 comes before 10, so both keys go by number. Asking for 456 must find nothing, although
    // 4567 begins with it.
    for (const auto& [job, expected] : std::vector<std::pair<int, QStringList>>{
             {0, {"D/12/ 001", "D/14/77 001", "D/9/4567 001", "D/9/4567 002", "D/10/4567 001", "D/13/4567 001"}},
             {4567, {"D/9/4567 001", "D/9/4567 002", "D/10/4567 001", "D/13/4567 001"}},
             {456, {}},
         }) {
        SCOPED_TRACE(job);
        Unstopped tally;
        QStringList lines;
        for (const DespatchLine& line :
             despatchSummary(pc.db(), {.projectNo = job ? number(job) : Text<10>()}, pc.clock.today(), tally))
            lines << line.despatchNo + " " + line.item.itemNo.str();
        EXPECT_EQ(lines, expected);
    }
}

// Takes the despatch dialog from a typed job to the printed document, then repeats it in the same
// dialog for a job that has no notes.
TEST_F(DespatchSummary, DialogPrintsTheNotesUnderTheirJobs)
{
    Driver user([&] { prnDespatchNoteSummary(pc.context); });
    user.fill("Project/Job No.", "4567");
    user.click("Preview / Print Report");
    user.click("Print");
    user.expectForm("Despatch Note Summary");
    // back() is the job just printed; the next print appends another, so the text has to be read
    // again after each one.
    std::string text = test::textOf(pc.printers.jobs.back().document, "DespatchNoteSummary");
    EXPECT_THAT(text, HasSubstr("Job 4567"));
    EXPECT_THAT(text, HasSubstr("D/9/4567 · 09/06/2026 · Note 9 · Raised by ANN"));
    EXPECT_THAT(text, HasSubstr("Pallet of blocks"));
    EXPECT_THAT(text, Not(HasSubstr("D/14/77")));
    EXPECT_EQ(pc.printers.jobs.back().document.orientation, print::Orientation::portrait);

    // A selection without rows is still printed, as one page that says so, and not refused in the
    // dialog.
    user.fill("Project/Job No.", "1");
    user.click("Preview / Print Report");
    user.click("Print");
    text = test::textOf(pc.printers.jobs.back().document);
    EXPECT_THAT(text, HasSubstr("No despatch note items for this selection"));
    EXPECT_THAT(text, HasSubstr("Page 1 of 1"));
    user.click("Quit");
    user.expectFinished();
}

/// Today is 15 June 2026.
class TenderSummaries : public testing::Test {
protected:
    // Enquiries 1 to 3 and 10 differ in type, status, raiser and date so that each filter splits
    // them differently. Enquiry 5 has no tenderer and therefore appears in none of the expected
    // lists, which hold one line for each tenderer.
    TenderSummaries()
    {
        for (const char* code : {"ACME", "BOLT", "CRAN"})
            test::add(pc.db(), BVTSUPP, test::compliantSupplier(code, QString(code) + " LTD"));
        for (const char* user : {"ANN", "BEN"})
            test::add(pc.db(), BVTUSER, {.nameRef = user, .forename = user});
        enquiry(1, "JOB", 1001, "I", "ANN", Date(2026, 6, 1), "1/JOB/1001");
        tenderer(1, "ACME");
        tenderer(1, "BOLT", Date(2026, 6, 9));                             // returned
        enquiry(2, "ENQ", 482, "E", "BEN", Date(2026, 5, 1), "2/ENQ/482"); // being evaluated
        tenderer(2, "ACME");
        enquiry(3, "ENQ", 482, "", "ANN", Date(), "3/ENQ/482/FOR THE NEW WIN"); // no status: still open
        tenderer(3, "CRAN");
        enquiry(10, "JOB", 1001, "P", "ANN", Date(2026, 3, 1), "10/JOB/1001");
        tenderer(10, "ACME");
        enquiry(5, "JOB", 1001, "I", "ANN", Date(2026, 6, 1), "5/JOB/1001"); // nobody invited
    }

    // The required date is the same for every enquiry, 12 June 2026, three days before today. An
    // unreturned tender is therefore overdue, and the date differs from the 1 July given to each
    // tenderer, so a test can tell which of the two a report uses.
    void enquiry(int code, const char* type, int job, const char* status, const char* by, Date raised,
                 const QString& tenderNo)
    {
        test::add(pc.db(), BVTTENQ,
                  {.code = number(code),
                   .type = type,
                   .projectNo = number(job),
                   .tenderNo = tenderNo,
                   .raisedBy = by,
                   .raisedDt = raised,
                   .descrip = QString("Enquiry %1").arg(code),
                   .status = status,
                   .reqDate = Date(2026, 6, 12)});
    }

    // The return date settles the other fields: without one the tender has status O, no score, no
    // flag and no price; with one it has status S, a score of 80, the flag and a bid of 12,500.00.
    // Only BOLT on enquiry 1 is given a date.
    void tenderer(int enquiry, const char* supplier, Date returned = {})
    {
        test::add(pc.db(), BVTTDETL,
                  {.tenqNo = number(enquiry),
                   .supplier = supplier,
                   .reqdDt = Date(2026, 7, 1),
                   .retnDt = returned,
                   .status = returned.isEmpty() ? "O" : "S",
                   .score = returned.isEmpty() ? 0 : 80,
                   .flag = !returned.isEmpty(),
                   .bidPrice = returned.isEmpty() ? Decimal() : 12'500.00_d});
    }

    using Summary = std::vector<TenderLine> (*)(const Database&, const Filters&, Date, Tally&);

    // The report comes in as a function pointer, so both summaries, which share one signature, are
    // run and compared by the same code. Each line becomes the enquiry's code and the supplier, in
    // report order.
    QStringList linesOf(Summary summary, const Filters& filters)
    {
        Unstopped tally;
        QStringList lines;
        for (const TenderLine& line : summary(pc.db(), filters, pc.clock.today(), tally))
            lines << line.enquiry.code.trimmed() + " " + line.tenderer.supplier.trimmed();
        return lines;
    }

    test::Workstation pc;
};

TEST_F(TenderSummaries, SummarySelectsByTypeJobRaiserStatusAndReturn)
{
    Filters defaults;
    // The defaults are taken from the rule that fills the dialog, so the first case checks that
    // they and the selection agree.
    tenderSummaryDefaults(defaults, pc.clock.today());
    struct Case {
        const char* what;
        Filters filters;
        QStringList lines;
    };
    // With the defaults, enquiry 2 goes because it is being evaluated and 1 BOLT because it was
    // returned, leaving 3, 1 and 10. Job 482 exists only among the enquiries of type ENQ, so
    // asking for it under JOB finds nothing: type and job must both match.
    for (const Case& c : std::vector<Case>{
             {"the defaults: open enquiries, unreturned tenders; enquiries before jobs",
              defaults,
              {"3 CRAN", "1 ACME", "10 ACME"}},
             {"every tenderer", {}, {"2 ACME", "3 CRAN", "1 ACME", "1 BOLT", "10 ACME"}},
             {"one type", {.tType = "ENQ"}, {"2 ACME", "3 CRAN"}},
             {"a type and its job",
              {.projectNo = number(1001), .ticks = {true, true}, .tType = "JOB"},
              {"1 ACME", "10 ACME"}},
             {"a job of another type", {.projectNo = number(482), .tType = "JOB"}, {}},
             {"the raiser", {.raisedBy = "BEN"}, {"2 ACME"}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(tenderSummary, c.filters), c.lines);
    }

    Unstopped tally;
    const auto lines = tenderSummary(pc.db(), {.tType = "ENQ"}, pc.clock.today(), tally);
    // Without its blanks the number is 3/ENQ/482/FORTHENEWWIN, 22 characters long, so the last two
    // are lost. Row 1 is enquiry 3, as the case for one type above shows.
    EXPECT_EQ(lines[1].tenderNo, "3/ENQ/482/FORTHENEWW") << "closed up and cut to 20";
    EXPECT_EQ(lines[1].tenderer.reqdDt, Date(2026, 6, 12)) << "the enquiry's date, not the tenderer's";
}

TEST_F(TenderSummaries, VendorSummaryTakesTheSupplierAndTheRaisedWindowUndatedToo)
{
    Filters defaults;
    tenderVendorSummaryDefaults(defaults, pc.clock.today());
    EXPECT_EQ(defaults.from, Date(2026, 5, 1));
    // The expected dates fit 30 days back and then the first of that month: 31 March less 30 days
    // is 1 March, so the window opens in March, while 30 January less 30 days is 31 December.
    // Stepping back a calendar month would give 1 February for the first of these.
    for (const auto& [opened, from] : std::vector<std::pair<Date, Date>>{{Date(2025, 3, 15), Date(2025, 2, 1)},
                                                                         {Date(2025, 3, 31), Date(2025, 3, 1)},
                                                                         {Date(2025, 1, 30), Date(2024, 12, 1)}}) {
        Filters filters;
        tenderVendorSummaryDefaults(filters, opened);
        EXPECT_EQ(filters.from, from);
    }
    struct Case {
        const char* what;
        Filters filters;
        QStringList lines;
    };
    Filters acme = defaults;
    acme.party = "ACME";
    // No raised date can satisfy this window, so whatever is still listed got in for having no
    // date.
    Filters backwards = defaults;
    backwards.from = Date(2026, 7, 1);
    backwards.to = Date(2026, 6, 1);
    // Enquiry 10 was raised on 1 March, before the default window opens on 1 May, and shows only
    // when no dates are given. Suppliers come first in the order, then type, so ACME's enquiry 2
    // stands before its job enquiry 1.
    for (const Case& c : std::vector<Case>{
             {"raised from the first of last month, by supplier", defaults, {"2 ACME", "1 ACME", "1 BOLT", "3 CRAN"}},
             {"one supplier", acme, {"2 ACME", "1 ACME"}},
             {"one supplier at any time", {.party = "ACME"}, {"2 ACME", "1 ACME", "10 ACME"}},
             {"a window that ends before it starts keeps the undated", backwards, {"3 CRAN"}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(tenderVendorSummary, c.filters), c.lines);
    }
}

/// Runs the report, unless a question has run it already, and reads its preview.
std::string previewed(Driver& user, const QString& dialog = "Tender Enquiry Summary", bool run = true)
{
    if (run)
        user.click("Preview / Print Report");
    user.expectForm("Preview");
    EXPECT_TRUE(user.window()->isMaximized());
    // The cast is to a reference, so a form that is not a Preview throws std::bad_cast here
    // instead of yielding a null pointer.
    const std::string text = test::textOf(dynamic_cast<print::Preview&>(*user.form()).document(), "TenderSummary");
    // Closing the preview brings back the dialog that opened it, and callers go on working in that
    // dialog as soon as the text is returned.
    user.press(Qt::Key_Escape);
    user.expectForm(dialog);
    return text;
}

TEST_F(TenderSummaries, SummaryDialogShutsTheJobUntilATypeIsChosen)
{
    Driver user([&] { prnTenderEnquirySummary(pc.context); });
    EXPECT_EQ(user.focused(), "Type");
    EXPECT_FALSE(user.isEnabled("Project/Job No."));
    EXPECT_TRUE(user.isTicked("Unevaluated Enquiries Only"));
    EXPECT_TRUE(user.isTicked("Unreturned Enquiries Only"));
    // Choosing a raiser and then clearing the choice must leave no filter behind; the preview that
    // follows still finds ANN's enquiry 3.
    user.choose("RaisedBy", "BEN");
    user.choose("RaisedBy", ""); // every raiser again
    std::string text = previewed(user);
    EXPECT_THAT(text, HasSubstr("Enquiry 482"));
    EXPECT_THAT(text, HasSubstr("Job/Project 1001"));
    EXPECT_THAT(text, HasSubstr("Overdue"));
    EXPECT_THAT(text, HasSubstr("Tenders required 12/06/2026 · Pending Issue"));
    EXPECT_THAT(text, HasSubstr("All types · Enquiries not yet evaluated, let or cancelled · Tenders not returned"))
        << "an empty list must say what narrowed it";

    user.choose("Type", "Job/Project");
    EXPECT_TRUE(user.isEnabled("Project/Job No."));
    user.fill("Project/Job No.", "1001");
    // With this tick gone, the returned tender of BOLT comes into the list, and it alone accounts
    // for the price, the score and the mark of choice checked below.
    user.tick("Unreturned Enquiries Only", false);
    text = previewed(user);
    EXPECT_THAT(text, HasSubstr("Type Job/Project · Job 1001 · Enquiries not yet evaluated, let or cancelled"));
    EXPECT_THAT(text, Not(HasSubstr("Tenders not returned")));
    EXPECT_THAT(text, HasSubstr("12,500.00"));
    EXPECT_THAT(text, HasSubstr("80%"));
    EXPECT_THAT(text, HasSubstr("Chosen"));
    EXPECT_THAT(text, Not(HasSubstr("Enquiry 482")));

    // Going back to all types has to empty the job as well as shut its field, or the old number
    // would go on filtering out of reach.
    user.choose("Type", "[All]");
    EXPECT_EQ(user.value("Project/Job No."), "") << "no job stands for both types";
    EXPECT_FALSE(user.isEnabled("Project/Job No."));
    user.click("Quit");
    user.expectFinished();
}

TEST_F(TenderSummaries, VendorDialogAsksBeforeRunningForEverySupplier)
{
    Driver user([&] { prnTenderEnquiryVendorSummary(pc.context); });
    EXPECT_EQ(user.focused(), "Supplier");
    EXPECT_FALSE(user.isEnabled("Project/Job No."));
    EXPECT_EQ(user.value("Date Raised From"), "01/05/2026");
    user.click("Preview / Print Report");
    // Answering No must run nothing: the dialog is still in front, with the focus on the field
    // that the question was about.
    user.expectMessage("This might be a very long report, are you sure you don't want to specify a supplier?", "No");
    EXPECT_EQ(user.focused(), "Supplier");
    user.expectForm("Tender Enquiry Vendor Summary");

    user.click("Preview / Print Report");
    user.expectMessage("This might be a very long report", "Yes");
    // Yes has already started the report, so run is false; another click on the button would bring
    // the question up again.
    std::string text = previewed(user, "Tender Enquiry Vendor Summary", false);
    // The count covers ACME's enquiries 1 and 2. Its enquiry 10, raised in March, falls before the
    // proposed start.
    EXPECT_THAT(text, HasSubstr("ACME ACME LTD (2 enquiries)"));
    EXPECT_THAT(text, HasSubstr("All suppliers · All types · Raised from 01/05/2026, undated enquiries included"));

    // Once a supplier is chosen no question comes, so previewed can click the button and expect
    // the preview at once.
    user.choose("Supplier", "BOLT");
    text = previewed(user, "Tender Enquiry Vendor Summary");
    EXPECT_THAT(text, HasSubstr("BOLT BOLT LTD (1 enquiry)"));
    EXPECT_THAT(text, HasSubstr("Job 1001"));
    EXPECT_THAT(text, Not(HasSubstr("Job/Project"))) << "the tender number names the type; the job is said short";
    EXPECT_THAT(text, Not(HasSubstr("ACME LTD")));
    user.click("Quit");
    user.expectFinished();
}

TEST_F(TenderSummaries, SearchForAJobOnlyWithEveryCompanionTableThePickerShows)
{
    // The companion tables exist only from here on, and in this test alone, because the search for
    // a job reads them.
    test::Companions companions(pc.db());
    companions.withUsualJobs();
    Driver user([&] { prnTenderEnquirySummary(pc.context); });
    // The chosen type decides which picker opens. Each is closed with Esc, and the dialog must be
    // back before the type can be changed for the next round.
    for (const auto& [type, picker] : {std::pair{"Job/Project", "Jobs"}, {"Enquiry", "Enquiries"}}) {
        user.choose("Type", type);
        user.click("Find a Job");
        user.expectForm(picker);
        user.press(Qt::Key_Escape);
        user.expectForm("Tender Enquiry Summary");
    }
    companions.quennick.drop(QRVENQ.name());
    user.choose("Type", "Job/Project");
    user.click("Find a Job");
    // Finding the same dialog still in front shows that no picker opened.
    user.expectForm("Tender Enquiry Summary"); // the enquiries' table is wanted for either type
    user.fill("Project/Job No.", "1001");
    EXPECT_THAT(previewed(user), HasSubstr("Type Job/Project · Job 1001")) << "a typed job still serves";
    user.click("Quit");
    user.expectFinished();

    // The despatch dialog opens its picker although the enquiries' table was dropped above, so it
    // does not depend on that one. It stops opening it only when the clients' table goes too.
    Driver other([&] { prnDespatchNoteSummary(pc.context); });
    other.click("Find a Job");
    other.expectForm("Jobs");
    other.press(Qt::Key_Escape);
    companions.quennick.drop(QRVCLNT.name());
    other.click("Find a Job");
    other.expectForm("Despatch Note Summary"); // the picker shows each job's client
    other.click("Quit");
    other.expectFinished();
}

} // namespace
} // namespace borvantis::reports
