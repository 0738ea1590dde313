/*
 * Checks when a payment certificate or variation is marked as printed, and what its copies say.
 * The tests store a row, drive the print options dialog, and then read the jobs kept by the test
 * printers and the row as it now stands in the database. The printed mark depends on approval and
 * on a formal print that the printer accepted; previews and PDF duplicates leave it unset. Because
 * the rows in hand are not refreshed, the mark is read through now().
 */
#include "contracts/forms/prn_variations.h"
#include "platform/print/printers.h"
#include "support/forms/grid_steps.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// The base class supplies the workstation pc and the contract that the payments and variations
// belong to.
class Printing : public ContractDesk {
protected:
    // The first signature is ANN's in each case and the second is the caller's: a name completes
    // the approval, and an empty text leaves the certificate with one signature.
    Stored<Payment> payment(const Text<8>& second)
    {
        return add(pc.db(), BVTPAYA,
                   {.contract = contract.code,
                    .identNo = "0000000001",
                    .invoiceNo = "INV-1",
                    .pStatus = "INI",
                    .approvedBy = "ANN",
                    .approv2dBy = second,
                    .grossVal = 1000,
                    .thisVal = 1000,
                    .totalVal = 1000});
    }

    /// Runs the certificate's print with the options dialog answered by `output`, and three copies for the printer.
    std::unique_ptr<Driver> certificate(const Stored<Payment>& row, const QString& output)
    {
        // The row is captured by value because the driver is returned and outlives this call,
        // while the parameter is just a reference.
        auto user =
            std::make_unique<Driver>([this, row] { contracts::printPaymentCertificate(pc.context, contract, row); });
        // If the print ended without showing its options there is nothing to fill in, so the
        // driver goes back as it is.
        if (user->finished())
            return user;
        user->type("No. of Copies", "3");
        user->click(output);
        return user;
    }
};

TEST_F(Printing, AnApprovedCertificateIsMarkedAfterItsFirstCopyAndTheOthersSayCopy)
{
    const auto row = payment("BOB");
    auto user = certificate(row, "Print");
    user->expectFinished();
    // Three copies make one job with a page for each, and not three jobs.
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    const auto pages = pagesOf(pc.printers.jobs.front().document, "CertificateCopies");
    ASSERT_EQ(pages.size(), 3U);
    EXPECT_THAT(pages[0], Not(HasSubstr("COPY")));
    EXPECT_THAT(pages[1], HasSubstr("COPY"));
    EXPECT_THAT(pages[2], HasSubstr("COPY"));
    // The variable row still holds what was stored before the print, so it has to be read again.
    EXPECT_TRUE(now(row).printed);
}

TEST_F(Printing, ACertificateThatThePrinterRefusedIsNotMarked)
{
    const auto row = payment("BOB");
    // Set before the dialog runs; the approval is complete, so the refusal is the one reason for
    // the missing mark.
    pc.printers.switchedOff = true;
    auto user = certificate(row, "Print");
    user->expectMessage("is unable to print");
    user->expectFinished();
    EXPECT_FALSE(now(row).printed);
}

TEST_F(Printing, ACertificateWithOneSignatureIsPrintedButNotMarked)
{
    const auto row = payment({});
    auto user = certificate(row, "Print");
    user->expectMessage("Note this Payment Certificate has been printed while 'Not Approved'.");
    user->expectFinished();
    // The lack of a signature does not stop the print. It brings up a warning and withholds the
    // mark.
    EXPECT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_FALSE(now(row).printed);
}

