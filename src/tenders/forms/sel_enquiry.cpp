/*
 * Offers the job register's enquiries in a grid and hands back the chosen code. An empty register
 * ends the call before a form is built; otherwise the grid's choice and the Select button both
 * pass through choose(), whose finish() supplies the answer that ask() returns.
 */
#include "tenders/forms/sel_enquiry.h"

#include "common/companions.h"
#include "common/context.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

namespace borvantis::tenders {
namespace {

constexpr int clientShown = 30;

class SelEnquiry : public FormFor<Text<10>> {
public:
    SelEnquiry(Context& context, const JobRegister& jobs, const Text<10>& startAt)
        : FormFor(context, "SelEnquiry", "Enquiries")
    {
        grid.column("Enq. No.", [](const Stored<JobEnquiry>& enquiry) { return enquiry.code.str(); }).width(10);
        grid.column("Client",
                    [&jobs](const Stored<JobEnquiry>& enquiry) {
                        // Trimmed before it is cut, so leading blanks do not use up the 30
                        // characters.
                        return jobs.getEnqClientNameByRef(enquiry.client).trimmed().left(clientShown);
                    })
            .width(clientShown);
        grid.column("Site Location", &JobEnquiry::location).styled(fullWidth).width(30);
        grid.onChoose([this] { choose(); });
        grid.setRowsWanted(16);

        const Rows<JobEnquiry> rows = jobs.enquiries();
        grid.show(rows);
        // A blank start skips the search, and a code the rows lack makes select() fail; either way
        // the first row is taken.
        if (startAt.isBlank() || !grid.select(rows.find(startAt)))
            grid.first();
        layOut(Column{grid, Buttons{select, closeButton}});
        grid.focus();
    }

private:
    void choose()
    {
        if (const auto enquiry = grid.current(); enquiry && !enquiry->code.isBlank())
            finish(enquiry->code);
    }

    Grid<Stored<JobEnquiry>> grid{"Enquiries"};
    SaveButton select{"Select Enquiry", [this] { choose(); }, 'S'};
    QuitButton closeButton{{}, "Close"};
};

} // namespace

std::optional<Text<10>> selEnquiry(Context& context, const Text<10>& startAt)
{
    const JobRegister jobs(context.db());
    if (!jobs.hasEnquiries())
        return std::nullopt;
    // The form's client column keeps a reference to `jobs`, which therefore has to outlive the
    // form.
    return SelEnquiry(context, jobs, startAt).ask();
}

} // namespace borvantis::tenders
