#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "support/os/print_queue.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "tenders/forms/enquiry_prints.h"
#include "tenders/forms/enquiry_templates.h"
#include "tenders/forms/tender_places.h"
#include "tenders/layouts/tender_summary.h"
#include "tenders/rules/enquiry_letters.h"

#include <QDir>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::change;
using test::Driver;
using test::number;
using test::textOf;
using ::testing::HasSubstr;

/// Enquiry 7 on job 1001 with five tenderers, of whom DELTA was sent the enquiry already. The stand-in word
/// processor reads documents as plain text.
struct EnquiryLetters : ::testing::Test {
    EnquiryLetters()
    {
        companions.withUsualJobs();
        add(db, BVTUSER, {.nameRef = "AH", .title = "Mr", .forename = "Alan", .surname = "Hughes"});
        add(db, BVTCCOD, {.code = "110", .descrip = "Brickwork"});
        enquiry = add(db, BVTTENQ,
                      {.code = number(7),
                       .type = "JOB",
                       .projectNo = number(1001),
                       .tenderNo = "T/1001/07",
                       .raisedBy = "AH",
                       .raisedDt = Date(2026, 6, 1),
                       .descrip = "Facing brickwork",
                       .costCode = "110",
                       .reqDate = Date(2026, 6, 29),
                       .reqTime = "12:00"});
        // The code A/B.C is here for its slash and dot, which must not reach a file name. The
        // first entry names std::pair so that the type of the others can be deduced from it.
        for (const auto& [code, name] : {std::pair{"A/B.C", "Abc Walls"},
                                         {"ACME", "Acme Masonry Ltd"},
                                         {"BOLT", "Bolt Fixings"},
                                         {"CRANE", "Crane Bros"},
                                         {"DELTA", "Delta Brick"}}) {
            add(db, BVTSUPP, {.code = code, .desc = name});
            add(db, BVTTDETL, {.tenqNo = number(7), .supplier = code});
        }
        // Stamped two weeks before the workstation's day, so DELTA is not outstanding, and a new
        // stamp on it would show.
        change(db, *db[BVTTDETL].by(tags::BVTTDET1).find(number(7), Text<10>("DELTA")),
               [](Tenderer& tenderer) { tenderer.sentDt = Date(2026, 6, 1); });
        pc.printers.queues = {"Office"};
    }

    // The name is added straight to the folder, which therefore ends in a separator. A template of
    // the same name is replaced.
    void writeTemplate(const QString& name, const QString& content) const
    {
        os::makeFolder(templatesFolder(db.path()));
        os::replaceFile(templatesFolder(db.path()) + name, content.toUtf8());
    }

    // Reads the row anew on each call, so a test sees what a form has stored in the meantime. The
    // code has to be a tenderer of enquiry 7, because the result of the search is dereferenced.
    Stored<Tenderer> tenderer(const char* code) const
    {
        return *db[BVTTDETL].by(tags::BVTTDET1).find(number(7), Text<10>(code));
    }
    // Works out the path only. The file need not exist, and tests use this to check that none was
    // made.
    QString letter(const char* code) const { return *letterFile(db, enquiry, Text<10>(code), pc.context.today()); }
    // The letters of one enquiry share a folder, so the path of any tenderer's letter would do.
    QString folder() const { return QFileInfo(letter("ACME")).path(); }
    QString content(const QString& file) const { return QString::fromUtf8(os::readFile(file)); }

    test::Workstation pc{{.nameRef = "ANN"}};
    Database& db = pc.db();
    // Members are built in the order they are declared, so this has to follow the database it is
    // given.
    test::Companions companions{db};
    Stored<TenderEnquiry> enquiry;
};

