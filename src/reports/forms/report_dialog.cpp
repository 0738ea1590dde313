#include "reports/forms/report_dialog.h"

#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/documents.h"
#include "common/forms/print_output.h"
#include "common/forms/user_choices.h"
#include "common/layouts/letterhead.h"
#include "database/forms/sel_project.h"
#include "platform/forms/kit.h"
#include "platform/values/failure.h"
#include "suppliers/forms/suppliers.h"
#include "tables/companions.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"
#include "tenders/forms/sel_enquiry.h"
#include "vendors/forms/vendors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace borvantis::reports {

Checks dateRangeChecks(const Filters& filters)
{
    return {
        require(filters, &Filters::from, "The start date must be completed"),
        require(filters, &Filters::to, "The end date must be completed"),
        refuseIf([&filters] { return filters.to <= filters.from; }, "The end date must be after the start date")
            .at(&Filters::to),
    };
}

Checks jobOrPartyChecks(const Filters& filters)
{
    return {refuseIf([&filters] { return filters.projectNo.isBlank() && filters.party.isBlank(); },
                     "You must specify either a Job/Project No. or Supplier")
                .at(&Filters::projectNo)}; // where the user goes on to give one
}

namespace {

/// While it lives, the keyboard and the mouse reach no window: Esc is noted, and all else is dropped, so that a
/// click cannot start a second run inside the first. The screen is repainted as the rows are counted.
class EscapeWatch final : public Tally, public QObject {
public:
    explicit EscapeWatch(std::function<void(const QString&)> show) : show_(std::move(show))
    {
        qApp->installEventFilter(this);
    }
    ~EscapeWatch() override { qApp->removeEventFilter(this); }
    EscapeWatch(const EscapeWatch&) = delete;
    EscapeWatch& operator=(const EscapeWatch&) = delete;

    bool next() override
    {
        if (sinceLooked_.hasExpired(lookEvery)) {
            if (noted_)
                show_(*noted_);
            QApplication::processEvents();
            sinceLooked_.start();
        }
        return !stopped_;
    }

    void note(const QString& taken) override { noted_ = taken; }
    /// The last row taken, if the selection named any.
    const std::optional<QString>& noted() const { return noted_; }

private:
    static constexpr qint64 lookEvery = 20; // milliseconds

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                stopped_ = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: return true;
        default: return false;
        }
    }

    std::function<void(const QString&)> show_;
    std::optional<QString> noted_;
    bool stopped_ = false;
    QElapsedTimer sinceLooked_ = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
};

std::vector<Choice> partyChoices(const TableFolder& db, Party party)
{
    std::vector<Choice> choices;
    if (party == Party::vendors || party == Party::vendorsInUse) {
        for (const auto& vendor : db[BVTVEND].by(&Vendor::code)) {
            if (party == Party::vendors || !vendor.nrb)
                choices.push_back({vendor.code.str(), vendor.desc.trimmed()});
        }
        return choices;
    }
    for (const auto& supplier : db[BVTSUPP].by(&Supplier::code)) {
        if (party == Party::allSuppliers || !supplier.taxSeenBy.isBlank())
            choices.push_back({supplier.code.str(), supplier.desc.trimmed()});
    }
    return choices;
}

/// Every type, and a blank line first that stands for all of them.
std::vector<Choice> orderTypeChoices(const TableFolder& db)
{
    std::vector<Choice> choices{{"", "All order types", ""}};
    for (const auto& type : db[BVTOTYP].by(&OrderType::code))
        choices.push_back({type.code.str(), type.descrip.trimmed(), type.rental ? "Rental" : ""});
    return choices;
}

/// "5" is year 05, and "0" or "00" is every year.
Text<2> financialYear(const Text<2>& typed)
{
    const QString digits = typed.trimmed().rightJustified(2, '0');
    return digits == "00" ? Text<2>() : Text<2>(digits);
}

bool isVendors(Party party)
{
    return party == Party::vendors || party == Party::vendorsInUse;
}

/// The picker shows each job's client, and an enquiry's picker the enquiries too: without every table it needs, the
/// search does nothing, and a typed number still serves.
bool pickerTablesPresent(const Database& db, bool enquiries)
{
    const auto folder = db.companion(QRVJOBS);
    return folder && folder->has(QRVCLNT.name()) && (!enquiries || folder->has(QRVENQ.name()));
}

