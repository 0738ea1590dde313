/*
 * Lays out three landscape lists of vendors as tables, one row to a vendor. The caller picks,
 * sorts and titles the rows; nothing is filtered or sorted here. The small functions at the top
 * turn a record's fields into cell text, and landscape() gives the three reports the same page
 * setup. Only vendorDetails needs the tables, to look up each vendor's materials.
 */
#include "vendors/layouts/vendor_lists.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "vendors/rules/vendor_record.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::vendors {
namespace {

// Name above code in a single cell, which is why none of the lists has a column for the code.
QString nameAndCode(const Vendor& vendor)
{
    return vendor.desc.trimmed() + "\n" + vendor.code.trimmed();
}

// The bar on orders is tested first, so a vendor that is both barred and preferred prints as "Do
// Not Use".
QString standingOf(const Vendor& vendor)
{
    return vendor.nrb ? "Do Not Use" : vendor.preferred ? "Preferred" : "";
}

QString yesOrNo(bool value)
{
    return value ? "Yes" : "No";
}

// A code that is not in the list offered for vendors prints as it is stored. "AP", for one, is
// left out of that list, so a record holding it shows "AP" and not a description. The code is
// trimmed before comparing, so padding does not spoil a match.
QString qaStatusText(const Text<3>& code)
{
    for (const auto& status : vendorQaStatuses()) {
        if (code.trimmed() == status.code)
            return status.text;
    }
    return code.trimmed();
}

// One line for each link, with code and description. A vendor without links gives an empty cell.
QString materialsOf(const TableFolder& db, const Text<10>& vendor)
{
    QStringList lines;
    for (const auto& link : materialLinks.of(db, vendor))
        lines << link.material.trimmed() + " " + getMatlDesc(db, link.material).trimmed();
    return lines.join("\n");
}

print::Document landscape(const print::Letterhead& from, const QString& title, print::Blocks body)
{
    return print::report({.from = from, .title = title, .orientation = print::Orientation::landscape}, std::move(body));
}

} // namespace

// Contact with position, and telephone with mobile, share a cell on two lines. The line break
// stays when the second value is blank, so the first value keeps its place.
print::Document vendorDetails(const print::Letterhead& from, const TableFolder& db, const QString& title,
                              const std::vector<Stored<Vendor>>& rows)
{
    print::Table list({{"Vendor"},
                       {"Accounts / H.O. Address", 37},
                       {"Contact", 28},
                       {"Telephone", 25},
                       {"E-Mail", 42},
                       {"Main Materials / Plant", 40},
                       {"Standing", 19}});
    // The materials are looked up afresh for each vendor, so the work grows with the number of
    // rows passed in.
    for (const Vendor& vendor : rows)
        list.row({nameAndCode(vendor), memoTrim(vendor.invAddress.str()),
                  vendor.contact.trimmed() + "\n" + vendor.contPos.trimmed(),
                  vendor.tfNo.trimmed() + "\n" + vendor.mobNo.trimmed(), vendor.email.trimmed(),
                  materialsOf(db, vendor.code), standingOf(vendor)});
    return landscape(from, title, {list});
}

print::Document vendorRegister(const print::Letterhead& from, const QString& title,
                               const std::vector<Stored<Vendor>>& rows)
{
    print::Table list({{"Vendor"},
                       {"QA Status", 34},
                       {"Reviewed By", 24},
                       {"Date Reviewed", 24},
                       {"H&S Assessed", 22},
                       {"Discount Terms", 24},
                       {"VAT Reg No.", 28},
                       {"Standing", 22}});
    // The review date is written in the letterhead's date order, so that it agrees with the rest
    // of the stationery.
    for (const Vendor& vendor : rows)
        list.row({nameAndCode(vendor), qaStatusText(vendor.qaStatus), vendor.qaBy.trimmed(),
                  vendor.qaRevw.toText(from.dateOrder), yesOrNo(vendor.hsAssess), yesOrNo(vendor.discount),
                  vendor.vatNo.trimmed(), standingOf(vendor)});
    return landscape(from, title, {list});
}

// The category itself appears in no column, so the title has to name it. The post town has no
// field of its own either: lastLineBarOne takes it from the invoice address, so it depends on how
// that address is set out in lines.
print::Document vendorsByMaterial(const print::Letterhead& from, const QString& title,
                                  const std::vector<Stored<Vendor>>& rows)
{
    print::Table list(
        {{"Vendor"}, {"Contact", 40}, {"Telephone", 30}, {"Mobile", 30}, {"Fax No.", 30}, {"Post Town", 34}});
    for (const Vendor& vendor : rows)
        list.row({nameAndCode(vendor), vendor.contact.trimmed() + "\n" + vendor.contPos.trimmed(),
                  vendor.tfNo.trimmed(), vendor.mobNo.trimmed(), vendor.faxNo.trimmed(),
                  lastLineBarOne(vendor.invAddress.str())});
    return landscape(from, title, {list});
}

} // namespace borvantis::vendors