TEST_F(EnquiryLetters, ALetterIsMadeOnceAndStampsTheTendererSentOnlyThen)
{
    // The tag is written [OurRef] here and [OURREF] in other tests, and both are filled in: its
    // case does not matter.
    writeTemplate("EnquiryLetter.doc", "[OurRef] to [SUPPLIERNAME], sent [LONGSENTDT]");
    Driver user([&] { enquiryPrints(pc.context, enquiry, tenderer("ACME")); });
    EXPECT_EQ(user.value("Tender Enquiry No."), "T/1001/07");
    user.click("Print Enquiry Letter for [ACME      ]");
    EXPECT_EQ(user.expectMessage("Document saved as \n" + letter("ACME")), "Done");
    // The row had no sent date when the button was clicked, yet the letter carries the day that
    // the row is stamped with.
    EXPECT_EQ(content(letter("ACME")), "T/1001/07 to Acme Masonry Ltd, sent Monday, 15 June 2026");
    EXPECT_EQ(tenderer("ACME").sentDt, Date(2026, 6, 15));

    // A letter that is there is the user's: it is shown, never merged again, and nobody is stamped.
    os::replaceFile(letter("ACME"), "edited by hand");
    // Cleared so that a second stamp would be noticed: the date has to be still empty after the
    // next click.
    change(db, tenderer("ACME"), [](Tenderer& row) { row.sentDt = {}; });
    user.tick("View Document in Word (if applicable)");
    user.click("Print Enquiry Letter for [ACME      ]");
    EXPECT_EQ(pc.desktop.opened, QStringList{letter("ACME")});
    EXPECT_EQ(content(letter("ACME")), "edited by hand");
    EXPECT_EQ(tenderer("ACME").sentDt, Date());
    // One merge for two clicks, so the second click made no document that was then thrown away.
    EXPECT_EQ(pc.wordProcessor.merged, 1);
    // A desktop with no program for it is not left for the user to wonder at.
    pc.desktop.refuses = true;
    // The tick for viewing is still set, so this click tries to open the letter again.
    user.click("Print Enquiry Letter for [ACME      ]");
    EXPECT_EQ(user.expectMessage("Unable to open the Enquiry Letter for [ACME      ]"), "Problem");
    user.click("Close");
    user.expectFinished();
}

TEST_F(EnquiryLetters, ABatchNamesATendererThatFailedAndGoesOnWithTheNext)
{
    writeTemplate("EnquiryLetter.doc", "Dear [SUPPLIERNAME]");
    // BOLT comes third of the four outstanding, so CRANE after it shows that the batch went on.
    pc.wordProcessor.failsFor = "BOLT";
    Driver user([&] { enquiryPrints(pc.context, enquiry, std::nullopt); });
    user.click("Print All O/S Enquiry Letters");
    EXPECT_THAT(user.expectMessage("Unable to find/create Enquiry Letter for [BOLT      ]").toStdString(),
                HasSubstr("Problem"));
    // Five tenderers less DELTA, which was sent its letter before, make 4; BOLT fails, which
    // leaves 3.
    EXPECT_EQ(user.expectMessage("Enquiry Letters printed: 3 of 4.\n\nNot printed for: [BOLT      ]"), "Done");

    // Two copies of each letter made, none for the tenderer already sent, and nothing half-made left behind.
    EXPECT_EQ(pc.wordProcessor.printed, QStringList({letter("A/B.C"), letter("A/B.C"), letter("ACME"), letter("ACME"),
                                                     letter("CRANE"), letter("CRANE")}));
    EXPECT_EQ(pc.wordProcessor.printedOn, QStringList(6, "Office"));
    // Hidden files are listed too, so a temporary file left by the failed merge would show. Each
    // name starts with the code at its width of ten, with blanks and unsuitable characters as
    // underscores: A/B.C becomes A_B_C and five more underscores.
    EXPECT_EQ(
        QDir(folder()).entryList(QDir::Files | QDir::Hidden),
        QStringList({"A_B_C_____ EnquiryLetter.doc", "ACME______ EnquiryLetter.doc", "CRANE_____ EnquiryLetter.doc"}));
    for (const char* code : {"A/B.C", "ACME", "CRANE"})
        EXPECT_EQ(tenderer(code).sentDt, Date(2026, 6, 15)) << code;
    EXPECT_EQ(tenderer("BOLT").sentDt, Date());
    EXPECT_EQ(tenderer("DELTA").sentDt, Date(2026, 6, 1));

    // The form goes by the tenderers as it found them, so the same four come again: three letters as they
    // stand, and the one that failed is made now.
    pc.wordProcessor.failsFor.clear();
    pc.wordProcessor.printed.clear();
    // A day later, so new stamps can be told from old ones: BOLT gets 16 June while ACME keeps 15
    // June.
    pc.clock.set(Date(2026, 6, 16));
    user.click("Print All O/S Enquiry Letters");
    // Four letters in two copies make 8.
    EXPECT_EQ(pc.wordProcessor.printed.size(), 8);
    // This count was not cleared: three merges from the first batch and one now, for BOLT. A
    // failed merge does not count.
    EXPECT_EQ(pc.wordProcessor.merged, 4);
    EXPECT_EQ(content(letter("BOLT")), "Dear Bolt Fixings");
    EXPECT_EQ(tenderer("BOLT").sentDt, Date(2026, 6, 16));
    EXPECT_EQ(tenderer("ACME").sentDt, Date(2026, 6, 15));

    user.click("Print All Enquiry Letters");
    // This button takes DELTA as well, so five letters in two copies add 10 to the 8 before.
    EXPECT_EQ(pc.wordProcessor.printed.size(), 18);
    user.click("Close");
    user.expectFinished();
}

