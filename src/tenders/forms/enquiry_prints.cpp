#include "tenders/forms/enquiry_prints.h"

#include "common/companions.h"
#include "common/context.h"
#include "common/enquiry_merge.h"
#include "common/file_functions.h"
#include "common/forms/documents.h"
#include "common/forms/print_output.h"
#include "platform/forms/kit.h"
#include "platform/os/desktop.h"
#include "tables/database.h"
#include "tenders/forms/tender_places.h"
#include "tenders/layouts/tender_summary.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/enquiry_letters.h"
#include "tenders/rules/tenderers.h"

#include <QDir>
#include <QFile>

namespace borvantis::tenders {
namespace {

/// What a letter's turn came to, so that a batch can say at its end what was done.
enum class LetterOutcome { done, failed };

class EnquiryPrints : public Form {
public:
    EnquiryPrints(Context& context, const Stored<TenderEnquiry>& enquiry, const std::optional<Stored<Tenderer>>& chosen)
        : Form(context, "PrnTenderEnq", "Print Tender Enquiry"),
          context_(context),
          enquiry_(enquiry),
          chosen_(chosen),
          tenderers_(tenderersOf(context.db(), enquiry.code).toVector()),
          documents_(context.db())
    {
        const Database& db = context.db();
        oneLetter.setCaption(
            "Print Enquiry Letter for [" + (chosen ? chosen->row().supplier.padded() : QString()) + "]", 'E');
        appendix.setEnabled(!db[BVTTAPPX].by(tags::BVTTAPP1).under(enquiry.code).isEmpty());
        // Without the companion's register the button stays, and does nothing.
        documentRegister.setEnabled(!documents_.isPresent() ||
                                    documents_.holdsAny(documentType(enquiry), enquiry.code));
        layOut(Column{
            Fields{number},
            Column{oneLetter, outstanding, allLetters, appendix, documentRegister, summary},
            view,
            Buttons{Stretch{}, close},
        });
    }

private:
    /// One tenderer's letter: made from the template if it is not there yet, then printed twice, opened or
    /// reported. A failure names the tenderer, so that a batch can go on with the next. A letter that is to be
    /// printed marks its tenderer sent only once both copies are with the printer.
    LetterOutcome processPrint(const Text<10>& supplier, bool printing, bool viewing)
    {
        Database& db = context_.db();
        const QString forWhom = "Enquiry Letter for [" + supplier.padded() + "]";
        const auto enquiry = db.reread(enquiry_);
        const auto letter = enquiry ? letterFile(db, *enquiry, supplier, context_.today()) : std::nullopt;
        QString problem;
        MadeDocument made{.result = MadeDocument::Result::existed};
        if (letter && !myFile(*letter)) {
            if (const auto source = templateFile(db.path(), letterTemplateName)) {
                made = makeEnquiryDocument(context_, *source, *letter, supplier, enquiry->code,
                                           printing ? SentMark::byCaller : SentMark::whenMade);
                problem = made.problem;
            }
        }
        if (!letter || !myFile(*letter)) {
            warn("Unable to find/create " + forWhom + (problem.isEmpty() ? QString() : "\n\n" + problem));
            return LetterOutcome::failed;
        }

        if (printing) {
            // Two copies: one goes to the tenderer, one stays on the enquiry's file.
            for (int copy = 1; copy <= 2; ++copy) {
                try {
                    printFile(context_, *letter);
                } catch (const Failure& failure) {
                    // The letter made just now goes again, so that the next batch makes, prints and marks it as one;
                    // one that was there before is the user's, and stays.
                    if (made.result == MadeDocument::Result::made)
                        QFile::remove(*letter);
                    warn("Unable to print the " + forWhom + "\n\n" + failure.text());
                    return LetterOutcome::failed;
                }
            }
            if (made.unsent)
                recordSent(db, *made.unsent, context_.today());
        } else if (viewing) {
            if (!context_.desktop.open(*letter)) {
                warn("Unable to open the " + forWhom + "\n\n" + QDir::toNativeSeparators(*letter));
                return LetterOutcome::failed;
            }
        } else {
            warn("Document saved as \n" + QDir::toNativeSeparators(*letter), "Done");
        }
        return LetterOutcome::done;
    }

