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

const Text<3> enquiries("ENQ");

std::vector<Choice> enquiryTypeChoices()
{
    return {{"", "[All]"}, {enquiries.str(), "Enquiry"}, {"JOB", "Job/Project"}};
}

class ReportFrame : public Form {
public:
    ReportFrame(Context& context, const Frame& frame)
        : Form(context, frame.name, frame.caption),
          context_(context),
          frame_(frame),
          run_(frame.runIcon, frame.runTip, [this] { report(false); })
    {
        edits(filters_);
        if (frame.defaults)
            frame.defaults(filters_, context.today());
        std::vector<Item> fields;
        if (frame.partyFirst)
            addParty(fields);
        if (frame.enquiryType) {
            type_.emplace("Type", filters_.tType, enquiryTypeChoices());
            type_->hideValues().onChange([this] { applyType(); });
            fields.emplace_back(*type_);
        }
        if (frame.job) {
            job_.emplace("Project/Job No.", filters_.projectNo, upperCase, Text<10>::width);
            job_->onLeave([this] { filters_.projectNo = Text<10>::rightJustified(filters_.projectNo.str()); });
            job_->searchedBy([this] { pickJob(); }, "Find a Job");
            fields.emplace_back(*job_);
        }
        if (frame.raisedBy)
            fields.emplace_back(raisedBy_.emplace("RaisedBy", filters_.raisedBy, raiserChoices(context.db())));
        if (!frame.partyFirst)
            addParty(fields);
        std::vector<Item> dates;
        if (!frame.fromLabel.isEmpty())
            (frame.datesLast ? dates : fields).emplace_back(from_.emplace(frame.fromLabel, filters_.from));
        if (!frame.toLabel.isEmpty())
            (frame.datesLast ? dates : fields).emplace_back(to_.emplace(frame.toLabel, filters_.to));
        if (frame.costCode) {
            costCode_.emplace("Cost Code", filters_.costCode, codeChoices(context.db(), BVTCCOD), upperCase | typable);
            costCode_->onLeave([this] { filters_.costCode = Text<3>::rightJustified(filters_.costCode.trimmed()); });
            fields.emplace_back(*costCode_);
        }
        if (frame.orderType)
            fields.emplace_back(oType_.emplace("Order Type", filters_.oType, orderTypeChoices(context.db())));
        if (!frame.amountLabel.isEmpty())
            fields.emplace_back(amount_.emplace(frame.amountLabel, filters_.minimum, "999,999,999.99"));
        if (!frame.yearLabel.isEmpty()) {
            year_.emplace(frame.yearLabel, filters_.finYear, digitsOnly, 2);
            year_->onLeave([this] { filters_.finYear = financialYear(filters_.finYear); });
            fields.emplace_back(Row{*year_, Item{"(Blank for all years)", mutedText}, Stretch{}});
        }
        std::vector<Item> rows;
        if (!fields.empty())
            rows.emplace_back(Fields(std::move(fields)));
        for (int tick = 0; tick < std::min<int>(frame.ticks.size(), filters_.ticks.size()); ++tick)
            rows.emplace_back(
                *ticks_.emplace_back(std::make_unique<TickField>(frame.ticks[tick], filters_.ticks[tick])));
        if (!dates.empty())
            rows.emplace_back(Fields(std::move(dates)));
        if (!frame.options.isEmpty())
            rows.emplace_back(options_.emplace(frame.optionsLabel, filters_.option, frame.options).namedWithLabel());
        if (frame.messageLine || frame.stoppable)
            rows.insert(rows.begin(),
                        message_.emplace("", redText | boldText | italicText | centredText | fullWidth, "Message"));
        if (frame.heading)
            rows.insert(rows.begin(),
                        heading_.emplace(frame.caption, headingText | italicText | centredText, "Heading"));
        if (frame.secondCaption.isEmpty()) {
            rows.emplace_back(Buttons{Stretch{}, run_, quit_});
        } else {
            second_.emplace(
                frame.secondCaption, [this] { report(true); }, ButtonOptions{.icon = frame.secondIcon});
            rows.emplace_back(Buttons{Stretch{}, run_, *second_, quit_});
        }
        layOut(Column(std::move(rows)));
        if (type_)
            applyType();
    }

private:
    void addParty(std::vector<Item>& fields)
    {
        if (frame_.party == Party::none)
            return;
        party_.emplace("Supplier", filters_.party, partyChoices(context_.db(), frame_.party), upperCase | typable);
        if (frame_.partyPicker)
            party_->searchedBy([this] { pickParty(); }, "Find a Supplier");
        fields.emplace_back(*party_);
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
        const auto chosen = isVendors(frame_.party)
                                ? vendors::pickVendor(context_, startAt.str())
                                : suppliers::pickSupplier(context_, {.startAt = startAt, .enablePickBad = true});
        party_->setChoices(partyChoices(context_.db(), frame_.party));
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
        if (frame_.remember)
            frame_.remember(filters_);
        const auto& checks = second && frame_.secondChecks ? frame_.secondChecks : frame_.checks;
        if (checks && !passes(checks(filters_)))
            return;
        if (!frame_.unlessParty.isEmpty() && filters_.party.isBlank() &&
            !confirm(frame_.unlessParty, "Are You Sure", MessageIcon::exclamation)) {
            party_->focus();
            return;
        }
        std::optional<PrintRequest> request = PrintRequest{.maximised = frame_.previewMaximised};
        if (frame_.printed && frame_.asks == Asks::first) {
            if (!(request = prnOptions(context_, 1)))
                return;
            request->maximised = frame_.previewMaximised;
        }
        const Database& db = context_.db();
        const ReportPapers papers{letterheadOf(db, context_.today()), db, filters_, context_.today(),
                                  [this](const QString& text) { say(text); }};
        const Gathered gathered = gather(papers, second ? frame_.secondGather : frame_.gather);
        if (gathered.empty && frame_.nothingToReport) {
            warn(frame_.nothingToReport->text, frame_.nothingToReport->title);
            return;
        }
        if (frame_.printed) {
            if (frame_.asks == Asks::afterGathering && !(request = prnOptions(context_, 1)))
                return;
            request->maximised = frame_.previewMaximised;
            const print::Document document = gathered.document();
            printTo(context_, *request, [&document](int) { return document; });
            return;
        }
        if (gathered.file) {
            // Under its own name, which the user may have charted before: that file is replaced.
            const QString path = context_.places.tempDir + frame_.fileName;
            office::writeExcel2(path, gathered.file());
            warn("Use the Excel 'Chart Wizard' to create a chart for the output data", "Create A Chart");
            browser(context_, path);
            return;
        }
        if (!frame_.plain && message_)
            say("Loading Excel...");
        else if (!frame_.plain)
            notice_.emplace(desk(), "Opening Excel...");
        const bool handedOver = handOver(gathered);
        notice_.reset();
        if (!handedOver) {
            // Whatever stopped it, the user can try again from the dialog, as from every other report.
            warn("Unable to load Excel", "Problem");
            return;
        }
        if (frame_.plain)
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
            return openWorkbook(context_, workbook, frame_.caption).has_value();
        } catch (const Failure&) {
            return false;
        }
    }

    /// A new watch for every run, so that an Esc of the last run never stops this one.
    Gathered gather(const ReportPapers& papers, const Gatherer& gatherer)
    {
        if (!frame_.stoppable) {
            Unstopped tally;
            return gatherer(papers, tally);
        }
        say("Extracting Data...");
        EscapeWatch watch([this](const QString& text) { say(text); });
        Gathered gathered = gatherer(papers, watch);
        // The last row taken stays on the line, for the user to see how far the selection went; a list written
        // for the user to chart keeps its own line.
        if (frame_.fileName.isEmpty() && watch.noted())
            say(*watch.noted());
        return gathered;
    }

    Context& context_;
    const Frame& frame_;
    Filters filters_;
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

void runFrame(Context& context, const Frame& frame)
{
    ReportFrame(context, frame).run();
}

} // namespace borvantis::reports
