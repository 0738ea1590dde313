/*
 * Offers the supplier reports, labels and spreadsheets as buttons on one form. A report gathers
 * its suppliers from BVTSUPP when its button is pressed, is laid out as a document and goes
 * through preview(); most spreadsheets are written into the temporary folder and handed to
 * browser(). The contract values go their own way, through an approval and the exportValues() that
 * is shared outside this form. Labels is a second form, run for the supplier whose code prnComp()
 * was given.
 */
#include "common/colours.h"
#include "common/context.h"
#include "common/forms/documents.h"
#include "common/forms/print_output.h"
#include "common/layouts/letterhead.h"
#include "platform/forms/kit.h"
#include "platform/office/sheet.h"
#include "suppliers/forms/export_values.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/rules/supplier_values.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::suppliers {
namespace {

/// The lists and labels are looked at first, and printed from the preview to the current printer.
void preview(Context& context, const print::Document& document)
{
    printTo(context, {.output = PrintOutput::preview}, [&](int) { return document; });
}

std::vector<Stored<Supplier>> allSuppliers(const TableFolder& db)
{
    return db[BVTSUPP].by(&Supplier::code).toVector();
}

// Copies the suppliers that `keep` accepts, in code order, as plain records; the result is empty
// when none passes.
template <class Keep>
std::vector<Supplier> suppliersWhere(const TableFolder& db, Keep keep)
{
    std::vector<Supplier> kept;
    for (const auto& supplier : db[BVTSUPP].by(&Supplier::code)) {
        if (keep(supplier))
            kept.push_back(supplier);
    }
    return kept;
}

// Prints one supplier's name and address on chosen places of a sheet of 14 labels. ticked_ holds
// the choice and its index is the place, so label 10 is ticked_[9].
class Labels : public Form {
public:
    Labels(Context& context, Supplier supplier)
        : Form(context, "Labels", "Print Labels"), context_(context), supplier_(std::move(supplier))
    {
        std::vector<Item> rows;
        for (int row = 0; row < 7; ++row)
            rows.push_back(Row{ticks_[static_cast<std::size_t>(row)], ticks_[static_cast<std::size_t>(row + 7)]});
        sheet_.onChange([this] { chooseSheet(); });
        layOut(Column{
            Item("Print Label(s)", headingText),
            Item("Borvantis Uses Avery Laser L7163 Compatible Label Paper", boldText),
            "(A4 sheets, 14 labels per sheet, each 99mm x 38mm)",
            Row{Column{sheet_, address_, Stretch{}}, Group("Labels", Column(std::move(rows)))},
            Buttons{preview_, Stretch{}, close_},
        });
    }

private:
    void chooseSheet()
    {
        // Either choice starts the ticks afresh: a whole sheet ticks and locks all 14, and going
        // back to selected labels clears them, so earlier ticks are not restored.
        const bool whole = sheetChoice_ == 0;
        for (std::size_t place = 0; place < ticked_.size(); ++place) {
            ticked_[place] = whole;
            ticks_[place].setEnabled(!whole);
        }
    }

    void show()
    {
        const QString address = (addressChoice_ == 0 ? supplier_.invAddress : supplier_.delAddress).str();
        const QString text = supplier_.desc.trimmed() + "\r\n" + address;
        // An unticked place still adds an empty text, which keeps the later ones in position: with
        // only label 3 ticked the list is 14 long and its third entry alone is filled.
        QStringList texts;
        for (bool ticked : ticked_)
            texts << (ticked ? text : QString());
        preview(context_, addressLabels(texts));
    }

    Context& context_;
    Supplier supplier_;
    // Starts at "Selected Labels", which agrees with ticked_ starting all false; chooseSheet() is
    // not called as the form is built.
    int sheetChoice_ = 1;
    int addressChoice_ = 0;
    std::array<bool, 14> ticked_{};
    OptionGroup sheet_{"Labels to Print", sheetChoice_, {"Whole Sheet", "Selected Labels"}};
    OptionGroup address_{"Address", addressChoice_, {"Accounts / H.O. Address", "Site Address"}};
    std::array<TickField, 14> ticks_{
        // A label is ticked by its own figure, Label 10 by its 0; the rest take letters of their caption.
        TickField{"Label 1", ticked_[0], plainStyle, '1'},
        TickField{"Label 2", ticked_[1], plainStyle, '2'},
        TickField{"Label 3", ticked_[2], plainStyle, '3'},
        TickField{"Label 4", ticked_[3], plainStyle, '4'},
        TickField{"Label 5", ticked_[4], plainStyle, '5'},
        TickField{"Label 6", ticked_[5], plainStyle, '6'},
        TickField{"Label 7", ticked_[6], plainStyle, '7'},
        TickField{"Label 8", ticked_[7], plainStyle, '8'},
        TickField{"Label 9", ticked_[8], plainStyle, '9'},
        TickField{"Label 10", ticked_[9], plainStyle, '0'},
        TickField{"Label 11", ticked_[10]},
        TickField{"Label 12", ticked_[11]},
        TickField{"Label 13", ticked_[12]},
        TickField{"Label 14", ticked_[13]},
    };
    Button preview_{"Preview", [this] { show(); }, {.icon = "preview"}};
    QuitButton close_{{}, "Close"};
};

class PrnComp : public Form {
public:
    PrnComp(Context& context, const Text<10>& current)
        : Form(context, "PrnComp", "Supplier Print Select"), context_(context), db_(context.db()), current_(current)
    {
        // This hides the button only; exportValues() asks for an approval as well once it is
        // pressed.
        values_.setVisible(mayExportValues(context.user));
        layOut(Column{
            Row{Group("Reports", Column{list_, logs_, noInsurance_, notApproved_, checkList_, trades_, lastOrders_}),
                Group("Labels and Spreadsheets",
                      Column{labels_, notReviewed_, summary_, currentExport_, values_, Stretch{}})},
            Buttons{close_},
        });
    }

private:
    print::Letterhead from() const { return letterheadOf(db_, context_.today()); }

