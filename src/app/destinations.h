#pragma once

// Where each button of the menus leads, and where the forms' buttons lead in the folders after their own.

namespace borvantis {

struct Context;
struct Entrance;
class Destinations;

/// Fills the table that the forms ask (see common/destinations.h) with what this program has built. The program
/// does it once at start-up.
void fillDestinations(Destinations& table);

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