TEST_F(EnquiryLetters, WithoutATemplateOrAPrinterTheUserIsToldAndNothingIsStamped)
{
    // No template has been written yet, so there is nothing to make a letter from.
    Driver user([&] { enquiryPrints(pc.context, enquiry, tenderer("ACME")); });
    user.click("Print Enquiry Letter for [ACME      ]");
    user.expectMessage("Unable to find/create Enquiry Letter for [ACME      ]");
    EXPECT_EQ(tenderer("ACME").sentDt, Date());
    EXPECT_FALSE(QFileInfo::exists(letter("ACME")));

    writeTemplate("EnquiryLetter.doc", "Dear [SUPPLIERNAME]");
    pc.printers.queues.clear();
    // With the queues gone, the entry for a PDF file is what is left to select. The letters cannot
    // be printed through it, and the messages say so.
    ASSERT_TRUE(pc.printers.select(print::pdfFileEntry));
    user.click("Print All O/S Enquiry Letters");
    // One message comes for each outstanding letter, in the order of the tenderers, and the count
    // follows after the last.
    for (const char* code : {"A/B.C", "ACME", "BOLT", "CRANE"})
        user.expectMessage("Unable to print the Enquiry Letter for [" + Text<10>(code).padded() +
                           "]\n\nThere is no printer to print it on.");
    user.expectMessage("Enquiry Letters printed: 0 of 4.");
    EXPECT_TRUE(pc.wordProcessor.printed.isEmpty());
    // Nobody is marked sent for a letter that never reached a printer, so the next batch takes them all again.
    for (const char* code : {"A/B.C", "ACME", "BOLT", "CRANE"}) {
        EXPECT_EQ(tenderer(code).sentDt, Date()) << code;
        // The letter has to go as well as the stamp. One left in its place would count as the
        // user's own, and the next batch would print it without marking the tenderer sent.
        EXPECT_FALSE(QFileInfo::exists(letter(code))) << code;
    }
    pc.printers.queues = {"Office"};
    ASSERT_TRUE(pc.printers.select("Office"));
    user.click("Print All O/S Enquiry Letters");
    // The same form, still open, now prints all four letters in two copies.
    EXPECT_EQ(pc.wordProcessor.printed.size(), 8);
    for (const char* code : {"A/B.C", "ACME", "BOLT", "CRANE"})
        EXPECT_EQ(tenderer(code).sentDt, Date(2026, 6, 15)) << code;
    user.click("Close");
    user.expectFinished();
}

TEST_F(EnquiryLetters, TheSummaryTakesItsLowestAndHighestFromTheBidsThemselves)
{
    const auto bid = [&](const char* code, const char* price) {
        change(db, tenderer(code), [&](Tenderer& row) { row.bidPrice = Decimal::parse(price).value(); });
    };
    // ACME and CRANE bid the same lowest price, and the summary has to name ACME, the first of
    // them. The two tenderers without a price are not counted as bids.
    bid("ACME", "12500000.00");
    bid("BOLT", "15000000.00");
    bid("CRANE", "12500000.00");
    // Only ACME gets its own day, 3 July; BOLT falls back to the enquiry's 29 June.
    change(db, tenderer("ACME"), [](Tenderer& row) { row.reqdDt = Date(2026, 7, 3); });
    Driver user([&] { enquiryPrints(pc.context, enquiry, std::nullopt); });
    user.click("Print Tender Summary");
    user.expectForm("Preview");
    user.click("Print");
    // The first Close ends the preview and the second the form under it.
    user.click("Close");
    user.click("Close");
    user.expectFinished();

    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    const std::string text = textOf(pc.printers.jobs[0].document, "TenderSummary");
    EXPECT_THAT(text, HasSubstr("Tender Summary"));
    EXPECT_THAT(text, HasSubstr("Bids received 3"));
    EXPECT_THAT(text, HasSubstr("Lowest bid £12,500,000.00 ACME Acme Masonry Ltd"));
    EXPECT_THAT(text, HasSubstr("Highest bid £15,000,000.00 BOLT Bolt Fixings"));
    // The bids add up to 40,000,000.00, and a third of that is rounded to the penny.
    EXPECT_THAT(text, HasSubstr("Average bid £13,333,333.33"));
    // A tenderer is due when the enquiry is, unless it was given a day of its own.
    EXPECT_THAT(text, HasSubstr("ACME Acme Masonry Ltd 03/07/2026 12,500,000.00"));
    EXPECT_THAT(text, HasSubstr("BOLT Bolt Fixings 29/06/2026 15,000,000.00"));
}

