#pragma once

#include "tables/database.h"

#include <array>

namespace borvantis::database {

/// Everything that the database details form edits, but the logo.
struct Details {
    Text<10> number; ///< says which project record; it is not changed here
    Text<80> title;
    Memo address;
    std::array<bool, 7> workingDays{}; ///< Sunday first
    bool backupWarning = false;
    DateOrder dateOrder = DateOrder::dayFirst;
    int copiesNonSimpleLayout = 0;
    int copiesSimpleLayout = 0;
    int paymentCopies = 0;
    int variationCopies = 0;
    Text<3> plantHireCostCode;

    Memo certificatesNotSeenLabel;
    Memo taxExpiresLabel;
    Memo insuranceExpiresLabel;
    Memo supervisionLabel;
    Memo quennickFolder;
    Memo morrowdeskFolder;
    Memo outstandingHireMail;
    Memo expiredInsuranceMail;
    Memo jobValueMail;
    Memo narrativeMail;
    Memo portalAddress;
    Memo portalAdministrator;
};

/// Weekdays off from the command line show in place of the database's own.
Details loadDetails(const TableFolder& db, const QString& fixDays);

/// Writes every key, all together. Throws Refusal if no day is a working day or the project record has gone.
void saveDetails(Database& db, const Details& details);

/// Stores the bytes of a picture file at once; none clears the logo.
void setLogo(Database& db, const Text<10>& number, const QByteArray& picture);

} // namespace borvantis::database