TEST_F(Printing, APrinterThatWritesPdfFilesIsRefusedBeforePrintIsPressedAndTheDuplicatesStayAtHand)
{
    const auto row = payment("BOB");
    pc.context.settings.acrobat = print::pdfFileEntry;
    // Covers both kinds of PDF output: a printer that writes such files, and the entry named in
    // the acrobat setting.
    for (const QString& printer : {QString("Office PDF"), print::pdfFileEntry}) {
        ASSERT_TRUE(pc.printers.select(printer));
        Driver user([&] { contracts::printPaymentCertificate(pc.context, contract, row); });
        EXPECT_FALSE(user.isEnabled("Print")) << printer.toStdString();
        EXPECT_THAT(user.value("Printer Refusal").toStdString(), HasSubstr(("cannot be printed on '" + printer +
                                                                            "', which writes PDF files. Choose another "
                                                                            "printer with 'Change'")
                                                                               .toStdString()));
        // The refusal covers the formal print alone; preview stays available as a duplicate.
        EXPECT_TRUE(user.isEnabled("Preview"));
        user.click("Preview");
        user.expectForm("Preview");
        user.press(Qt::Key_Escape);
        // Leaving after nothing but a preview brings this reminder, since the formal print is
        // still to be done.
        user.expectMessage("has only been printed as a 'Duplicate', not as a formal print.");
        user.expectFinished();
    }
    EXPECT_TRUE(pc.printers.jobs.empty());

    // The duplicate PDF names its file; a printer chosen with Change takes the certificate itself.
    Driver pdf([&] { contracts::printPaymentCertificate(pc.context, contract, row); });
    // The loop ended with the PDF entry selected, so this duplicate is made while Print itself is
    // refused.
    pdf.click("PDF");
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_THAT(pc.printers.jobs.back().text(), HasSubstr("DUPLICATE"));
    pdf.expectNotice("Saved as " + pc.printers.jobs.back().document.title + ".pdf");
    pdf.expectMessage("has only been printed as a 'Duplicate'");
    pdf.expectFinished();
    EXPECT_FALSE(now(row).printed);

    // Starts again from a refused printer, so that the change to Office Laser is what enables
    // Print and removes the refusal.
    ASSERT_TRUE(pc.printers.select("Office PDF"));
    auto user = std::make_unique<Driver>([&] { contracts::printPaymentCertificate(pc.context, contract, row); });
    user->click("Change");
    GridSteps(*user).select("Office Laser");
    user->click("Select");
    EXPECT_TRUE(user->isEnabled("Print"));
    EXPECT_FALSE(user->sees("which writes PDF files"));
    user->click("Print");
    user->expectFinished();
    // The last job is read, since the PDF duplicate above is still in the list.
    EXPECT_EQ(pc.printers.jobs.back().printer, "Office Laser");
    EXPECT_TRUE(now(row).printed);
}

TEST_F(Printing, AVariationIsMarkedOnlyWhenPrintedOnceApproved)
{
    // No approver is given, so the first print takes place while the variation is unapproved.
    const auto variation = add(pc.db(), BVTVARI,
                               {.contract = contract.code,
                                .prefix = "V",
                                .identNo = "0000000001",
                                .serialNo = "0000000001",
                                .vType = "VO",
                                .vStatus = "INI",
                                .descrip = "KERBS",
                                .reptCost = 400});
    // Returns the driver still open, so the caller can deal with the messages that follow the
    // print.
    const auto print = [&] {
        auto user = std::make_unique<Driver>([&] { contracts::printVariation(pc.context, contract, variation); });
        user->type("No. of Copies", "2");
        user->click("Print");
        return user;
    };
    auto first = print();
    first->expectMessage("Note this Variation has been printed while 'Not Approved'.");
    first->expectFinished();
    EXPECT_FALSE(now(variation).printed);
    EXPECT_EQ(pagesOf(pc.printers.jobs.back().document).size(), 2U);

    // The variable variation keeps its old, unapproved content and is handed to the second print
    // as it is. The mark therefore shows that the approval is taken from the stored row.
    change(pc.db(), variation, [](Variation& row) { row.approvedBy = "ANN"; });
    print()->expectFinished();
    EXPECT_TRUE(now(variation).printed);
}

} // namespace
} // namespace borvantis::test