/// The letters as LibreOffice makes them, read back by LibreOffice's own conversion to text, and printed on a print
/// queue of the test's own.
TEST_F(EnquiryLetters, LettersFromTheFirmsOwnDocumentAreFilledInByTheWordProcessorAndPrinted)
{
    test::PrintQueue queue;
    office::LibreOfficeWriter writer;
    pc.wordProcessor.real = &writer;
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(Text<8>("AH")),
           [](UserRecord& user) { user.position = "Senior Buyer"; });
    change(db, tenderer("ACME"), [](Tenderer& row) { row.contact = "Jo Bloggs"; });
    change(db, *db[BVTSUPP].by(tags::BVTSUPP).find(Text<10>("ACME")),
           [](Supplier& supplier) { supplier.invAddress = "1 Kiln Lane\r\nLeeds"; });
    // A name that reads like markup or a merge tag is only text.
    change(db, *db[BVTSUPP].by(tags::BVTSUPP).find(Text<10>("CRANE")),
           [](Supplier& supplier) { supplier.desc = "Crane <b>Bros</b> & [OURREF] $1"; });

    // The firm saved its template from another word processor, but kept the name: it stays what it is.
    const QTemporaryDir made;
    // A profile folder of its own keeps this run apart from any LibreOffice that is already open,
    // which might otherwise take over the command.
    test::outputOf("soffice",
                   {"--headless", "-env:UserInstallation=file://" + made.filePath("profile"), "--convert-to", "odt",
                    "--outdir", made.path(), test::checkoutPath("tests/data/office/enquiry_letter.fodt")});
    os::makeFolder(templatesFolder(db.path()));
    // The content is an OpenDocument text under a name ending in .doc. The letters made from it
    // keep both, as the check of their bytes shows.
    os::replaceFile(templatesFolder(db.path()) + "EnquiryLetter.doc",
                    os::readFile(made.filePath("enquiry_letter.odt")));

    pc.wordProcessor.failsFor = "BOLT";
    Driver user([&] { enquiryPrints(pc.context, enquiry, std::nullopt); });
    // This button includes DELTA, so that the letter of a tenderer sent earlier is made as well: 4
    // of 5, with BOLT failing.
    user.click("Print All Enquiry Letters");
    user.expectMessage("Unable to find/create Enquiry Letter for [BOLT      ]");
    user.expectMessage("Enquiry Letters printed: 4 of 5.");

    QStringList letters;
    for (const char* code : {"A/B.C", "ACME", "CRANE", "DELTA"}) {
        letters << letter(code);
        // An OpenDocument package holds its media type uncompressed near its start, so the bytes
        // can be searched without unpacking the file.
        EXPECT_TRUE(os::readFile(letter(code)).contains("application/vnd.oasis.opendocument.text")) << code;
    }
    EXPECT_FALSE(QFileInfo::exists(letter("BOLT")));
    // All the letters go into one run, which writes a text file for each, named after the letter.
    test::outputOf("soffice", QStringList{"--headless", "-env:UserInstallation=file://" + made.filePath("profile"),
                                          "--convert-to", "txt:Text (encoded):UTF8", "--outdir", made.path()} +
                                  letters);
    // Hides test::textOf for the rest of this test. Carriage returns and a byte order mark are
    // taken out, since they belong to the export and not to the letter.
    const auto textOf = [&](const char* code) {
        return QString::fromUtf8(os::readFile(made.filePath(QFileInfo(letter(code)).completeBaseName() + ".txt")))
            .remove('\r')
            .remove(QChar(0xFEFF))
            .trimmed();
    };
    // The address is one field with a CR LF in it and has to come out as two lines. The date sent
    // is the workstation's day, while the date raised comes from the enquiry.
    EXPECT_EQ(textOf("ACME"), "Sent Monday, 15 June 2026\n"
                              "To Jo Bloggs of Acme Masonry Ltd\n"
                              "1 Kiln Lane\nLeeds\n"
                              "Package Facing brickwork on Warehouse Refit\n"
                              "J Project 1001 trade 110 Brickwork\n"
                              "By 12:00 on Monday, 29 June 2026\n"
                              "Raised Monday, 01 June 2026 by Mr Alan Hughes, Senior Buyer");
    // CRANE has no contact, which leaves two spaces after To. Its name comes through unchanged:
    // the [OURREF] inside it is not filled in by a second pass, and $1 is not taken as a reference
    // to a matched group.
    EXPECT_THAT(textOf("CRANE").toStdString(), HasSubstr("To  of Crane <b>Bros</b> & [OURREF] $1\n"));
    // An enquiry sent before keeps its date.
    EXPECT_THAT(textOf("DELTA").toStdString(), HasSubstr("Sent Monday, 01 June 2026\nTo  of Delta Brick"));
    EXPECT_EQ(tenderer("BOLT").sentDt, Date());

    // Two copies of each, as the queue took them.
    const QStringList jobs = queue.jobFiles();
    ASSERT_EQ(jobs.size(), 8);
    // A/B.C took the first two jobs, so the third is the first copy for ACME. Runs of blanks and
    // line breaks are reduced to single spaces, so the comparison does not depend on the page
    // layout.
    const QStringList page = test::outputOf("pdftotext", {jobs[2], "-"}).simplified().split(' ');
    EXPECT_EQ(page.mid(0, 2).join(' '), "Ref T/1001/07");
    // Counted from the end, these four words are the last on the page, as the two above are the
    // first.
    EXPECT_EQ(page.mid(page.size() - 4).join(' '), "For Harbour Estates Ltd");
    EXPECT_THAT(page.join(' ').toStdString(), HasSubstr("To Jo Bloggs of Acme Masonry Ltd"));

    // A queue that takes nothing prints nothing, and says why.
    queue.refuseJobs();
    user.click("Print All O/S Enquiry Letters");
    // The queue's own reason is shown before the message that names the letter.
    EXPECT_THAT(user.message().toStdString(), HasSubstr("not accepting jobs"));
    user.expectMessage("Unable to print the Enquiry Letter for [A/B.C     ]");
    // The batch still has letters to go through, so the test leaves here instead of closing the
    // form.
    user.abandon();
    // Still the 8 jobs from before the queue refused.
    EXPECT_EQ(queue.jobFiles().size(), 8);
}