/// Every user, after a blank line that stands for every raiser, so that a choice can be taken back.
std::vector<Choice> raiserChoices(const TableFolder& db)
{
    std::vector<Choice> choices{{"", ""}};
    std::ranges::move(userChoices(db), std::back_inserter(choices));
    return choices;
}

/// How much of a supplier's or a vendor's code the user may type.
constexpr int typedPartyWidth = 8;

const Text<3> enquiries("ENQ");

std::vector<Choice> enquiryTypeChoices()
{
    return {{"", "[All]"}, {enquiries.str(), "Enquiry"}, {"JOB", "Job/Project"}};
}

/// A description that the frame cannot show whole is a fault of the program, named as the dialog opens, so that no
/// report is ever run on a filter that its user could not see or set.
[[noreturn]] void unsound(const Dialog& dialog, const QString& why)
{
    throw std::logic_error((dialog.name + ": " + why).toStdString());
}

void checkOutputs(const Dialog& dialog, const Outputs& outputs)
{
    if (outputs.given != 1)
        unsound(dialog, QString("gives %1 outputs, where a report gives one").arg(outputs.given));
    if (outputs.file == outputs.fileName.isEmpty())
        unsound(dialog, "a list to chart and the name of its file go together");
    if (dialog.second.has_value() != static_cast<bool>(outputs.second))
        unsound(dialog, "a second run button and its sheet go together");
    if (dialog.second && (outputs.printed || outputs.plain || outputs.file))
        unsound(dialog, "a second sheet stands only beside a sheet");
}

class ReportFrame : public Form {
public:
    ReportFrame(Context& context, const Dialog& dialog, const Outputs& outputs)
        : Form(context, dialog.name, dialog.caption),
          context_(context),
          dialog_(dialog),
          outputs_(outputs),
          run_(dialog.runIcon, dialog.runTip, [this] { report(false); })
    {
        checkOutputs(dialog, outputs);
        edits(filters_);
        if (dialog.defaults)
            dialog.defaults(filters_, context.today());
        for (const FilterField& field : dialog.fields)
            std::visit([this](const auto& shown) { add(shown); }, field);
        endColumn();
        if (!dialog.unlessParty.isEmpty() && !party_)
            unsound(dialog, "asks about the party but shows none");
        if (dialog.messageLine || dialog.stoppable)
            rows_.insert(rows_.begin(),
                         message_.emplace("", redText | boldText | italicText | centredText | fullWidth, "Message"));
        if (dialog.heading)
            rows_.insert(rows_.begin(),
                         heading_.emplace(dialog.caption, headingText | italicText | centredText, "Heading"));
        if (!dialog.second) {
            rows_.emplace_back(Buttons{Stretch{}, run_, quit_});
        } else {
            second_.emplace(
                dialog.second->caption, [this] { report(true); }, ButtonOptions{.icon = dialog.second->icon});
            rows_.emplace_back(Buttons{Stretch{}, run_, *second_, quit_});
        }
        layOut(Column(std::move(rows_)));
        if (type_)
            applyType();
    }

private:
    // Each field of the description, in its order; a field that the frame has no way to show does not compile.

    void add(const EnquiryType&)
    {
        claim("the type", type_);
        type_.emplace("Type", filters_.tType, enquiryTypeChoices());
        type_->hideValues().onChange([this] { applyType(); });
        column_.emplace_back(*type_);
    }

    void add(const JobNo&)
    {
        claim("the job", job_);
        job_.emplace("Project/Job No.", filters_.projectNo, upperCase, Text<10>::width);
        job_->onLeave([this] { filters_.projectNo = Text<10>::rightJustified(filters_.projectNo.str()); });
        job_->searchedBy([this] { pickJob(); }, "Find a Job");
        column_.emplace_back(*job_);
    }

    void add(const RaisedBy&)
    {
        claim("the raiser", raisedBy_);
        column_.emplace_back(raisedBy_.emplace("RaisedBy", filters_.raisedBy, raiserChoices(context_.db())));
    }

    void add(const PartyList& field)
    {
        claim("the party", party_);
        partyList_ = field.party;
        // The firm's own codes are eight characters at most; one chosen from the list or the register is taken whole.
        TextBinding typed(filters_.party);
        typed.width = typedPartyWidth;
        party_.emplace("Supplier", std::move(typed), partyChoices(context_.db(), field.party), upperCase | typable);
        if (field.picker)
            party_->searchedBy([this] { pickParty(); }, "Find a Supplier");
        column_.emplace_back(*party_);
    }

