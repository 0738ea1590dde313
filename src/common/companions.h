#pragma once

// The one way to the companion job register: its jobs, enquiries and clients (JobRegister) and its document
// register (DocumentRegister). It is optional: each table's file is looked for before it is opened, and a missing
// folder, table or row gives nothing or the empty text, and no message. Widths and tags are the companion's own and
// are read from its files. Each call opens the register and closes it again; for many rows, keep a JobRegister.

#include "tables/companions.h"
#include "tables/database.h"

namespace borvantis {

struct TenderEnquiry;

/// The job register, open for as long as this lives.
class JobRegister {
public:
    explicit JobRegister(const Database& db) : db_(db), folder_(db.companion(QRVJOBS)) {}

    /// Whether there is a table of jobs. Without one, job numbers are taken on trust.
    bool isPresent() const { return folder_.has_value(); }
    /// In code order. Only when present.
    Rows<Job> jobs() const;

    /// Whether it keeps a table of enquiries too; without one, enquiry numbers are taken on trust.
    bool hasEnquiries() const;
    /// In code order. Only when hasEnquiries().
    Rows<JobEnquiry> enquiries() const;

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
    /// The register's folder, if it holds this table now.
    std::optional<TableFolder> holding(const TableDefinition& table) const;

    const Database& db_;
    std::optional<TableFolder> folder_;
};

/// One register of the document register: a job's ("JOB" and its number), an enquiry's ("ENQ"), a contract's (its
/// type and number) or a tender enquiry's ("TJB" or "TEN" and its number).
struct DocumentKey {
    Text<3> dType;
    Text<10> code;

    bool operator==(const DocumentKey&) const = default;
};

/// The companion's register of drawings and documents received, shared with it: the rows of one type and code make
/// one register. Open for as long as this lives. Every write goes to the companion's table at once, one row at a
/// time, and keeps the columns that only the companion knows.
class DocumentRegister {
public:
    explicit DocumentRegister(const Database& db) : folder_(db.companion(QRVDOCS)) {}

    /// Without one, no document register can be kept.
    bool isPresent() const { return folder_.has_value(); }
    /// The documents of one register in the order of its tag. Only when present.
    Rows<RegisteredDocument> of(const Text<3>& dType, const Text<10>& code) const;
    Rows<RegisteredDocument> of(const DocumentKey& key) const { return of(key.dType, key.code); }
    /// Whether the register holds any document under this key; false when it is not there.
    bool holdsAny(const Text<3>& dType, const Text<10>& code) const;

    /// The register's documents in the order of its tag, first seeding an empty one from its parent: each of the
    /// parent's documents is copied under this key with every column the companion keeps. The test and the copy
    /// are one step, so two workstations opening it at once seed it once. A parent with no documents leaves it
    /// empty, to be seeded at a later opening; afterwards neither reaches the other. Nothing under a blank number.
    /// Only when present.
    std::vector<Stored<RegisteredDocument>> open(const DocumentKey& key, const std::optional<DocumentKey>& parent);
    /// Appends a document to its register, with the comments trimmed and not withdrawn. Refusal "Document Has
    /// Already Been Entered" if the register holds one of the same originator and number, withdrawn or not.
    Stored<RegisteredDocument> add(const RegisteredDocument& document);
    /// Writes only the revision, the date, the title and the comments, and only those changed, over the document
    /// as it is now, so what another user or the companion wrote in the rest stands. Nothing, with nothing
    /// written, if it has gone from its register meanwhile: it is never made again.
    std::optional<Stored<RegisteredDocument>> change(const Edit<RegisteredDocument>& edit);
    /// Withdraws or reinstates a document. Likewise nothing if it has gone.
    std::optional<Stored<RegisteredDocument>> withdraw(const RegisteredDocument& document, bool withdrawn);
    /// How many characters the companion's table holds in a text column, which may be fewer than we offer; 0 if
    /// it has no such column. Only when present.
    int widthOf(std::string_view column) const;
    /// For a Transaction on QRVDOCS. Only when present.
    TableFolder& folder() { return folder_.value(); }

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
