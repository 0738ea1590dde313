#pragma once

// A believable firm to work on, the same every time: its business data come from a fixed seed and a fixed clock.
// Everything is written through the business rules where a rule exists for the write.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace borvantis::sample {

enum class Size {
    small, ///< a few of everything: for looking at forms and layouts
    large, ///< the firm after twenty years: for measuring
};

/// How many of each the firm is given.
struct Counts {
    int users;
    int jobs;
    int suppliers;
    int vendors;
    int contracts;
    int variations;
    int payments;
    int orders;
    int items;
    int despatchNotes;
    int despatchItems;
    int enquiries; ///< tender enquiries
    int tenderers;
    int documents;   ///< in the companion's document register
    int pdfRequests; ///< waiting for the PDF request service
};
Counts countsOf(Size size);

struct Login {
    QString id;
    QString password;
    QString rights;
};

/// Where the parts of a written firm lie, each ending in "/".
struct Firm {
    QString database;
    QString quennick;    ///< the job and enquiry register
    QString morrowdesk;  ///< the user register
    QString jobFolders;  ///< the tree of job folders
    QString workstation; ///< a workstation folder whose list of databases holds this one
    QString backups;     ///< where the database was backed up on the day it was written
    std::vector<Login> logins;
};

/// The date on which the firm is written; every rule is told a day up to this one.
struct FixedDay {
    int year = 2026, month = 6, day = 15;
};

/// Writes the firm into an empty or missing folder. `progress` is told what is being written. Throws Failure.
Firm writeFirm(const QString& folder, Size size, const std::function<void(const QString&)>& progress = {});

/// Makes a database that holds nothing but its first user, ADMIN, in an empty or missing folder: a back-up is always
/// restored into the place of a database, by one of its superusers.
void writeEmptyDatabase(const QString& folder);

/// Where a firm written before into this folder lies. Of its logins only the first user's is known.
Firm firmIn(const QString& folder);

} // namespace borvantis::sample
