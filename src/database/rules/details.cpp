#include "database/rules/details.h"

#include "database/rules/project_record.h"
#include "platform/values/checks.h"
#include "tables/parameters.h"

namespace borvantis::database {

namespace {

constexpr std::array dayNames = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

struct LongValue {
    const char* key;
    Memo Details::*member;
};

constexpr LongValue inNotes[] = {
    {parameter::version, &Details::certificatesNotSeenLabel},
    {parameter::daysAndFolders, &Details::quennickFolder},
    {parameter::hireAndInsuranceMail, &Details::expiredInsuranceMail},
    {parameter::valueAndNarrativeMail, &Details::narrativeMail},
    {parameter::portal, &Details::portalAddress},
};

constexpr LongValue inComment[] = {
    {parameter::version, &Details::taxExpiresLabel},
    {parameter::daysAndFolders, &Details::morrowdeskFolder},
    {parameter::insuranceLabel, &Details::insuranceExpiresLabel},
    {parameter::supervisionLabel, &Details::supervisionLabel},
    {parameter::hireAndInsuranceMail, &Details::outstandingHireMail},
    {parameter::valueAndNarrativeMail, &Details::jobValueMail},
    {parameter::portal, &Details::portalAdministrator},
};

/// "NONE" rather than nothing, which would be read as the usual weekend.
QString daysOff(const Details& details)
{
    QString days;
    for (std::size_t day = 0; day < dayNames.size(); ++day) {
        if (!details.workingDays[day])
            days += QString(dayNames[day]) + ',';
    }
    return days.isEmpty() ? "NONE" : days;
}

void setCopies(Database& db, const ParameterKey& key, int copies)
{
    setDescByRef(db, key, QString::number(copies).rightJustified(2));
}

Stored<ProjectRecord> recordOf(const Database& db, const Text<10>& number)
{
    const auto record = db[BVTPJ].by(tags::BVTPJ).find(number);
    if (!record)
        throw Refusal("Database Has Vanished", "Error");
    return *record;
}

} // namespace

Details loadDetails(const TableFolder& db, const QString& fixDays)
{
    const Project project = loadProject(db, fixDays);
    Details details;
    details.number = project.number;
    details.title = project.title;
    if (const auto record = projectRecord(db))
        details.address = record->address.str();
    for (std::size_t day = 0; day < dayNames.size(); ++day)
        details.workingDays[day] = !project.inhibitDays.contains(dayNames[day]);
    details.backupWarning = project.backupWarning;
    details.dateOrder = project.dateOrder;
    details.copiesNonSimpleLayout = project.copiesNonSimpleLayout;
    details.copiesSimpleLayout = project.copiesSimpleLayout;
    details.paymentCopies = project.paymentCopies;
    details.variationCopies = project.variationCopies;
    details.plantHireCostCode = Text<3>(getDescByRef(db, parameter::plantHireCostCode));
    for (const auto& [key, member] : inNotes)
        details.*member = getNotesByRef(db, key);
    for (const auto& [key, member] : inComment)
        details.*member = getCommentByRef(db, key);
    return details;
}

void saveDetails(Database& db, const Details& details)
{
    if (std::ranges::count(details.workingDays, true) == 0)
        throw Refusal("You will need to set some days of the week as being 'Working Days'.", "Error");

    Transaction transaction(db, BVTPJ, BVTPM);
    auto record = recordOf(db, details.number);
    record.projTitle = details.title;
    record.address = details.address;
    transaction.update(record);

    setDescByRef(db, parameter::daysAndFolders, daysOff(details));
    setFlagByRef(db, parameter::backup, details.backupWarning);
    setDescByRef(db, parameter::dateFormat, details.dateOrder == DateOrder::monthFirst ? "US" : "UK");
    setCopies(db, parameter::copiesNonSimpleLayout, details.copiesNonSimpleLayout);
    setCopies(db, parameter::copiesSimpleLayout, details.copiesSimpleLayout);
    setCopies(db, parameter::paymentCopies, details.paymentCopies);
    setCopies(db, parameter::variationCopies, details.variationCopies);
    setDescByRef(db, parameter::plantHireCostCode, details.plantHireCostCode);
    for (const auto& [key, member] : inNotes)
        setNotesByRef(db, key, (details.*member).str());
    for (const auto& [key, member] : inComment)
        setCommentByRef(db, key, (details.*member).str());
    transaction.commit();
}

void setLogo(Database& db, const Text<10>& number, const QByteArray& picture)
{
    Transaction transaction(db, BVTPJ);
    auto record = recordOf(db, number);
    record.logo = picture;
    transaction.update(record);
    transaction.commit();
}

} // namespace borvantis::database
