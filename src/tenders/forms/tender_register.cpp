#include "tenders/forms/tender_register.h"

#include "common/colours.h"
#include "common/companions.h"
#include "common/context.h"
#include "common/lookups.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tenders/forms/enquiry_form.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tenderer_pane.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/removal.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::tenders {
namespace {

/// What the Sent and Cost Code columns look up, for the rows of the page together, just before the grid works them
/// out: the tenderers of recent enquiries lie together, and the cost codes in a small table, so the page costs a few
/// calls on a shared drive rather than two for each row. Each value serves only the cell it was read for, so none
/// outlives the step; a cell worked out on its own looks its value up itself.
class PageLookups {
public:
    PageLookups(const TableFolder& db, Grid<Stored<TenderEnquiry>>& grid) : db_(db)
    {
        grid.beforeWorkingOut([this](const std::vector<const Stored<TenderEnquiry>*>& rows) {
            std::vector<Text<10>> enquiries;
            std::vector<Text<3>> costCodes;
            for (const Stored<TenderEnquiry>* row : rows) {
                enquiries.push_back(row->code);
                costCodes.push_back(row->costCode);
            }
            sent_ = tenderEnquiriesSentImages(db_, enquiries);
            const std::map<Text<3>, Text<50>> descriptions = getCostCodeDescs(db_, costCodes);
            costDescs_.clear();
            for (const Stored<TenderEnquiry>* row : rows) {
                if (const auto found = descriptions.find(row->costCode); found != descriptions.end())
                    costDescs_.insert_or_assign(row->code, found->second);
            }
        });
    }
    PageLookups(const PageLookups&) = delete;
    PageLookups& operator=(const PageLookups&) = delete;

    Text<10> sentImage(const TenderEnquiry& enquiry)
    {
        if (const auto ready = sent_.find(enquiry.code); ready != sent_.end())
            return sent_.extract(ready).mapped();
        return tenderEnquiriesSentImage(db_, enquiry.code);
    }

    Text<50> costCodeDesc(const TenderEnquiry& enquiry)
    {
        if (const auto ready = costDescs_.find(enquiry.code); ready != costDescs_.end())
            return costDescs_.extract(ready).mapped();
        return getCostCodeDesc(db_, enquiry.costCode);
    }

private:
    const TableFolder& db_;
    std::map<Text<10>, Text<10>> sent_;      ///< by enquiry
    std::map<Text<10>, Text<50>> costDescs_; ///< by enquiry
};

class TenderRegister : public Form {
public:
    explicit TenderRegister(Context& context)
        : Form(context, "TenderEnquiries", "Tender Enquiries"),
          context_(context),
          db_(context.db()),
          companionsHeld_(db_.holdCompanions()),
          documents_(context.db()),
          tenderers_(context, registerRules)
    {
        addColumns();
        grid.onRowChange([this] { enquiryChanged(); });
        // A button takes the focus as it is pressed, so which list the user was in is noted as he enters it.
        grid.onEnter([this] { onTenderers_ = false; });
        tenderers_.grid.onEnter([this] { onTenderers_ = true; });
        grid.onChoose([this] { edit(); });
        // Whether an enquiry has gone to every tenderer changes with its tenderers.
        tenderers_.onChange([this] { grid.redraw(); });
        grid.setRowsWanted(14);
        tenderers_.grid.setRowsWanted(6);
        grid.show(db_[BVTTENQ].by(tags::BVTTENQ1));
        grid.last();
        fillScreen();
        layOut(Column{
            messageLine,
            grid,
            Buttons{add, copy, editButton, remove, schedule, appendix, documentRegister, archive, Stretch{}, chart, top,
                    end, portal},
            "Tenderers",
            tenderers_.grid,
            Buttons{tenderers_.add, tenderers_.edit, tenderers_.remove, Stretch{}, print, close},
        });
        grid.focus();
    }

private:
    void addColumns()
    {
        grid.column("Sent",
                    [this](const TenderEnquiry& enquiry) {
                        const bool unsent = lookups_.sentImage(enquiry) == QString(image::first);
                        return Cell::picture(unsent ? "cross" : "", unsent ? "Not yet sent to every tenderer" : "");
                    })
            .width(4);
        grid.column("Tender Ref.", &TenderEnquiry::tenderNo).width(16);
        grid.column("Raised By", &TenderEnquiry::raisedBy);
        grid.column("Date Raised", &TenderEnquiry::raisedDt);
        grid.column("Required",
                    [this](const TenderEnquiry& enquiry) {
                        return context_.dateText(enquiry.reqDate) + ' ' + enquiry.reqTime.str();
                    })
            .width(16);
        grid.column("Description", &TenderEnquiry::descrip).styled(fullWidth).width(40);
        grid.column("Cost Code",
                    [this](const TenderEnquiry& enquiry) {
                        return enquiry.costCode.str() + " : " + lookups_.costCodeDesc(enquiry).trimmed();
                    })
            .width(24);
        grid.column("Status", &TenderEnquiry::status);
    }

    std::optional<Stored<TenderEnquiry>> current() const { return grid.current(); }

    /// What the highlighted enquiry has: its tenderers, and whether its appendix, schedule and document register
    /// have been started.
    void enquiryChanged()
    {
        const auto enquiry = current();
        tenderers_.show(enquiry);
        const bool hasAppendix = enquiry && !db_[BVTTAPPX].by(tags::BVTTAPP1).under(enquiry->code).isEmpty();
        bool hasSchedule = false;
        bool hasDocuments = false;
        if (enquiry) {
            madeAttachmentsFolder(db_.path(), enquiry->code);
            hasSchedule = scheduleFile(db_, *enquiry, context_.today()).has_value();
            hasDocuments = documents_.holdsAny(documentType(*enquiry), enquiry->code);
        }
        mark(appendix, hasAppendix ? "Appendix *" : "Appendix", hasAppendix);
        mark(schedule, hasSchedule ? "Schedule *" : "Schedule", hasSchedule);
        mark(documentRegister, hasDocuments ? "Document Register *" : "Document Register", hasDocuments);
    }