TEST_F(EnquiryLetters, TheAppendixAndTheDocumentRegisterArePreviewedOnlyWhenTheyHoldRows)
{
    QStringList previewed;
    // The pointer is captured by value, because the loop variable is gone by the time a button
    // calls the function.
    for (const auto* place : {&to::appendixPreview, &to::documentRegisterPreview})
        pc.context.destinations.set(*place, [&previewed, place](Context&, const Stored<TenderEnquiry>& shown) {
            previewed << QString(place->name()) + " " + shown.code.trimmed();
        });
    {
        // The first form is closed before any rows are added, and a second one is opened to find
        // them.
        Driver user([&] { enquiryPrints(pc.context, enquiry, std::nullopt); });
        EXPECT_FALSE(user.isEnabled("Print Appendix"));
        EXPECT_FALSE(user.isEnabled("Print Document Register"));
        user.click("Close");
    }
    add(db, BVTTAPPX, {.tenqNo = number(7), .itemNo = "1"});
    // The document register is kept in the companion database, whereas the appendix is in the main
    // one.
    add(companions.quennick, QRVDOCS, {.dType = "TJB", .code = number(7), .clientDrg = "A-101"});
    Driver user([&] { enquiryPrints(pc.context, enquiry, std::nullopt); });
    user.click("Print Appendix");
    user.click("Print Document Register");
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(previewed, QStringList({"the preview of a tender enquiry's appendix 7",
                                      "the preview of a tender enquiry's document register 7"}));
}