    // Serves the log reports, which differ in title, in whether trades are shown and in which
    // suppliers `keep` lets through.
    template <class Keep>
    void logs(const QString& title, bool showTrades, Keep keep)
    {
        preview(context_, supplierLogs(from(), db_, title, suppliersWhere(db_, keep), showTrades));
    }

    void showLastOrders()
    {
        const auto rows = lastOrdersOf(db_, allSuppliers(db_), context_.today());
        if (rows.empty()) {
            warn("No Suppliers with 'Last Orders' more than a year ago found", "Nothing to report");
            return;
        }
        preview(context_, lastOrders(from(), db_, rows));
    }

    void printLabels()
    {
        // Looked up at the press, so the labels carry the address as it then stands; with a code
        // that matches no supplier the button does nothing.
        const auto supplier = db_[BVTSUPP].by(&Supplier::code).find(current_);
        if (supplier)
            Labels(context_, *supplier).run();
    }

    void writeSheet(const QString& name, const office::Sheet& sheet)
    {
        // The two parts are joined as they are, so tempDir has to end in a separator and `name`
        // has to bring its extension.
        const QString path = context_.places.tempDir + name;
        office::writeExcel5(path, sheet);
        browser(context_, path);
    }

    void exportCurrent()
    {
        const QString path = context_.places.tempDir + "CurrentSuppliers.xlsx";
        // Passes all suppliers in code order; unlike the sheets of writeSheet(), this one is
        // written as .xlsx through writeWorkbook().
        office::writeWorkbook(path, currentSheet(db_, allSuppliers(db_), context_.project.dateOrder));
        browser(context_, path);
    }

    void exportValues()
    {
        if (!users::approvalSignatory(context_))
            return;
        std::vector<Choice> approved;
        for (const auto& supplier : db_[BVTSUPP].by(&Supplier::code)) {
            // Only suppliers with a taxSeenBy are offered. The "Not Approved" report goes by
            // taxSeenDt instead, so a change to what counts as approved touches both.
            if (!supplier.taxSeenBy.isBlank())
                approved.push_back({supplier.code.str(), supplier.desc.trimmed()});
        }
        // Qualified, since the member of the same name would otherwise hide the function.
        suppliers::exportValues(context_, {.subject = "Supplier",
                                           .fileName = "SupplierValues.xls",
                                           .parties = std::move(approved),
                                           .sums = supplierValues,
                                           .sheet = [](const auto& sums) { return valuesSheet(sums); }});
    }

    Context& context_;
    Database& db_;
    Text<10> current_;
    // Fixed as the form opens, for the check-list; letterheads and last orders ask context_ for
    // the date again.
    const Date today_ = context_.today();

    Button list_{"List Suppliers", [this] {
                     preview(context_,
                             supplierList(from(), "Suppliers Report", suppliersWhere(db_, [](auto&) { return true; })));
                 }};
    Button logs_{"Supplier Logs (All)", [this] { logs("Suppliers Logs", true, [](const Supplier&) { return true; }); }};
    Button noInsurance_{"Suppliers w/o Insurance details", [this] {
                            logs("Suppliers without Insurance details", false, [](const Supplier& supplier) {
                                // Either gap is enough: insurance without an expiry date is listed
                                // too.
                                return supplier.insurance.isBlank() || supplier.insurExp.isEmpty();
                            });
                        }};
    Button notApproved_{"Suppliers Not Approved", [this] {
                            logs("Unapproved Suppliers", false,
                                 [](const Supplier& supplier) { return supplier.taxSeenDt.isEmpty(); });
                        }};
    Button checkList_{"Supplier 'Check-List'", [this] {
                          logs("Supplier Check-List", false, [this](const Supplier& supplier) {
                              // Anything other than "GREEN" is listed, so a new colour would
                              // appear here by default.
                              return prnSupplierColor(supplier.insurExp, supplier.taxExp, today_) != "GREEN";
                          });
                      }};
    Button trades_{"Supplier - Trade Report", [this] {
                       preview(context_, supplierTrades(from(), db_, "Suppliers Trades/Skills Report",
                                                        suppliersWhere(db_, [](auto&) { return true; })));
                   }};
    Button lastOrders_{"Last Orders!", [this] { showLastOrders(); }};
    Button labels_{"Label", [this] { printLabels(); }};
    // Reads the table without going through the code, so code order is not asked for here, unlike
    // in the summary.
    Button notReviewed_{"Export 'Not Reviewed' Suppliers to Excel",
                        [this] { writeSheet("NotReviewedSuppliers.xls", notReviewedSheet(db_[BVTSUPP].toVector())); }};
    Button summary_{"Export Supplier Summary to Excel",
                    [this] { writeSheet("SupplierSummary.xls", summarySheet(allSuppliers(db_))); }};
    Button currentExport_{"Export 'Current' Suppliers to Excel", [this] { exportCurrent(); }};
    Button values_{"Export Supplier Contract Values to Excel", [this] { exportValues(); }};
    QuitButton close_{{}, "Close"};
};

} // namespace

void prnComp(Context& context, const Text<10>& current)
{
    PrnComp(context, current).run();
}

} // namespace borvantis::suppliers
