#pragma once

// Lookups in the companion job register. It is optional: a missing folder, table or row gives nothing or the empty
// text, and no message. Each call opens the register and closes it again; for many rows, keep a JobRegister.

#include "tables/companions.h"
#include "tables/database.h"

namespace borvantis {

struct TenderEnquiry;

/// The job register, open for as long as this lives.
class JobRegister {
public:
    explicit JobRegister(const Database& db) : folder_(db.companion(QRVJOBS)) {}

    /// Whether there is a table of jobs. Without one, job numbers are taken on trust.
    bool isPresent() const { return folder_.has_value(); }
    /// In code order. Only when present.
    Rows<Job> jobs() const;

    std::optional<Stored<Job>> job(const Text<10>& code) const;
    std::optional<Stored<JobEnquiry>> enquiry(const Text<10>& code) const;
    /// The enquiry when the type begins with "E", else the job.
    std::optional<RegisterEntry> entry(const Text<3>& enqType, const Text<10>& code) const;

    /// The name of the client with this code.
    QString getEnqClientNameByRef(const QString& client) const;
    /// The job's financial year.
    QString prnEnqFinYear(const Text<10>& code) const;
    /// The job's description and site, joined by a blank.
    QString prnJobFullDesc(const Text<10>& code) const;
    QString prnEnqFullDesc(const Text<10>& code) const { return prnJobFullDesc(code); }

private:
    std::optional<TableFolder> folder_;
};

std::optional<Stored<Job>> findJob(const Database& db, const Text<10>& code);

/// `enqType` is a tender enquiry's type: "ENQ" or "JOB".
QString getClientNameByRefNo(const Database& db, const Text<3>& enqType, const Text<10>& code);
QString getJobDescripByRefNo(const Database& db, const Text<3>& enqType, const Text<10>& code);
/// The job's site.
QString getEnqAddress(const Database& db, const Text<10>& code);

/// Gives a job that has no delivery address this one. An address that is there is never replaced.
void offerDeliveryAddress(const Database& db, const Text<10>& code, const QString& address);

/// The folder of a job's or an enquiry's papers in the companion's tree, ending in "/", made if it is missing:
/// "<root>/2026 YEAR 1001 to PRESENT/1001 HARBOUR Warehouse Refit Quay Road/". Nothing if there is no such tree or
/// entry, if the folder cannot be made, or if the entry's texts would not make one folder name.
std::optional<QString> registerFolder(const Database& db, const Text<3>& enqType, const Text<10>& code, Date today);

/// Where a tender enquiry's letters are kept: below registerFolder() if there is one, else `ownFolder` unchanged.
QString getTenderEnquiryLocation(const Database& db, const TenderEnquiry& enquiry, const QString& ownFolder,
                                 Date today);

} // namespace borvantis
