#include "app/destinations.h"

#include "app/main_loop.h"
#include "common/forms/notices.h"
#include "database/forms/make_tabl.h"
#include "database/forms/pick_data.h"
#include "database/forms/structur.h"
#include "users/forms/security.h"
#include "users/forms/user_register.h"

namespace borvantis::to {

/// The list of databases offers the system updates, which are still to come.
void systemUpdates(Context& context, const QString&)
{
    notReadyYet(context);
}

Entrance database()
{
    const auto notReady = [](Context& context) {
        notReadyYet(context);
        return false;
    };
    return {
        .pickData = [](Context& context) { return database::pickData(context, systemUpdates); },
        .makeDatabase = database::makeDatabase,
        .openForLogin = database::openForLogin,
        .security = users::security,
        .updateStru = database::updateStru,
        .menuProj = notReady,
    };
}

const Destination contracts = notReadyYet;
const Destination orders = notReadyYet;
const Destination receipts = notReadyYet;
const Destination despatchNotes = notReadyYet;
const Destination suppliers = notReadyYet;
const Destination vendors = notReadyYet;
const Destination tenderEnquiries = notReadyYet;
const Destination reports = notReadyYet;

const Destination setPrinter = notReadyYet;
const Destination setAcrobatPrinter = notReadyYet;
const Destination password = borvantis::users::password;
const Destination packAndReindex = database::packAndReindex;
const Destination costCodes = notReadyYet;
const Destination materials = notReadyYet;
const Destination acrobatFileScanner = notReadyYet;
const Destination mailLoc = notReadyYet;

const Destination editProj = notReadyYet;
const Destination users = borvantis::users::userRegister;
const Destination contractTypes = notReadyYet;
const Destination variationTypes = notReadyYet;
const Destination initiatorTypes = notReadyYet;
const Destination variationCauses = notReadyYet;
const Destination tenderEnqTemplates = notReadyYet;
const Destination orderTypes = notReadyYet;
const Destination archive = notReadyYet;
const Destination chanProj = notReadyYet;

const Destination backup = notReadyYet;
const Destination restore = notReadyYet;
const Destination zipLoc = notReadyYet;

const Destination checkUpdateLocation = notReadyYet;
const Destination onlineUpdate = notReadyYet;

} // namespace borvantis::to
