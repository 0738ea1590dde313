/*
 * Prints variations and payment certificates and marks them as printed, and previews the logs of
 * both. For a single row the user first chooses the output, then the paper is laid out from the
 * row as stored at that moment, and the outcome decides what follows. Only a completed print on
 * the printer leads to the mark; other outputs at most give a notice that the row has not been
 * formally printed. Whether the mark is there is read from the database, not from the row that the
 * caller passed in.
 */
#include "contracts/forms/prn_variations.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "contracts/layouts/payment_documents.h"
#include "contracts/layouts/variation_documents.h"
#include "contracts/rules/printing.h"
#include "platform/forms/messages.h"
#include "platform/print/printers.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

// Reads the row again, since the caller's copy may be older than the mark. A row that has been
// deleted counts as not marked.
template <class Row>
bool isMarked(const Database& db, const Stored<Row>& row)
{
    const auto fresh = db.reread(row);
    return fresh && fresh->printed;
}

void notice(Context& context, const QString& text)
{
    warn(context, text, "Notice");
}

/// A mark that would not hold is offered once more, as the printed paper is already out.
template <class Row>
void markAfterPrinting(Context& context, const Stored<Row>& row, const QString& subject, const QString& name)
{
    // A refusal by markPrinted is explained as "Not Approved" and ends the matter. Trying again
    // would not help, so the loop below is reached only for a row that may be marked.
    if (!markPrinted(context.db(), row)) {
        notice(context, "Note this " + name +
                            " has been printed while 'Not Approved'.\n\n"
                            "As such it will not be marked as formally printed.");
        return;
    }
    // Success is judged by reading the row back, not by what markPrinted returns. The loop ends
    // when the mark is found or when the user declines, so the question may come up several times.
    while (!isMarked(context.db(), row) && confirm(context,
                                                   "A problem has occurred, this " + subject +
                                                       " has not been marked as printed.\n\n"
                                                       "Do you want to try and mark it as printed now?",
                                                   "Notice", MessageIcon::exclamation)) {
        markPrinted(context.db(), row);
    }
}

/// A log is only looked at, though it may be printed from its preview.
void showOnly(Context& context, const print::Document& document)
{
    printTo(context, {.output = PrintOutput::preview}, [&document](int) { return document; });
}

} // namespace

void printVariation(Context& context, const Contract& contract, const Stored<Variation>& variation)
{
    const auto request = prnOptions(context, context.project.variationCopies);
    if (!request)
        return;
    const Papers papers(context.db(), contract, context.today());
    // The row is read for each layout, so a change made while the options were open is printed. If
    // it has been deleted meanwhile, the row passed in is printed instead. The copy number is not
    // used: the copies are all alike.
    const auto layout = [&](int) {
        const auto fresh = context.db().reread(variation);
        return variationNote(papers, fresh ? *fresh : variation);
    };
    const Outcome outcome = printTo(context, *request, layout);
    switch (request->output) {
    case PrintOutput::preview:
        // A variation that was formally printed earlier gets no notice, as its mark is still
        // there.
        if (outcome != Outcome::cancelled && !isMarked(context.db(), variation))
            notice(context, "Note this variation only been previewed, not formally printed.");
        break;
    case PrintOutput::acrobat:
        if (outcome == Outcome::printed && !isMarked(context.db(), variation))
            notice(context, "Note this variation only been printed to Acrobat PDF, not formally printed.");
        break;
    case PrintOutput::printer:
        if (outcome == Outcome::printed)
            markAfterPrinting(context, variation, "Variation", "Variation");
        break;
    }
}

void printVariationLog(Context& context, const Contract& contract)
{
    showOnly(context, variationLog({context.db(), contract, context.today()}));
}

void printPaymentCertificate(Context& context, const Contract& contract, const Stored<Payment>& payment)
{
    // A certificate is never issued as a file that could be altered and sent on: the dialog says so before Print
    // is pressed, and leaves the preview and the duplicate PDF, which are marked as duplicates.
    const auto refusal = [](const QString& printer) {
        return refusesCertificates(printer)
                   ? "A Payment Certificate cannot be printed on '" + printer +
                         "', which writes PDF files. Choose another printer with 'Change', or preview it or save a "
                         "duplicate as a PDF."
                   : QString();
    };
    const auto request = prnOptions(context, context.project.paymentCopies, refusal);
    if (!request)
        return;

    const Papers papers(context.db(), contract, context.today());
    // Decides the marking of the whole run: anything but the printer gives duplicates. On the
    // printer, copy number 0 is still laid out as a duplicate, while copy 1 is a formal
    // certificate. In a preview copy 1 is a duplicate as well.
    const bool duplicate = request->output != PrintOutput::printer;
    const auto layout = [&](int copyNo) {
        const auto fresh = context.db().reread(payment);
        return paymentCertificate(papers, fresh ? *fresh : payment, copyNo, duplicate || copyNo == 0);
    };
    const Outcome outcome = printTo(context, *request, layout);
    if (request->output == PrintOutput::printer) {
        if (outcome == Outcome::printed)
            markAfterPrinting(context, payment, "Payment Certificate", "Payment Certificate");
    } else if (outcome != Outcome::cancelled && outcome != Outcome::failed && !isMarked(context.db(), payment)) {
        notice(context, "Note this Payment Certificate has only been printed as a 'Duplicate', not as a formal print.");
    }
}

void printPaymentLog(Context& context, const Contract& contract)
{
    showOnly(context, paymentCertificateLog({context.db(), contract, context.today()}));
}

} // namespace borvantis::contracts