    void add(const FromDate& field)
    {
        claim("the start date", from_);
        column_.emplace_back(from_.emplace(field.label, filters_.from));
    }

    void add(const ToDate& field)
    {
        claim("the end date", to_);
        column_.emplace_back(to_.emplace(field.label, filters_.to));
    }

    void add(const CostCodeList&)
    {
        claim("the cost code", costCode_);
        costCode_.emplace("Cost Code", filters_.costCode, codeChoices(context_.db(), BVTCCOD), upperCase | typable);
        costCode_->onLeave([this] { filters_.costCode = Text<3>::rightJustified(filters_.costCode.trimmed()); });
        column_.emplace_back(*costCode_);
    }

    void add(const OrderTypeList&)
    {
        claim("the order type", oType_);
        column_.emplace_back(oType_.emplace("Order Type", filters_.oType, orderTypeChoices(context_.db())));
    }

    void add(const Exceeding& field)
    {
        claim("the amount", amount_);
        column_.emplace_back(amount_.emplace(field.label, filters_.minimum, "999,999,999.99"));
    }

    void add(const FinancialYear& field)
    {
        claim("the financial year", year_);
        year_.emplace(field.label, filters_.finYear, digitsOnly, 2);
        year_->onLeave([this] { filters_.finYear = financialYear(filters_.finYear); });
        column_.emplace_back(Row{*year_, Item{"(Blank for all years)", mutedText}, Stretch{}});
    }

    void add(const TickBox& field)
    {
        if (std::ranges::find(ticked_, std::size_t{field.tick}) != ticked_.end())
            unsound(dialog_, QString("shows tick box %1 twice").arg(std::size_t{field.tick}));
        ticked_.push_back(field.tick);
        endColumn();
        rows_.emplace_back(
            *ticks_.emplace_back(std::make_unique<TickField>(field.caption, filters_.ticks[field.tick])));
    }

    void add(const OptionButtons& field)
    {
        claim("the options", options_);
        if (field.options.empty())
            unsound(dialog_, "offers a group of no options");
        QStringList captions;
        for (const auto& [value, caption] : field.options) {
            if (value != captions.size())
                unsound(dialog_, "the option \"" + caption + "\" is not in its place");
            captions << caption;
        }
        endColumn();
        rows_.emplace_back(options_.emplace(field.label, filters_.option, captions).namedWithLabel());
    }

    /// A filter filled by two fields would take whichever was left last.
    template <class Control>
    void claim(const char* filter, const std::optional<Control>& shown) const
    {
        if (shown)
            unsound(dialog_, QString("shows %1 twice").arg(filter));
    }

    /// The fields so far line up in one column of labels.
    void endColumn()
    {
        if (!column_.empty())
            rows_.emplace_back(Fields(std::exchange(column_, {})));
    }

    /// Both types at once have no one register to pick from, so no job is asked for.
    void applyType()
    {
        const bool both = filters_.tType.isBlank();
        if (both)
            filters_.projectNo = {};
        if (job_)
            job_->setEnabled(!both);
    }

    void pickJob()
    {
        const bool enquiry = type_ && filters_.tType == enquiries;
        if (!pickerTablesPresent(context_.db(), type_.has_value()))
            return;
        const auto chosen = enquiry ? tenders::selEnquiry(context_, filters_.projectNo)
                                    : database::selProject(context_, filters_.projectNo);
        if (chosen && !chosen->isBlank())
            job_->enter(*chosen);
    }

    /// A report may be run for a supplier with a red card, who may not be chosen for new work.
    void pickParty()
    {
        const Text<10> startAt = filters_.party.isBlank() ? Text<10>("?") : filters_.party;
        const auto chosen = isVendors(partyList_)
                                ? vendors::pickVendor(context_, startAt.str())
                                : suppliers::pickSupplier(context_, {.startAt = startAt, .enablePickBad = true});
        party_->setChoices(partyChoices(context_.db(), partyList_));
        if (chosen) {
            filters_.party = *chosen;
            party_->focus();
        }
    }

    /// On the message line, or, in a dialog that has none, on the short notice of the run in hand.
    void say(const QString& text)
    {
        if (message_)
            message_->showNow(text);
        else if (notice_)
            notice_->setText(text);
    }

