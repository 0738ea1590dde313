#pragma once

#include "platform/values/date.h"
#include "platform/values/text.h"

namespace borvantis {

/// The weekdays that are off where neither the database nor the command line names any.
inline const QString usualDaysOff = QStringLiteral("SAT,SUN,");

/// What is loaded from the open database's project record and parameters. Other workstations' changes show at the
/// next load.
struct Project {
    Text<10> number; ///< the database number, not a job number; blank until the record is loaded
    Text<80> title;
    QString inhibitDays = usualDaysOff; ///< three-letter names, each followed by a comma
    DateOrder dateOrder = DateOrder::dayFirst;
    bool backupWarning = true;
    int copiesNonSimpleLayout = 3;
    int copiesSimpleLayout = 3;
    int paymentCopies = 3;
    int variationCopies = 2;
};

} // namespace borvantis
