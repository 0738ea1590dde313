/*
 * Lists the jobs of the companion register in a grid and returns the code of the one that the user
 * picks. selProject() opens the register and runs the window on it. The grid's own choice and the
 * button both go through choose(), which finishes the form only for a confirmed job.
 */
#include "database/forms/sel_project.h"

#include "common/colours.h"
#include "common/companions.h"
#include "common/context.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"

namespace borvantis::database {
namespace {

constexpr int clientShown = 30;

/// Money may be committed only on a confirmed job, so the others are shown, in grey, and cannot be chosen.
class SelProject : public FormFor<Text<10>> {
public:
    SelProject(Context& context, const JobRegister& jobs, const Text<10>& startAt)
        : FormFor(context, "SelProject", "Jobs")
    {
        grid.column("Job No.", [](const Stored<Job>& job) { return job.code.str(); }).width(10);
        grid.column("Client",
                    [&jobs](const Stored<Job>& job) {
                        // Trimmed before the cut, so that leading blanks do not use up the 30
                        // characters.
                        return jobs.getEnqClientNameByRef(job.client).trimmed().left(clientShown);
                    })
            .width(clientShown);
        grid.column("Site Location", &Job::location).styled(fullWidth).width(30);
        grid.colourRows([](const Stored<Job>& job) { return QColor(rgbOf(projectColor(job.isConfirmed()))); });
        grid.onRowChange([this] { select.setEnabled(isConfirmed(grid.current())); });
        grid.onChoose([this] { choose(); });
        grid.setRowsWanted(16);

        const Rows<Job> rows = jobs.jobs();
        grid.show(rows);
        if (!startAt.isBlank())
            grid.select(rows.startingWith(startAt.str()).first());
        layOut(Column{grid, Buttons{select, closeButton}});
    }

private:
    // With no current row, as in an empty grid, the answer is false.
    static bool isConfirmed(const std::optional<Stored<Job>>& job) { return job && job->isConfirmed(); }

    void choose()
    {
        // The test is repeated here because the grid's own choice does not pass through the
        // button, which is disabled on other rows.
        if (const auto job = grid.current(); isConfirmed(job))
            finish(job->code);
    }

    Grid<Stored<Job>> grid{"Jobs"};
    SaveButton select{"Select Job", [this] { choose(); }, 'S'};
    QuitButton closeButton{{}, "Close"};
};

} // namespace

std::optional<Text<10>> selProject(Context& context, const Text<10>& startAt)
{
    // The grid's client column keeps a reference to this register, so it must outlive the window.
    const JobRegister jobs(context.db());
    if (!jobs.isPresent())
        return std::nullopt;
    return SelProject(context, jobs, startAt).ask();
}

} // namespace borvantis::database
