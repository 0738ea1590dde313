/*
 * Offers two printed vendor lists and a spreadsheet of order values from one form. Each list
 * button hands its layout to show(), which reads the letterhead and the vendors at the click, so
 * the print reflects the table at that moment. The export asks for an approval signatory first,
 * then gives the shared exporter the vendors to choose from and the callbacks for the sums and the
 * sheet.
 */
#include "vendors/forms/prn_vend.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "common/layouts/letterhead.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/export_values.h"
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/rules/supplier_values.h"
#include "users/forms/approval_signatory.h"
#include "vendors/layouts/vendor_lists.h"
#include "vendors/rules/vendor_values.h"

namespace borvantis::vendors {
namespace {

/// Every vendor, in code order, as both lists take them.
std::vector<Stored<Vendor>> allVendors(const TableFolder& db)
{
    return db[BVTVEND].by(&Vendor::code).toVector();
}

class PrnVend : public Form {
public:
    explicit PrnVend(Context& context) : Form(context, "PrnVend", "Vendor Print Select"), context_(context)
    {
        // Users who may not export do not see the button, though it keeps its place in the layout.
        values_.setVisible(suppliers::mayExportValues(context.user));
        layOut(Column{detailed_, full_, values_, Buttons{Stretch{}, close_}});
    }

private:
    // A layout is called with the letterhead, the database and the rows. The document is built
    // once, before printing starts, and the callback returns that same document whatever number it
    // is given.
    template <class Layout>
    void show(Layout layout)
    {
        const Database& db = context_.db();
        const auto document = layout(letterheadOf(db, context_.today()), db, allVendors(db));
        printTo(context_, {}, [&](int) { return document; });
    }

    void exportValues()
    {
        // Without a signatory the export ends here, before any vendor is read.
        if (!users::approvalSignatory(context_))
            return;
        // Vendors marked "do not use" cannot be chosen, but their orders count when every vendor is asked for.
        std::vector<Choice> usable;
        for (const auto& vendor : context_.db()[BVTVEND].by(&Vendor::code)) {
            if (!vendor.nrb)
                usable.push_back({vendor.code.str(), vendor.desc.trimmed()});
        }
        suppliers::exportValues(context_, {.subject = "Vendor",
                                           .fileName = "VENDORValues.xls",
                                           .parties = std::move(usable),
                                           .wholeParty = true,
                                           .sums = vendorValues,
                                           .sheet = [](const auto& sums) {
                                               return suppliers::valuesSheet(sums, {"VENDOR", "PERIOD", "NET"});
                                           }});
    }

    Context& context_;
    Button detailed_{"Detailed Vendor Register", [this] {
                         show([](const auto& from, const auto& db, const auto& rows) {
                             return vendorDetails(from, db, "Vendors Report", rows);
                         });
                     }};
    // This layout has no use for the database, but must accept it because show() passes the same
    // three arguments to both.
    Button full_{"Full Vendor Register - QA Review", [this] {
                     show([](const auto& from, const auto&, const auto& rows) {
                         return vendorRegister(from, "Vendor Register", rows);
                     });
                 }};
    Button values_{"Export Vendor Order Values to Excel", [this] { exportValues(); }};
    QuitButton close_;
};

} // namespace

void prnVend(Context& context)
{
    PrnVend(context).run();
}

} // namespace borvantis::vendors