TEST(BidSummary, CountsEveryBidThatIsNotZero)
{
    // Letters the suppliers A, B, C and so on in the order of the bids, so that a bidder is known
    // by its position.
    const auto summary = [](std::vector<const char*> bids) {
        std::vector<Tenderer> tenderers;
        char code = 'A';
        for (const char* bid : bids)
            tenderers.push_back({.supplier = QString(code++), .bidPrice = Decimal::parse(bid).value()});
        return bidSummary(tenderers);
    };
    // Nothing but zeros means no bids: the lowest and highest stay unset, and the average is zero
    // rather than a division by a count of 0.
    const BidSummary none = summary({"0", "0"});
    EXPECT_EQ(none.count, 0);
    EXPECT_FALSE(none.lowest || none.highest);
    EXPECT_TRUE(none.average.isZero());

    // All below zero: the highest is a bid, not the 0 that nobody offered.
    const BidSummary negative = summary({"-10", "0", "-4.50"});
    EXPECT_EQ(negative.count, 2);
    EXPECT_EQ(*negative.highest, Decimal::parse("-4.50").value());
    EXPECT_EQ(negative.highBidder, Text<10>("C"));
    EXPECT_EQ(*negative.lowest, Decimal(-10));
    // The sum of -14.50 is divided by the two bids that count. With the zero as a third it would
    // be about -4.83.
    EXPECT_EQ(negative.average, Decimal::parse("-7.25").value());

    // On equal bids the first keeps its place.
    const BidSummary equal = summary({"100", "100", "50", "50"});
    // A and B share the highest bid, C and D the lowest, and the first of each pair is named.
    EXPECT_EQ(equal.highBidder, Text<10>("A"));
    EXPECT_EQ(equal.lowBidder, Text<10>("C"));
}

TEST_F(EnquiryLetters, TheScheduleComesFromItsCostCodesTemplateBeforeTheGeneralOne)
{
    // The blank before 42 belongs to the code and is in the template's file name below too, so the
    // code must not be trimmed on the way.
    change(db, enquiry, [](TenderEnquiry& row) { row.costCode = " 42"; });
    // The schedule has no form of its own: it shows a message or opens the document, and is
    // finished.
    Driver missing([&] { enquirySchedule(pc.context, enquiry); });
    missing.expectMessage("Unable to find/create Enquiry Schedule");
    missing.expectFinished();

    writeTemplate("EnquirySchedule.doc", "general");
    // With both templates present, the content of the schedule tells which was used.
    writeTemplate(" 42EnquirySchedule.doc", "for 42: [OURREF] <[SUPPLIERNAME]|[LONGSENTDT]>");
    Driver user([&] { enquirySchedule(pc.context, enquiry); });
    user.expectFinished();
    const QString schedule = QDir(folder()).filePath("EnquirySchedule.doc");
    EXPECT_EQ(pc.desktop.opened, QStringList{schedule});
    // The schedule is for no single tenderer, so the tags for the supplier and the sent date are
    // filled with nothing and only the marks around them remain.
    EXPECT_EQ(content(schedule), "for 42: T/1001/07 <|>");
    // Making a schedule marks nobody as sent. DELTA is left out because it had its date from the
    // start.
    for (const char* code : {"A/B.C", "ACME", "BOLT", "CRANE"})
        EXPECT_EQ(tenderer(code).sentDt, Date()) << code;

    // Opened as it stands from then on.
    os::replaceFile(schedule, "edited");
    Driver again([&] { enquirySchedule(pc.context, enquiry); });
    again.expectFinished();
    EXPECT_EQ(content(schedule), "edited");
    // Opened twice and written once: the text edited in between is still there.
    EXPECT_EQ(pc.desktop.opened.size(), 2);

    // No template was written for either code, so both get the general one. The slash in 1/2 could
    // not be part of a file name.
    EXPECT_EQ(scheduleTemplate(db.path(), "110"), templatesFolder(db.path()) + "EnquirySchedule.doc");
    EXPECT_EQ(scheduleTemplate(db.path(), "1/2"), templatesFolder(db.path()) + "EnquirySchedule.doc");
}

