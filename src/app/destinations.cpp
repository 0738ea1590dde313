#include "app/destinations.h"

#include "app/main_loop.h"
#include "common/forms/notices.h"
#include "contracts/forms/contract_register.h"

namespace borvantis::to {

Entrance database()
{
    const auto notReady = [](Context& context) {
        notReadyYet(context);
        return false;
    };
    return {
        .pickData = notReady,
        .makeDatabase = notReady,
        .openForLogin = notReady,
        .security = notReady,
        .updateStru = notReady,
        .menuProj = notReady,
    };
}

const Destination contracts = [](Context& context) { borvantis::contracts::runContracts(context); };
const Destination orders = notReadyYet;
const Destination receipts = notReadyYet;
const Destination despatchNotes = notReadyYet;
const Destination suppliers = notReadyYet;
const Destination vendors = notReadyYet;
const Destination tenderEnquiries = notReadyYet;
const Destination reports = notReadyYet;

const Destination setPrinter = notReadyYet;
const Destination setAcrobatPrinter = notReadyYet;
const Destination password = notReadyYet;
const Destination packAndReindex = notReadyYet;
const Destination costCodes = notReadyYet;
const Destination materials = notReadyYet;
const Destination acrobatFileScanner = notReadyYet;
const Destination mailLoc = notReadyYet;

const Destination editProj = notReadyYet;
const Destination users = notReadyYet;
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
