/*
 * Reads, creates and renumbers the record that identifies a database, and gathers the settings
 * loaded with it. loadProject starts from the defaults of Project and lets stored parameters
 * replace them; isBackUpDue then relies on the date order found there. Both writers clean the
 * typed number and refuse an empty result before they open a transaction, and their later refusals
 * come before the first change.
 */
#include "database/rules/project_record.h"

#include "common/working_days.h"
#include "database/rules/defaults.h"
#include "platform/values/checks.h"
#include "tables/parameters.h"

namespace borvantis::database {

namespace {

constexpr int daysBetweenBackUps = 7;

// A count below 1 leaves `copies` as the caller had it, and a large one is capped: "0" changes
// nothing, "4" gives 4 and "150" gives 99.
void loadCopies(const TableFolder& db, const ParameterKey& key, int& copies)
{
    const Decimal stored = Decimal::leading(getDescByRef(db, key).bytes());
    if (stored >= 1)
        copies = static_cast<int>(std::min(stored, Decimal(99)).toInt());
}

void requireNumber(const Text<10>& number)
{
    if (number.isBlank())
        throw Refusal("Database Must Be Entered", "Error");
}

// The last row of the saved defaults serves as the pattern, or a blank record if there is none.
ProjectRecord defaultRecord(const Database& db, const QString& defaultsFolder)
{
    const auto defaults = defaultsHolding(*db.options().files, defaultsFolder, BVTPJ);
    const auto saved = defaults ? (*defaults)[BVTPJ].last() : std::nullopt;
    return saved ? saved->row() : ProjectRecord();
}

} // namespace

std::optional<Stored<ProjectRecord>> projectRecord(const TableFolder& db)
{
    return db[BVTPJ].by(tags::BVTPJ).first();
}

Project loadProject(const TableFolder& db, const QString& fixDays)
{
    Project project;
    if (const auto record = projectRecord(db)) {
        project.number = record->projectNo;
        project.title = record->projTitle;
    }
    project.inhibitDays = inhibitDaysOf(db, fixDays);
    project.backupWarning = getFlagByRef(db, parameter::backup);
    if (getDescByRef(db, parameter::dateFormat).startsWith("US"))
        project.dateOrder = DateOrder::monthFirst;
    loadCopies(db, parameter::copiesNonSimpleLayout, project.copiesNonSimpleLayout);
    loadCopies(db, parameter::copiesSimpleLayout, project.copiesSimpleLayout);
    loadCopies(db, parameter::paymentCopies, project.paymentCopies);
    loadCopies(db, parameter::variationCopies, project.variationCopies);
    return project;
}

bool isBackUpDue(const TableFolder& db, const Project& project, Date today)
{
    const Date last = Date::parse(getDescByRef(db, parameter::backup).trimmed(), project.dateOrder).value_or(Date());
    // The comparison is strict: with today the 20th, a back-up on the 13th is not yet due, but one
    // on the 12th is.
    return project.backupWarning && last < today.plusDays(-daysBetweenBackUps);
}

Text<10> cleanedNumber(const QString& typed)
{
    // Trailing blanks go before the replacement, or they would turn into underscores too. A
    // leading one does: " a/b " becomes "_A_B".
    QString number = upperCased(withoutTrailingBlanks(typed));
    for (const QChar unsafe : QStringLiteral(" &/\\+."))
        number.replace(unsafe, '_');
    return number;
}

void createProjectRecord(Database& db, const QString& defaultsFolder, const Text<10>& number, const Text<80>& title,
                         bool backupWarning)
{
    ProjectRecord record = defaultRecord(db, defaultsFolder);
    record.projectNo = cleanedNumber(number.str());
    record.projTitle = title;
    requireNumber(record.projectNo);

    Transaction transaction(db, BVTPJ, BVTPM);
    if (db[BVTPJ].by(tags::BVTPJ).contains(record.projectNo))
        throw Refusal("Database Already Exists", "Error");
    transaction.append(BVTPJ, record);
    // A parameter already there is kept, so `backupWarning` counts just for a database without
    // one.
    if (!hasParameter(db, parameter::backup))
        setFlagByRef(db, parameter::backup, backupWarning);
    if (!hasParameter(db, parameter::dateFormat))
        setDescByRef(db, parameter::dateFormat, "UK");
    transaction.commit();
}

void changeProjectNumber(Database& db, const Text<10>& number)
{
    const Text<10> cleaned = cleanedNumber(number.str());
    requireNumber(cleaned);

    Transaction transaction(db, BVTPJ);
    const auto present = projectRecord(db);
    if (!present)
        throw Refusal("Database Has Vanished", "Error");
    // Compared after cleaning, so "a.1" is refused as the same number where "A_1" is stored.
    if (present->projectNo == cleaned)
        throw Refusal("Current and New Project Numbers are the same!", "Error");
    for (auto& record : db[BVTPJ]) {
        record.projectNo = cleaned;
        transaction.update(record);
    }
    transaction.commit();
}

} // namespace borvantis::database