TEST_F(EnquiryLetters, TheTemplatesAreOpenedAndABasicOneIsMadeOnlyWhenAsked)
{
    const QString letterTemplate = templatesFolder(db.path()) + "EnquiryLetter.doc";
    // Hides the function scheduleTemplate within this test.
    const QString scheduleTemplate = templatesFolder(db.path()) + "EnquirySchedule.doc";
    Driver user([&] { tenderEnqTemplates(pc.context); });
    user.click("Tender Enquiry Letter Template");
    EXPECT_EQ(user.expectMessage("No Template Exists for a Tender Enquiry Letter.\n\nWould you like to create a "
                                 "basic one?",
                                 "No"),
              "No Template");
    // After the answer No there must be no file, or the next click would open it as the firm's
    // template.
    EXPECT_FALSE(QFileInfo::exists(letterTemplate));

    // The word processor's own reason has to reach the user below the general message.
    pc.wordProcessor.failure = "LibreOffice Writer is not installed.";
    user.click("Enquiry Schedule Template");
    user.expectMessage("No Template Exists for a Tender Enquiry Schedule.", "Yes");
    user.expectMessage("Failed to create Template\n\nLibreOffice Writer is not installed.");
    // Hidden files count too. Anything left from the failed attempt could later pass for a
    // template.
    EXPECT_TRUE(QDir(templatesFolder(db.path())).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    pc.wordProcessor.failure.clear();
    user.click("Tender Enquiry Letter Template");
    user.expectMessage("No Template Exists for a Tender Enquiry Letter.", "Yes");
    user.click("Enquiry Schedule Template");
    user.expectMessage("No Template Exists for a Tender Enquiry Schedule.", "Yes");
    // Only the two that were made have been opened; the refusal and the failure opened nothing.
    EXPECT_EQ(pc.desktop.opened, QStringList({letterTemplate, scheduleTemplate}));
    EXPECT_THAT(content(letterTemplate).toStdString(), HasSubstr(">Borvantis<"));

    // Both there: opened as they are, and nothing is asked.
    os::replaceFile(letterTemplate, "the firm's own");
    user.click("Tender Enquiry Letter Template");
    user.click("Enquiry Schedule Template");
    // Two more openings on top of the two that followed the making of the templates.
    EXPECT_EQ(pc.desktop.opened.size(), 4);
    EXPECT_EQ(content(letterTemplate), "the firm's own");
    user.click("Close");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::tenders

namespace borvantis::tenders {
namespace {

TEST(BasicTemplate, IsALetterSkeletonInWordFormatWithNoMergeTag)
{
    test::Workstation pc;
    office::LibreOfficeWriter writer;
    pc.wordProcessor.real = &writer;
    const QTemporaryDir out;
    const QString document = out.filePath("EnquiryLetter.doc");
    ASSERT_TRUE(makeBasicTemplate(pc.context, document));
    // These are the first bytes of the compound file format that Word's .doc files use, so the
    // document is of that format and does not merely have the name.
    EXPECT_TRUE(os::readFile(document).startsWith("\xD0\xCF\x11\xE0"));
    EXPECT_FALSE(makeBasicTemplate(pc.context, document)) << "never over another";

    test::outputOf("soffice", {"--headless", "-env:UserInstallation=file://" + out.filePath("profile"), "--convert-to",
                               "txt:Text (encoded):UTF8", "--outdir", out.path(), document});
    const QString text = QString::fromUtf8(os::readFile(out.filePath("EnquiryLetter.txt")));
    // The words in brackets have to come through as ordinary text. [OUR REF] is written with a
    // space, unlike the tag [OURREF] that the letters fill in.
    for (const char* line : {"Borvantis", "From Veltrane Limited", "Telephone:  [OUR TELNO]", "Our Ref: [OUR REF]",
                             "Fax No:\t\t [THEIR FAXNO]", "Dear [SALUTATION]", "Subject:  [SUBJECT]",
                             "TYPE YOUR letter HERE", "Yours sincerely", "[FROMPROFSTAT]", "Encl.:"})
        EXPECT_THAT(text.toStdString(), HasSubstr(line));
    // When the variable names a folder, the document is kept there to be looked at. QFile::copy
    // does not overwrite, so an earlier copy has to be removed to get a new one.
    if (const QString keep = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(document, keep + "/EnquiryLetter.doc");
}

} // namespace
} // namespace borvantis::tenders
