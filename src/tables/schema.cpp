/*
 * Lists the tables of a database with the structure version that brought each one. It joins the
 * definitions made in the other table sources, and the order of the entries is the order of
 * creation.
 */
#include "tables/schema.h"

#include "tables/contracts.h"
#include "tables/despatch.h"
#include "tables/dormant.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/project.h"
#include "tables/receipts.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/users.h"
#include "tables/variations.h"
#include "tables/vendors.h"

namespace borvantis {

std::span<const SchemaTable> schema()
{
    // Versions never decrease along the list, so the tables of any version form a leading run: at
    // 1.20 the first 29 entries, ending with BVTDDET. Add a new table at the end.
    static constexpr SchemaTable tables[] = {
        {&BVTPJ, "1.00"},   {&BVTPM, "1.00"},    {&BVTPROJ, "1.00"},  {&BVTCONT, "1.00"}, {&BVTVARI, "1.00"},
        {&BVTVTYP, "1.00"}, {&BVTPAYA, "1.00"},  {&BVTCAUS, "1.00"},  {&BVTITYP, "1.00"}, {&BVTINIT, "1.00"},
        {&BVTSTRA, "1.00"}, {&BVTSUPP, "1.00"},  {&BVTUSER, "1.00"},  {&BVTHOL, "1.00"},  {&BVTCTYP, "1.00"},
        {&BVTAPPX, "1.00"}, {&BVTATTS, "1.00"},  {&BVTCOND, "1.00"},  {&BVTORDR, "1.05"}, {&BVTODET, "1.05"},
        {&BVTRECP, "1.05"}, {&BVTRDET, "1.05"},  {&BVTCCOD, "1.05"},  {&BVTVEND, "1.05"}, {&BVTMATL, "1.05"},
        {&BVTVMAT, "1.05"}, {&BVTOTYP, "1.06"},  {&BVTDESP, "1.15"},  {&BVTDDET, "1.15"}, {&BVTTENQ, "1.22"},
        {&BVTTECO, "1.22"}, {&BVTTDETL, "1.22"}, {&BVTTAPPX, "1.22"}, {&BVTNARR, "1.30"}, {&BVTODEX, "1.35"},
        {&BVTOINV, "1.39"},
    };
    // The span stays valid after the return because the array is static.
    return tables;
}

} // namespace borvantis