    void report(bool second)
    {
        if (dialog_.remember)
            dialog_.remember(filters_);
        const auto& checks = second && dialog_.second->checks ? dialog_.second->checks : dialog_.checks;
        if (checks && !passes(checks(filters_)))
            return;
        if (!dialog_.unlessParty.isEmpty() && filters_.party.isBlank() &&
            !confirm(dialog_.unlessParty, "Are You Sure", MessageIcon::exclamation)) {
            party_->focus();
            return;
        }
        std::optional<PrintRequest> request = PrintRequest{.maximised = dialog_.previewMaximised};
        if (outputs_.printed && dialog_.asks == Asks::first) {
            if (!(request = prnOptions(context_, 1)))
                return;
            request->maximised = dialog_.previewMaximised;
        }
        const Database& db = context_.db();
        const ReportPapers papers{letterheadOf(db, context_.today()), db, filters_, context_.today(),
                                  [this](const QString& text) { say(text); }};
        const Gathered gathered = gather(papers, second ? outputs_.second : outputs_.gather);
        if (gathered.empty && dialog_.nothingToReport) {
            warn(dialog_.nothingToReport->text, dialog_.nothingToReport->title);
            return;
        }
        if (outputs_.printed) {
            if (dialog_.asks == Asks::afterGathering && !(request = prnOptions(context_, 1)))
                return;
            request->maximised = dialog_.previewMaximised;
            const print::Document document = gathered.document();
            printTo(context_, *request, [&document](int) { return document; });
            return;
        }
        if (gathered.file) {
            // Under its own name, which the user may have charted before: that file is replaced.
            const QString path = context_.places.tempDir + outputs_.fileName;
            office::writeExcel2(path, gathered.file());
            warn("Use the Excel 'Chart Wizard' to create a chart for the output data", "Create A Chart");
            browser(context_, path);
            return;
        }
        if (!outputs_.plain && message_)
            say("Loading Excel...");
        else if (!outputs_.plain)
            notice_.emplace(desk(), "Opening Excel...");
        const bool handedOver = handOver(gathered);
        notice_.reset();
        if (!handedOver) {
            // Whatever stopped it, the user can try again from the dialog, as from every other report.
            warn("Unable to load Excel", "Problem");
            return;
        }
        if (outputs_.plain)
            return;
        if (message_)
            say("Done...");
        else
            warn("Done", "Done");
    }

    /// The workbook written under a fresh name and opened on the desktop; false if either could not be done.
    bool handOver(const Gathered& gathered)
    {
        try {
            const QByteArray workbook =
                gathered.list ? office::workbookOf(gathered.list()) : gathered.sheet().workbook();
            return openWorkbook(context_, workbook, dialog_.caption).has_value();
        } catch (const Failure&) {
            return false;
        }
    }

    /// A new watch for every run, so that an Esc of the last run never stops this one.
    Gathered gather(const ReportPapers& papers, const Gatherer& gatherer)
    {
        if (!dialog_.stoppable) {
            Unstopped tally;
            return gatherer(papers, tally);
        }
        say("Extracting Data...");
        EscapeWatch watch([this](const QString& text) { say(text); });
        Gathered gathered = gatherer(papers, watch);
        // The last row taken stays on the line, for the user to see how far the selection went; a list written
        // for the user to chart keeps its own line.
        if (outputs_.fileName.isEmpty() && watch.noted())
            say(*watch.noted());
        return gathered;
    }

    Context& context_;
    const Dialog& dialog_;
    const Outputs& outputs_;
    Filters filters_;
    std::vector<Item> rows_;
    std::vector<Item> column_;
    Party partyList_ = Party::allSuppliers;
    std::vector<std::size_t> ticked_;
    std::optional<Label> heading_;
    std::optional<Label> message_;
    std::optional<Progress> notice_;
    std::optional<DropDown> type_;
    std::optional<TextField> job_;
    std::optional<DropDown> raisedBy_;
    std::optional<DropDown> party_;
    std::optional<DateField> from_;
    std::optional<DateField> to_;
    std::optional<DropDown> costCode_;
    std::optional<DropDown> oType_;
    std::optional<AmountField> amount_;
    std::optional<TextField> year_;
    std::vector<std::unique_ptr<TickField>> ticks_;
    std::optional<OptionGroup> options_;
    PictureButton run_;
    std::optional<Button> second_;
    QuitButton quit_;
};

} // namespace

void runFrame(Context& context, const Dialog& dialog, const Outputs& outputs)
{
    ReportFrame(context, dialog, outputs).run();
}

} // namespace borvantis::reports
