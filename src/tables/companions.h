#pragma once

// The tables of the two companion products: Quennick (jobs and enquiries) and Morrowdesk (users and contacts).
// Their layout is not ours to fix, so these rows hold only the columns that we use, and a text that is no key has no
// width. Reach them through Database::companion().

#include "platform/store/table_of.h"

namespace borvantis {

/// What jobs and enquiries of the job register have in common.
struct RegisterEntry {
    Text<10> code;  ///< right-justified, as in every PROJECTNO
    QString client; ///< the key of a QRVCLNT row
    QString descrip;
    QString location; ///< the site
    Date startDate;
    QString consult;
    QString sector;
};

struct Job : RegisterEntry {
    Memo delAddr; ///< orders and despatch notes fill it in, but only while it is empty
    Date endDate;
    QString confirmed; ///< empty until the letter of confirmation has been sent
    QString finYear;   ///< two digits

    /// No money may be committed on a job before this.
    bool isConfirmed() const;
};
extern const TableOf<Job> QRVJOBS;
namespace tags {
extern const TagOf<Job> QRVJOBS1; ///< code
} // namespace tags

/// Work that the firm is bidding for.
struct JobEnquiry : RegisterEntry {
    Date entryDate;
};
extern const TableOf<JobEnquiry> QRVENQ;
namespace tags {
extern const TagOf<JobEnquiry> QRVENQ1; ///< code
} // namespace tags

/// Seek it by the tag's name, "QRVCLNT": what the key column is called is the companion's affair.
struct Client {
    Text<10> code;
    QString desc; ///< the client's name
};
extern const TableOf<Client> QRVCLNT;
namespace tags {
extern const TagOf<Client> QRVCLNT; ///< code
} // namespace tags

/// A setting of the job register. Row "0-2" holds the root of the job folders (notes) and of the enquiry folders
/// (comment).
struct CompanionParameter {
    Text<1> designator;
    Text<2> code;
    Memo comment;
    Memo notes;
};
extern const TableOf<CompanionParameter> QRVPM;
namespace tags {
extern const TagOf<CompanionParameter> QRVPM; ///< designator + code
} // namespace tags

/// A drawing or document received. The rows with one type and code make one register.
struct RegisteredDocument {
    Text<3> dType;      ///< "JOB", "ENQ", "TJB", "TEN" or a contract type
    Text<10> code;      ///< the job, enquiry or contract
    Text<8> madeBy;     ///< the originator
    Text<30> clientDrg; ///< the document's number
    Text<3> revNo;
    Text<100> drgTitle;
    Date dateRecd;
    bool withdrawn = false;
    Memo comments;
};
extern const TableOf<RegisteredDocument> QRVDOCS;
namespace tags {
extern const TagOf<RegisteredDocument> QRVDOCS1; ///< dType + code + madeBy + clientDrg
} // namespace tags

/// How a supplier or a vendor did on a job.
struct PerformanceRecord {
    Text<10> supplier; ///< a BVTSUPP or a BVTVEND code
    Text<1> pType;     ///< "S" for a supplier, "V" for a vendor
    Text<10> jobNo;
    Date date;
    QString raisedBy;
    Text<1> rating; ///< "0" (do not use) to "4" (excellent)
    Decimal hsPerf; ///< health and safety, per cent
    Memo comments;
};
extern const TableOf<PerformanceRecord> QRVPERF;
namespace tags {
extern const TagOf<PerformanceRecord> QRVPERF2; ///< supplier + pType + jobNo
} // namespace tags

/// A user of the user register, whose leading columns are those of BVTUSER.
struct CompanionUser {
    Text<8> nameRef;
    Memo comments;
    Text<10> password; ///< the password itself: the companion knows no other form
    Text<6> title;
    Text<20> forename;
    Text<20> surname;
    Text<40> position;
    Text<20> telNo;
    Text<20> mobile;
    Text<20> faxNo;
    Text<50> email;
    Text<50> web;
};
extern const TableOf<CompanionUser> QRVUSR;
namespace tags {
extern const TagOf<CompanionUser> QRVUSR; ///< nameRef
} // namespace tags

} // namespace borvantis