    static void mark(Button& button, const QString& caption, bool started)
    {
        button.setCaption(caption);
        button.setBold(started);
    }

    /// Stands on the enquiry again after a form, reading what it changed: each reload and move reads the
    /// tenderers and the papers afresh. A user who was working down the tenderers is given them back.
    void standOn(const std::optional<Stored<TenderEnquiry>>& enquiry, bool onTenderers = false)
    {
        grid.reload();
        if (enquiry)
            grid.select(findEnquiry(db_, enquiry->code));
        if (onTenderers)
            tenderers_.grid.focus();
        else
            grid.focus();
    }

    void added(const std::optional<Stored<TenderEnquiry>>& enquiry)
    {
        if (!enquiry) {
            grid.focus();
            return;
        }
        standOn(enquiry);
        // A new enquiry goes straight on to its tenderers.
        tenderers_.chooseTenderers();
        grid.focus();
    }

    void addEnquiry() { added(addTenderEnquiry(context_)); }

    void copyEnquiry()
    {
        if (const auto source = current())
            added(copyTenderEnquiry(context_, *source));
    }

    void edit()
    {
        if (const auto enquiry = current()) {
            const auto saved = editTenderEnquiry(context_, *enquiry);
            standOn(saved ? saved : enquiry);
        }
    }

    void deleteEnquiry()
    {
        const auto enquiry = current();
        if (!enquiry)
            return;
        auto consent = users::signatoryConsent(context_);
        if (!consent || !confirm("Are You Sure", "Delete Tender Enquiry", MessageIcon::exclamation))
            return;
        if (!tenders::deleteEnquiry(db_, *enquiry, context_.user, std::move(*consent)))
            warn(enquiryGoneText(enquiry->code));
        else
            warn("Tender Enquiry Deleted", "Done");
        standOn(std::nullopt);
    }

    void archiveEnquiry()
    {
        const auto enquiry = current();
        if (!enquiry ||
            !confirm("Archive Tender Enquiry No. [" + enquiry->tenderNo.str().leftJustified(Text<25>::width) + "]",
                     "Are You Sure", MessageIcon::exclamation))
            return;
        if (!tenders::archiveEnquiry(db_, *enquiry))
            warn(enquiryGoneText(enquiry->code));
        standOn(std::nullopt);
    }

    /// A form of the enquiry that may start its appendix, schedule or document register.
    template <class Place>
    void open(const Place& place)
    {
        if (const auto enquiry = current()) {
            context_.destinations.reach(place, context_, *enquiry);
            standOn(enquiry);
        }
    }

    /// A form of the enquiry that may take the highlighted tenderer.
    template <class Place>
    void openWithTenderer(const Place& place)
    {
        if (const auto enquiry = current()) {
            const bool onTenderers = onTenderers_;
            context_.destinations.reach(place, context_, *enquiry, tenderers_.grid.current());
            standOn(enquiry, onTenderers);
        }
    }

    void openDocuments()
    {
        if (documents_.isPresent())
            open(to::documentRegister);
    }

    void drawChart()
    {
        messageLine.setText(QString());
        context_.destinations.reach(
            to::tenderChart, context_,
            std::function<void(const QString&)>([this](const QString& text) { messageLine.setText(text); }));
        grid.last();
        grid.focus();
    }

    Context& context_;
    Database& db_;
    /// Each move to another enquiry looks up its job or enquiry, the companion's tree and its document register.
    const Database::CompanionsHeld companionsHeld_;
    DocumentRegister documents_; ///< the companion's, held open while the register is
    TendererPane tenderers_;
    bool onTenderers_ = false; ///< the list last entered is the tenderers'

    Label messageLine{"", plainStyle, "Message"};
    Grid<Stored<TenderEnquiry>> grid{"Tender Enquiries"};
    PageLookups lookups_{db_, grid};
    SaveButton add{"Add Tender Enquiry", [this] { addEnquiry(); }, 'A'};
    Button copy{"Copy Tender Enquiry", [this] { copyEnquiry(); }, {.key = 'C', .icon = "copy"}};
    Button editButton{"Edit", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button remove{"Delete", [this] { deleteEnquiry(); }, {.key = 'D', .icon = "delete"}};
    Button schedule{"Schedule", [this] { open(to::schedule); }};
    Button appendix{"Appendix", [this] { open(to::appendix); }};
    Button documentRegister{"Document Register", [this] { openDocuments(); }};
    Button archive{"Archive Enquiry", [this] { archiveEnquiry(); }, {.icon = "archive"}};
    PictureButton chart{"spreadsheet", "Tender Chart", [this] { drawChart(); }};
    PictureButton top{"first", "First Enquiry", [this] { grid.first(); }};
    PictureButton end{"last", "Last Enquiry", [this] { grid.last(); }};
    Button portal{"Zelvaport", [this] { openWithTenderer(to::portal); }, {.icon = "web"}};
    PictureButton print{"preview", "Letters and Prints", [this] { openWithTenderer(to::enquiryPrints); }};
    QuitButton close{{}, "Close"};
};

} // namespace

void tenderEnquiries(Context& context)
{
    TenderRegister(context).run();
}

} // namespace borvantis::tenders