    void printChosen()
    {
        if (chosen_)
            processPrint(chosen_->row().supplier, false, viewInWord_);
    }

    /// The letters of every tenderer, or of those not yet sent as the form found them; a failure of one goes on to
    /// the next, and the end says what was printed.
    void printBatch(bool outstandingOnly)
    {
        int printed = 0;
        QStringList failed;
        for (const auto& tenderer : tenderers_) {
            if (outstandingOnly && !tenderer.sentDt.isEmpty())
                continue;
            if (processPrint(tenderer.supplier, true, false) == LetterOutcome::done)
                ++printed;
            else
                failed << "[" + tenderer.supplier.padded() + "]";
        }
        if (failed.isEmpty())
            return;
        inform(QString("Enquiry Letters printed: %1 of %2.\n\nNot printed for: %3")
                   .arg(printed)
                   .arg(printed + failed.size())
                   .arg(failed.join(", ")),
               "Done");
    }

    void previewSummary()
    {
        const auto enquiry = context_.db().reread(enquiry_);
        if (!enquiry)
            return;
        const SummaryPapers papers(context_.db(), *enquiry, context_.today());
        printTo(context_, {.output = PrintOutput::preview}, [&](int) { return tenderSummary(papers); });
    }

    void previewDocuments()
    {
        if (documents_.isPresent())
            context_.destinations.reach(to::documentRegisterPreview, context_, enquiry_);
    }

    Context& context_;
    const Stored<TenderEnquiry> enquiry_;
    const std::optional<Stored<Tenderer>> chosen_;
    /// As the form found them: a batch of outstanding letters goes by these sent dates.
    const std::vector<Stored<Tenderer>> tenderers_;
    DocumentRegister documents_;
    bool viewInWord_ = false;

    Shown number{"Tender Enquiry No.", enquiry_.tenderNo};
    Button oneLetter{"Print Enquiry Letter for []", [this] { printChosen(); }, {.key = 'E'}};
    Button outstanding{"Print All O/S Enquiry Letters", [this] { printBatch(true); }, {.key = 'O'}};
    Button allLetters{"Print All Enquiry Letters", [this] { printBatch(false); }, {.key = 'A'}};
    Button appendix{"Print Appendix",
                    [this] { context_.destinations.reach(to::appendixPreview, context_, enquiry_); },
                    {.key = 'x'}};
    Button documentRegister{"Print Document Register", [this] { previewDocuments(); }, {.key = 'D'}};
    Button summary{"Print Tender Summary", [this] { previewSummary(); }, {.key = 'S'}};
    TickField view{"View Document in Word (if applicable)", viewInWord_};
    QuitButton close{{}, "Close"};
};

} // namespace

void enquiryPrints(Context& context, const Stored<TenderEnquiry>& enquiry,
                   const std::optional<Stored<Tenderer>>& tenderer)
{
    EnquiryPrints(context, enquiry, tenderer).run();
}

void enquirySchedule(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    const Database& db = context.db();
    const auto fresh = db.reread(enquiry);
    if (!fresh)
        return;
    const auto schedule = scheduleTarget(db, *fresh, context.today());
    QString problem;
    if (schedule && !myFile(*schedule)) {
        if (const auto source = scheduleTemplate(db.path(), fresh->costCode))
            problem = makeEnquiryDocument(context, *source, *schedule, {}, fresh->code).problem;
    }
    if (schedule && myFile(*schedule)) {
        browser(context, *schedule);
        return;
    }
    warn(context, "Unable to find/create Enquiry Schedule" + (problem.isEmpty() ? QString() : "\n\n" + problem));
}

} // namespace borvantis::tenders
