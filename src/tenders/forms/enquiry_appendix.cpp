/*
 * Opens an enquiry's appendix for editing and lays it out as a paper to preview. The entry
 * function first has the default rows made, stops if there are still none, and only then runs the
 * form. Edits in the grid go through its write callback to the database, which is therefore what
 * the grid and the preview share.
 */
#include "tenders/forms/enquiry_appendix.h"

#include "common/context.h"
#include "common/forms/appendix_grid.h"
#include "common/forms/print_output.h"
#include "database/rules/defaults.h"
#include "platform/forms/kit.h"
#include "tenders/layouts/tender_papers.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"

namespace borvantis::tenders {
namespace {

class TenderAppendix : public Form {
public:
    TenderAppendix(Context& context, const Stored<TenderEnquiry>& enquiry)
        : Form(context, "TenderAppendix", "Tender Enquiry Appendix"),
          context_(context),
          enquiry_(enquiry),
          appendix_(context, {.isOption = isEnquiryOption, .write = [this](const Edit<EnquiryAppendixRow>& edit) {
                                  return changeEnquiryAppendixRow(context_.db(), edit);
                              }})
    {
        appendix_.show(appendixOf(context.db(), enquiry.code));
        layOut(Column{Item{"Appendix of Tender Enquiry " + enquiry.tenderNo.trimmed(), boldText}, appendix_.grid,
                      Buttons{preview_, Stretch{}, close_}});
        fillScreen();
        appendix_.grid.focus();
    }

private:
    /// The preview reads the stored rows, so it shows what the grid shows, another user's changes included.
    void preview()
    {
        previewEnquiryAppendix(context_, enquiry_);
        appendix_.grid.focus();
    }

    Context& context_;
    const Stored<TenderEnquiry> enquiry_;
    AppendixGrid<EnquiryAppendixRow> appendix_;
    PictureButton preview_{"preview", "Preview", [this] { preview(); }};
    CloseButton close_;
};

} // namespace

void previewEnquiryAppendix(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    const PaperHeading heading = enquiryHeading(context.db(), enquiry, context.today());
    // Heading and rows are gathered before printing starts, so each call of the lambda lays out
    // the same paper; the number it is passed is not used.
    const auto rows = appendixOf(context.db(), enquiry.code).toVector();
    printTo(context, {.output = PrintOutput::preview}, [&](int) {
        return tenderAppendix(heading, {rows.begin(), rows.end()});
    });
}

void enquiryAppendix(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    // This must come before the rows are made, or they would be asked for under a blank code.
    if (enquiry.code.isBlank())
        return;
    makeEnquiryAppendix(context.db(), enquiry, database::builtInTenderAppendix());
    // Having no rows even after the call above is taken to mean that the enquiry has gone.
    if (appendixOf(context.db(), enquiry.code).isEmpty()) {
        warn(context, enquiryGoneText(enquiry.code));
        return;
    }
    TenderAppendix(context, enquiry).run();
}

} // namespace borvantis::tenders
