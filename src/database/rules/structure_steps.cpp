/*
 * Brings a database up to the latest structure one version at a time. For each version, the
 * schema's descriptions of a table before and after are compared, and the difference is applied to
 * the table as found. The version is recorded once the whole step is through, so a step that
 * throws is started again from the same point, and the checks against the actual structure pass
 * over what was already done.
 */
#include "database/rules/structure_steps.h"

#include "database/rules/conversions.h"
#include "database/rules/version.h"
#include "tables/schema.h"

namespace borvantis::database {

namespace {

/// "1.00" to the latest, in steps of 0.01.
std::vector<std::string> everyVersion()
{
    // Versions are written with two decimals, "1.00", "1.01" and so on, because the loop ends on
    // an exact text match with latestVersion.
    std::vector<std::string> versions{std::string(firstVersion)};
    while (versions.back() != latestVersion)
        versions.push_back((Decimal::leading(versions.back()) + 0.01_d).toAscii(2));
    return versions;
}

/// The table as it is, with the changes that lie between two versions of its description. Whatever a site has added
/// to it stays, and a change that has already been made is not made again.
Structure changed(Structure actual, const Structure& before, const Structure& after)
{
    for (const TableColumn& column : before.columns) {
        if (!after.column(column.name) && actual.column(column.name))
            actual.dropColumn(column.name);
    }
    for (const TableColumn& column : after.columns) {
        const TableColumn* present = actual.column(column.name);
        const TableColumn* former = before.column(column.name);
        const bool widens = former && former->width < column.width;
        // A column is set if it is missing, or if this step widens it and it is still too narrow:
        // in a step from 10 to 20, a site's own 30 stays 30.
        if (!present || (widens && present->width < column.width))
            actual.set(column);
    }
    for (const TableTag& tag : after.tags) {
        const TableTag* former = before.tag(tag.name);
        if (!former || *former != tag)
            actual.set(tag);
    }
    return actual;
}

void alter(const Step& step, const TableDefinition& table, std::string_view from)
{
    const Structure before = table.structure(from);
    const Structure after = table.structure(step.version);
    const Conversion* conversion = conversionOf(step.version, table);
    if (before == after && !conversion)
        return;

    const Structure actual = step.db.structureOf(table.name());
    const Structure wanted = changed(actual, before, after);
    // A due conversion fills the new rows in the same restructure that changes the columns. If it
    // is not due, the columns alone are brought up to date.
    if (conversion && conversion->convert && conversion->isDue(actual)) {
        step.db.restructure(table.name(), wanted,
                            [&](const Record& old, Record& row) { conversion->convert(step, old, row); });
    } else if (wanted != actual) {
        step.db.restructure(table.name(), wanted);
    }
}

void run(const Step& step, std::string_view from)
{
    // At step "1.05" a table described since "1.03" is altered, one since "1.05" is created unless
    // an earlier run got that far, and one since "1.07" waits for its own step.
    for (const auto& [table, since] : schema()) {
        if (since < step.version)
            alter(step, *table, from);
        else if (since == step.version && !step.db.has(table->name()))
            step.db.create(*table, step.version);
    }
    finishStep(step);
}

} // namespace

void runStructureSteps(Database& db, Date today, const std::function<void(const QString& version)>& starting)
{
    if (storedVersion(db).isEmpty())
        updateStpm(db, fromCodePage(firstVersion));

    const QString stored = storedVersion(db);
    const auto versions = everyVersion();
    auto current = std::ranges::find(versions, stored.toStdString());
    // The match is by text, so a stored "1.5" is not taken for "1.50". A version above the latest
    // is not in the list either and ends here.
    if (current == versions.end())
        throw Failure("Cannot Update - there is no update from Database Version " + stored);

    // `current` trails `next` by one and gives the version to start from. At the latest version
    // the loop has no turn.
    for (auto next = current + 1; next != versions.end(); current = next++) {
        if (starting)
            starting(fromCodePage(*next));
        run({db, *next, today}, *current);
        updateStpm(db, fromCodePage(*next));
    }
}

} // namespace borvantis::database
