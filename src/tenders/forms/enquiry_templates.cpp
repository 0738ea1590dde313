/*
 * Opens the letter or schedule template for enquiries, or offers to make a basic one. Both buttons
 * run through openOrOffer with their own template name, so the look-up, the question and the
 * handling of a Failure are shared. Making one goes through the makeBasicTemplate below, which
 * adds a progress note to the rule of the same name.
 */
#include "tenders/forms/enquiry_templates.h"

#include "common/context.h"
#include "common/file_functions.h"
#include "common/forms/documents.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "tables/database.h"
#include "tenders/rules/enquiry_letters.h"

namespace borvantis::tenders {
namespace {

class EnquiryTemplates : public Form {
public:
    explicit EnquiryTemplates(Context& context)
        : Form(context, "TenderEnqTemplates", "Tender Enquiry Templates"), context_(context)
    {
        layOut(Column{letter, schedule, Buttons{Stretch{}, close}});
    }

private:
    void openOrOffer(const QString& name, const QString& what)
    {
        const QString databaseFolder = context_.db().path();
        if (const auto there = templateFile(databaseFolder, name)) {
            browser(context_, *there);
            return;
        }
        if (!confirm("No Template Exists for a Tender Enquiry " + what + ".\n\nWould you like to create a basic one?",
                     "No Template", MessageIcon::exclamation))
            return;
        const QString document = os::pathIn(templatesFolder(databaseFolder), name);
        // Stays empty unless a Failure is caught, so the warning below gives a reason only when
        // there is one.
        QString problem;
        try {
            makeBasicTemplate(context_, document);
        } catch (const Failure& failure) {
            problem = "\n\n" + failure.text();
        }
        // The file itself decides, not the returned bool, so a document that was not made is
        // reported even when nothing was thrown.
        if (myFile(document))
            browser(context_, document);
        else
            warn("Failed to create Template" + problem);
    }

    Context& context_;
    Button letter{
        "Tender Enquiry Letter Template", [this] { openOrOffer(letterTemplateName, "Letter"); }, {.key = 'T'}};
    Button schedule{
        "Enquiry Schedule Template", [this] { openOrOffer(scheduleTemplateName, "Schedule"); }, {.key = 'E'}};
    QuitButton close{{}, "Close"};
};

} // namespace

bool makeBasicTemplate(Context& context, const QString& document)
{
    const Progress working(context, "Creating Template...");
    // The three arguments select the other overload, so this is no recursion. The note lasts until
    // that call has returned or thrown.
    return makeBasicTemplate(context.wordProcessor, context.places.tempDir, document);
}

void tenderEnqTemplates(Context& context)
{
    EnquiryTemplates(context).run();
}

} // namespace borvantis::tenders
