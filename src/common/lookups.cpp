/*
 * Looks up single fields by key: nearly every function finds its row through an index tag with
 * rowOrBlank and returns one field of it. A key without a row is answered from a blank row, so
 * callers need no error handling but cannot tell a missing row from one whose field is blank.
 */
#include "common/lookups.h"

#include "common/row_or_blank.h"
#include "common/text_functions.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/users.h"
#include "tables/variations.h"
#include "tables/vendors.h"

#include <set>

namespace borvantis {

Text<50> getCostCodeDesc(const TableFolder& db, const Text<3>& code)
{
    return rowOrBlank(db[BVTCCOD].by(tags::BVTCCOD1), code).descrip;
}

// Fetches many descriptions with one cursor instead of a look-up for each. A code without a row is
// absent from the map, where getCostCodeDesc would give the blank row's description.
std::map<Text<3>, Text<50>> getCostCodeDescs(const TableFolder& db, const std::vector<Text<3>>& codes)
{
    // The set drops repeated codes and sorts the rest. The cursor may come back empty, which the
    // loop tests before its first move.
    auto cursor = rowsBeginningWith(db[BVTCCOD].by(tags::BVTCCOD1), std::set(codes.begin(), codes.end()), 1);
    std::map<Text<3>, Text<50>> found;
    // Of two rows with one code, the first in the tag's order, as a look-up of the code finds it.
    for (bool more = cursor && cursor->first(); more; more = cursor->next()) {
        const auto row = cursor->row();
        // try_emplace leaves an entry that is already there untouched, which is what keeps the
        // first row.
        found.try_emplace(row.code, row.descrip);
    }
    return found;
}

QString getMatlDesc(const TableFolder& db, const Text<3>& code)
{
    return rowOrBlank(db[BVTMATL].by(tags::BVTMATL1), code).descrip.str();
}

QString getSupplierDesc(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).desc.str();
}

QString getSupplierInvAddress(const TableFolder& db, const Text<10>& code)
{
    // The only supplier look-up here that cuts trailing blanks from its text.
    return withoutTrailingBlanks(rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).invAddress.str());
}

QString getSupplierTelNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).tfNo.str();
}

QString getSupplierContact(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).contact.str();
}

QString getSupplierEmail(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).email.str();
}

QString getSupplierFaxNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), code).faxNo.str();
}

QString getVendorDesc(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTVEND].by(tags::BVTVEND1), code).desc.str();
}

QString getVendorTelNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTVEND].by(tags::BVTVEND1), code).tfNo.str();
}

QString getVendorFaxNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTVEND].by(tags::BVTVEND1), code).faxNo.str();
}

QString getVendorContact(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTVEND].by(tags::BVTVEND1), code).contact.str();
}

Text<25> getTenderNoByTenqNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTTENQ].by(tags::BVTTENQ1), code).tenderNo;
}

Text<1> getStatusByTenqNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTTENQ].by(tags::BVTTENQ1), code).status;
}

Text<8> getRaisedByByTenqNo(const TableFolder& db, const Text<10>& code)
{
    return rowOrBlank(db[BVTTENQ].by(tags::BVTTENQ1), code).raisedBy;
}

Text<30> getDescByOType(const TableFolder& db, const Text<3>& oType)
{
    return rowOrBlank(db[BVTOTYP].by(tags::BVTOTYP1), oType).descrip;
}

bool isRental(const TableFolder& db, const Text<3>& oType)
{
    // An unknown order type is answered with the blank row's flag, not with an error.
    return rowOrBlank(db[BVTOTYP].by(tags::BVTOTYP1), oType).rental;
}

bool isAgreed(const TableFolder& db, const Text<3>& vType)
{
    return rowOrBlank(db[BVTVTYP].by(tags::BVTVTYP1), vType).agreed;
}

bool vTypeFinal(const TableFolder& db, const Text<3>& vType)
{
    // Reads the same row as isAgreed but another field, so the two answers are independent.
    return rowOrBlank(db[BVTVTYP].by(tags::BVTVTYP1), vType).flag;
}

Text<24> getOrderNoByType(const TableFolder& db, const Text<3>& oType, const Text<10>& code)
{
    // The key has two parts, the order type and then the code.
    return rowOrBlank(db[BVTORDR].by(tags::BVTORDR4), oType, code).orderNo;
}

QString getOItemDesc(const TableFolder& db, const Text<3>& oType, const Text<10>& code, const Text<3>& itemNo)
{
    // Type, code and item number together find the line. getOItemQty uses the same tag and key, so
    // both read the same row.
    return rowOrBlank(db[BVTODET].by(tags::BVTODET1), oType, code, itemNo).descrip.str();
}

Decimal getOItemQty(const TableFolder& db, const Text<3>& oType, const Text<10>& code, const Text<3>& itemNo)
{
    return rowOrBlank(db[BVTODET].by(tags::BVTODET1), oType, code, itemNo).qty;
}

QString getFullUserNameByNameRef(const TableFolder& db, const Text<8>& nameRef, bool withPosition)
{
    // The row is kept in a local because four of its fields are needed, which saves repeating the
    // look-up.
    const UserRecord user = rowOrBlank(db[BVTUSER].by(tags::BVTUSER1), nameRef);
    const QString name = fullNameSansTitle(user.title.str(), user.forename.str(), user.surname.str());
    // For the name "A Jones" and the position "Buyer" this gives "A Jones (Buyer)". A blank
    // position adds no empty brackets.
    return withPosition && !user.position.isBlank() ? name + " (" + user.position.str() + ')' : name;
}

} // namespace borvantis
