/*
 * Binds the row structs of the companion products to their tables: column names to members, and
 * tags to the members that form their keys. Database::companion takes one of these definitions and
 * opens the folder where that table should lie. Tags stand above the table that lists them because
 * objects in one source file are initialised in the order written, and the table takes its tags
 * when it is built.
 */
#include "tables/companions.h"

namespace borvantis {

// Blank text and "F" give false; "T" gives true, and so does a date or other wording.
bool Job::isConfirmed() const
{
    // Where the companion keeps a logical here, its empty value reads as "F".
    return !confirmed.trimmed().isEmpty() && confirmed != "F";
}

// The row type is spelt out because code belongs to RegisterEntry: &Job::code has the type of a
// RegisterEntry member, from which Job could not be deduced. QRVENQ1 needs the same.
const TagOf<Job> tags::QRVJOBS1 = tag<Job>("QRVJOBS1", &Job::code);

// The name also leads to the file: within a step, Database::companion looks for QRVJOBS.DBF in the
// folder's listing, ignoring case. CONFIRMED is bound to text, so isConfirmed can judge a logical
// and a written value alike.
const TableOf<Job> QRVJOBS{
    "QRVJOBS",
    {
        column("CODE", &Job::code),
        column("CLIENT", &Job::client),
        column("DESCRIP", &Job::descrip),
        column("LOCATION", &Job::location),
        column("STARTDATE", &Job::startDate),
        column("CONSULT", &Job::consult),
        column("SECTOR", &Job::sector),
        column("DELADDR", &Job::delAddr),
        column("ENDDATE", &Job::endDate),
        column("CONFIRMED", &Job::confirmed),
        column("FINYEAR", &Job::finYear),
    },
    {
        tags::QRVJOBS1,
    },
};

const TagOf<JobEnquiry> tags::QRVENQ1 = tag<JobEnquiry>("QRVENQ1", &JobEnquiry::code);

// The first seven columns repeat those of QRVJOBS, since both rows inherit them from
// RegisterEntry. A member added there needs a column in both tables.
const TableOf<JobEnquiry> QRVENQ{
    "QRVENQ",
    {
        column("CODE", &JobEnquiry::code),
        column("CLIENT", &JobEnquiry::client),
        column("DESCRIP", &JobEnquiry::descrip),
        column("LOCATION", &JobEnquiry::location),
        column("STARTDATE", &JobEnquiry::startDate),
        column("CONSULT", &JobEnquiry::consult),
        column("SECTOR", &JobEnquiry::sector),
        column("ENTRYDATE", &JobEnquiry::entryDate),
    },
    {
        tags::QRVENQ1,
    },
};

const TagOf<Client> tags::QRVCLNT = tag("QRVCLNT", &Client::code);

const TableOf<Client> QRVCLNT{
    "QRVCLNT",
    {
        column("CODE", &Client::code),
        column("DESC", &Client::desc),
    },
    {
        tags::QRVCLNT,
    },
};

const TagOf<CompanionParameter> tags::QRVPM = tag("QRVPM", &CompanionParameter::designator, &CompanionParameter::code);

const TableOf<CompanionParameter> QRVPM{
    "QRVPM",
    {
        column("DESIGNATOR", &CompanionParameter::designator),
        column("CODE", &CompanionParameter::code),
        column("COMMENT", &CompanionParameter::comment),
        column("NOTES", &CompanionParameter::notes),
    },
    {
        tags::QRVPM,
    },
};

// Type and code lead, so the rows of one register lie together, ordered by originator and then
// number. The revision is not in the key, which therefore cannot tell two revisions of a drawing
// apart.
const TagOf<RegisteredDocument> tags::QRVDOCS1 = tag("QRVDOCS1", &RegisteredDocument::dType, &RegisteredDocument::code,
                                                     &RegisteredDocument::madeBy, &RegisteredDocument::clientDrg);

const TableOf<RegisteredDocument> QRVDOCS{
    "QRVDOCS",
    {
        column("DTYPE", &RegisteredDocument::dType),
        column("CODE", &RegisteredDocument::code),
        column("MADEBY", &RegisteredDocument::madeBy),
        column("CLIENTDRG", &RegisteredDocument::clientDrg),
        column("REVNO", &RegisteredDocument::revNo),
        column("DRGTITLE", &RegisteredDocument::drgTitle),
        column("DATERECD", &RegisteredDocument::dateRecd),
        column("WITHDRAWN", &RegisteredDocument::withdrawn),
        column("COMMENTS", &RegisteredDocument::comments),
    },
    {
        tags::QRVDOCS1,
    },
};

// The supplier code alone does not say whether a supplier or a vendor is meant; a look-up needs
// the type beside it.
const TagOf<PerformanceRecord> tags::QRVPERF2 =
    tag("QRVPERF2", &PerformanceRecord::supplier, &PerformanceRecord::pType, &PerformanceRecord::jobNo);

const TableOf<PerformanceRecord> QRVPERF{
    "QRVPERF",
    {
        column("SUPPLIER", &PerformanceRecord::supplier),
        column("PTYPE", &PerformanceRecord::pType),
        column("JOBNO", &PerformanceRecord::jobNo),
        column("DATE", &PerformanceRecord::date),
        column("RAISEDBY", &PerformanceRecord::raisedBy),
        column("RATING", &PerformanceRecord::rating),
        column("HSPERF", &PerformanceRecord::hsPerf),
        column("COMMENTS", &PerformanceRecord::comments),
    },
    {
        tags::QRVPERF2,
    },
};

const TagOf<CompanionUser> tags::QRVUSR = tag("QRVUSR", &CompanionUser::nameRef);

// Database::companion compares addresses with this very object to choose the Morrowdesk folder.
// Any other definition, even a copy of this one, is looked for in the Quennick folder.
const TableOf<CompanionUser> QRVUSR{
    "QRVUSR",
    {
        column("NAMEREF", &CompanionUser::nameRef),
        column("COMMENTS", &CompanionUser::comments),
        column("PASSWORD", &CompanionUser::password),
        column("TITLE", &CompanionUser::title),
        column("FORENAME", &CompanionUser::forename),
        column("SURNAME", &CompanionUser::surname),
        column("POSITION", &CompanionUser::position),
        column("TELNO", &CompanionUser::telNo),
        column("MOBILE", &CompanionUser::mobile),
        column("FAXNO", &CompanionUser::faxNo),
        column("EMAIL", &CompanionUser::email),
        column("WEB", &CompanionUser::web),
    },
    {
        tags::QRVUSR,
    },
};

} // namespace borvantis
