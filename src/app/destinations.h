#pragma once

// Where each button of the menus leads.

namespace borvantis {

struct Context;
struct Entrance;

using Destination = void (*)(Context&);

namespace to {

Entrance database();

extern const Destination contracts, orders, receipts, despatchNotes, suppliers, vendors, tenderEnquiries, reports;

extern const Destination setPrinter, setAcrobatPrinter, password, packAndReindex, costCodes, materials,
    acrobatFileScanner, mailLoc;
extern const Destination editProj, users, contractTypes, variationTypes, initiatorTypes, variationCauses,
    tenderEnqTemplates, orderTypes, archive, chanProj;
extern const Destination backup, restore, zipLoc;
extern const Destination checkUpdateLocation, onlineUpdate;

} // namespace to

} // namespace borvantis
