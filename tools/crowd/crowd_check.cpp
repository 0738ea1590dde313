/*
 * Replays what the workstations journalled against the database they left behind and writes each
 * disagreement as a line of text into a list of faults. The journals are first sorted into acts
 * tried and acts done. The tables are then checked on their own terms: structure, numbers, owners,
 * quantities and previous amounts. After that each acknowledged act is looked up in the rows, and
 * a missing or changed row is excused where some journal shows a try that explains it. The checks
 * go on after a fault, so one run can report many, and they presume that nobody is still writing.
 */
#include "crowd/crowd.h"

#include "goodsin/rules/invoices.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/receipts.h"
#include "tables/schema.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tables/variations.h"
#include "tables/vendors.h"
#include "tenders/rules/enquiries.h"
#include "variations/rules/ledger.h"
#include "variations/rules/valuation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace borvantis::crowd {

namespace {

/// What the journals say, act by act: the rows each act named, whether it was only tried or acknowledged.
struct Journals {
    // The act itself is the key, and the list holds the fields after it, the row first. A
    // signature tried on a payment is stored under "sign-payment" as invoice number, user and the
    // value he was shown.
    std::multimap<QString, QStringList> tried; ///< by act
    std::multimap<QString, QStringList> done;

    // True if any workstation tried the act on the row, acknowledged or not. The checks excuse a
    // missing row by a try rather than by a done, because a workstation killed after its save may
    // never have journalled the acknowledgement.
    bool wasTried(const QString& act, const QString& row) const
    {
        // value(0) gives an empty string when an entry has no fields, so a short journal line does
        // not match a named row and does not stop the check.
        const auto [from, to] = tried.equal_range(act);
        return std::any_of(from, to, [&](const auto& entry) { return entry.second.value(0) == row; });
    }
    /// The further fields of every try of the act on the row.
    std::vector<QStringList> triesOn(const QString& act, const QString& row) const
    {
        // The row is cut off each entry, so the fields count from 0 again: a try kept as invoice,
        // user, value comes back as user, value.
        std::vector<QStringList> found;
        const auto [from, to] = tried.equal_range(act);
        for (auto entry = from; entry != to; ++entry) {
            if (entry->second.value(0) == row)
                found.push_back(entry->second.mid(1));
        }
        return found;
    }
};

// Gathers the journals of the killed and of their successors alike, as each generation of a place
// has a file of its own. Files are read by name, so entries under one act are not in order of time
// across workstations. That is why the checks ask whether some try explains a row, and not whether
// the last one does.
Journals readJournals(const QString& folder, Outcome& outcome)
{
    Journals journals;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.log"}, QDir::Files, QDir::Name)) {
        QFile journal(file.filePath());
        // A journal that cannot be read ends the whole check, since acts missing from it would
        // make sound rows look like faults.
        if (!journal.open(QIODevice::ReadOnly))
            throw Failure("Cannot read " + file.filePath());
        for (const QByteArray& line : journal.readAll().split('\n')) {
            // A file that ends in a line break yields an empty last piece, which is no entry.
            if (line.isEmpty())
                continue;
            // A line is the kind, the act and then the act's own fields, parted by tabs. Taking
            // the first field is allowed only on a list that is not empty, so a try or a done must
            // name its act.
            QStringList fields = QString::fromUtf8(line).split('\t');
            const QString kind = fields.takeFirst();
            if (kind == "try") {
                ++outcome.tried;
                // The list is handed over by reference and copied inside emplace, after takeFirst
                // has removed the act. The stored fields therefore begin with the row, in
                // whichever order the arguments are evaluated.
                journals.tried.emplace(fields.takeFirst(), fields);
            } else if (kind == "done") {
                ++outcome.acknowledged;
                journals.done.emplace(fields.takeFirst(), fields);
            } else if (kind == "refused") {
                // A refusal is counted and not kept: the try before it stays in the journals and
                // may still excuse a row, though the act changed nothing.
                ++outcome.refused;
            } else {
                // Any other kind is a fault as it stands. A workstation that failed at its start
                // leaves the fields fault, start and a text, which become "W3.0.log: start: " and
                // that text.
                outcome.faults << file.fileName() + ": " + fields.join(": ");
            }
        }
    }
    return journals;
}

// Compares each row with the one before it, so the rows must come in an order that brings equal
// keys together. Keys A, B, B give one fault and B three times gives two, but A, B, A would give
// none. A table of no rows or one row passes without a comparison.
template <class Row, class Key>
void noneTwice(const std::vector<Stored<Row>>& rows, Key key, const QString& what, QStringList& faults)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (key(rows[i]) == key(rows[i - 1]))
            faults << what + " numbered twice: " + key(rows[i]);
    }
}

// Which of the two places holds the signature does not matter, as a second signatory may have come
// first.
bool signedBy(const Text<8>& first, const Text<8>& second, const QString& user)
{
    return first.trimmed() == user || second.trimmed() == user;
}

// Each table is read once into a vector, which serves both the search for doubles and the sets of
// codes that the later loops look owners up in. Codes are trimmed on both sides of a comparison,
// since the fields that hold them may differ in width.
void checkNumbersAndOwners(const Database& db, QStringList& faults)
{
    const auto contracts = db[BVTCONT].by(tags::BVTCONT1).toVector();
    noneTwice(
        contracts, [](const Contract& row) { return row.code.trimmed(); }, "Contract", faults);
    const auto variations = db[BVTVARI].by(tags::BVTVARI1).toVector();
    // A variation is numbered within its contract and type, so the same number under another type
    // is no double. Its serial number must be unique over the whole table, which needs a second
    // pass in the order of that tag.
    noneTwice(
        variations,
        [](const Variation& row) { return row.contract.trimmed() + "/" + row.vType.trimmed() + row.identNo.trimmed(); },
        "Variation", faults);
    noneTwice(
        db[BVTVARI].by(tags::BVTVARI2).toVector(), [](const Variation& row) { return row.serialNo.trimmed(); },
        "Variation serial", faults);
    const auto payments = db[BVTPAYA].by(tags::BVTPAYA1).toVector();
    noneTwice(
        payments, [](const Payment& row) { return row.contract.trimmed() + "/" + row.identNo.trimmed(); }, "Payment",
        faults);
    // Order numbers run apart for each type: the same code under two types makes two different
    // orders. The type is therefore part of the key here and wherever an order is looked up.
    const auto orders = db[BVTORDR].by(tags::BVTORDR4).toVector();
    noneTwice(
        orders, [](const Order& row) { return row.oType.trimmed() + "/" + row.code.trimmed(); }, "Order", faults);
    const auto items = db[BVTODET].by(tags::BVTODET1).toVector();
    noneTwice(
        items,
        [](const OrderItem& row) {
            return row.oType.trimmed() + "/" + row.orderNo.trimmed() + "/" + row.itemNo.trimmed();
        },
        "Item", faults);

    std::set<QString> contractCodes;
    for (const auto& contract : contracts)
        contractCodes.insert(contract.code.trimmed());
    for (const auto& variation : variations) {
        if (!contractCodes.contains(variation.contract.trimmed()))
            faults << "Variation " + variation.serialNo.trimmed() + " has no contract " + variation.contract.trimmed();
    }
    for (const auto& payment : payments) {
        if (!contractCodes.contains(payment.contract.trimmed()))
            faults << "Payment " + payment.invoiceNo.trimmed() + " has no contract " + payment.contract.trimmed();
    }
    const auto suppliers = db[BVTSUPP].by(&Supplier::code).toVector();
    noneTwice(
        suppliers, [](const Supplier& row) { return row.code.trimmed(); }, "Supplier", faults);
    std::set<QString> supplierCodes;
    for (const auto& supplier : suppliers)
        supplierCodes.insert(supplier.code.trimmed());
    // A contract may leave its supplier blank; only a supplier that is named must exist. The
    // orders below are held to the same rule with their vendors.
    for (const auto& contract : contracts) {
        if (!contract.supplier.isBlank() && !supplierCodes.contains(contract.supplier.trimmed()))
            faults << "Contract " + contract.code.trimmed() + " names no supplier " + contract.supplier.trimmed();
    }
    const auto vendors = db[BVTVEND].by(&Vendor::code).toVector();
    noneTwice(
        vendors, [](const Vendor& row) { return row.code.trimmed(); }, "Vendor", faults);
    std::set<QString> vendorCodes;
    for (const auto& vendor : vendors)
        vendorCodes.insert(vendor.code.trimmed());
    for (const auto& order : orders) {
        if (!order.supplier.isBlank() && !vendorCodes.contains(order.supplier.trimmed()))
            faults << "Order " + order.oType.trimmed() + "/" + order.code.trimmed() + " names no vendor " +
                          order.supplier.trimmed();
    }

    // The pair keeps type and code apart, so that an item is matched on both.
    std::set<std::pair<QString, QString>> orderCodes;
    for (const auto& order : orders)
        orderCodes.insert({order.oType.trimmed(), order.code.trimmed()});
    for (const auto& item : items) {
        if (!orderCodes.contains({item.oType.trimmed(), item.orderNo.trimmed()}))
            faults << "Item " + item.descrip.trimmed() + " has no order " + item.oType.trimmed() + "/" +
                          item.orderNo.trimmed();
    }
}

/// What follows an order holds together: every item's received quantity is what its lines booked, and nothing
/// names an order, an item or a note that has gone.
void checkGoods(const Database& db, QStringList& faults)
{
    const auto notes = db[BVTRECP].by(tags::BVTRECP1).toVector();
    noneTwice(
        notes, [](const Receipt& row) { return row.code.trimmed(); }, "Receipt note", faults);
    const auto lines = db[BVTRDET].by(tags::BVTRDET1).toVector();
    noneTwice(
        lines, [](const ReceiptLine& row) { return row.recpNo.trimmed() + "/" + row.itemNo.trimmed(); }, "Receipt line",
        faults);
    // The one spelling of an item's key for this function. Items, receipt lines and exchanges must
    // all go through it, or their keys would not meet in the sets and the map.
    const auto itemKey = [](const Text<3>& oType, const Text<10>& orderNo, const Text<3>& itemNo) {
        return oType.trimmed() + "/" + orderNo.trimmed() + "/" + itemNo.trimmed();
    };
    std::set<QString> orderKeys;
    for (const auto& order : db[BVTORDR].by(tags::BVTORDR4))
        orderKeys.insert(order.oType.trimmed() + "/" + order.code.trimmed());
    // Sums up what the receipt lines book, less what was returned. Lines of 10 with 2 returned and
    // of 5 with none book 13, and the item must say 13 received. An item without lines keeps the
    // value that a new entry starts with.
    std::map<QString, Decimal> booked; // by item
    std::set<QString> itemKeys;
    for (const auto& item : db[BVTODET].by(tags::BVTODET1)) {
        itemKeys.insert(itemKey(item.oType, item.orderNo, item.itemNo));
        booked[itemKey(item.oType, item.orderNo, item.itemNo)];
    }
    // The key of a note includes its order, so a line must agree with its note on the order as
    // well as on the number. A line that names the right note and another order is reported as
    // having no note.
    std::set<QString> noteKeys;
    for (const auto& note : notes) {
        noteKeys.insert(note.code.trimmed() + "/" + note.oType.trimmed() + "/" + note.orderNo.trimmed());
        if (!orderKeys.contains(note.oType.trimmed() + "/" + note.orderNo.trimmed()))
            faults << "Receipt note " + note.code.trimmed() + " has no order " + note.oType.trimmed() + "/" +
                          note.orderNo.trimmed();
    }
    for (const auto& line : lines) {
        const QString item = itemKey(line.oType, line.orderNo, line.orderItem);
        const QString name = "Receipt line " + line.recpNo.trimmed() + "/" + line.itemNo.trimmed();
        if (!noteKeys.contains(line.recpNo.trimmed() + "/" + line.oType.trimmed() + "/" + line.orderNo.trimmed()))
            faults << name + " has no note";
        // A line without its item is reported and not booked, since there is no received quantity
        // to hold it against.
        if (!itemKeys.contains(item))
            faults << name + " has no order item " + item;
        else
            booked[item] += Decimal(line.qty) - Decimal(line.returned);
    }
    // This runs after all lines are booked; compared any earlier, an item would be measured
    // against a part of its sum.
    for (const auto& item : db[BVTODET].by(tags::BVTODET1)) {
        const QString key = itemKey(item.oType, item.orderNo, item.itemNo);
        if (Decimal(item.received) != booked[key])
            faults << "Item " + key + " has received " + Decimal(item.received).toText() + " but its lines book " +
                          booked[key].toText();
    }

    // One invoice number may stand on several items, or on one item with different start dates.
    // Only a row that agrees in order, item, start date and number is a double. The Julian day
    // turns the date into plain digits for the key.
    const auto invoices = db[BVTOINV].by(tags::BVTOINV1).toVector();
    noneTwice(
        invoices,
        [](const OrderInvoice& row) {
            return row.oType.trimmed() + "/" + row.orderNo.trimmed() + "/" + row.orderItem.trimmed() + "/" +
                   QString::number(row.startDate.julianDay()) + "/" + row.invoiceNo.trimmed();
        },
        "Invoice", faults);
    // An invoice's item is stored as typed, which may be one that the order does not have; its order it must have.
    for (const auto& invoice : invoices) {
        if (!orderKeys.contains(invoice.oType.trimmed() + "/" + invoice.orderNo.trimmed()))
            faults << "Invoice " + invoice.invoiceNo.trimmed() + " has no order " + invoice.oType.trimmed() + "/" +
                          invoice.orderNo.trimmed();
    }
    // Exchange numbers count within an item, so the item's whole key goes before the number.
    const auto exchanges = db[BVTODEX].by(tags::BVTODEX1).toVector();
    noneTwice(
        exchanges,
        [&](const Exchange& row) { return itemKey(row.oType, row.orderNo, row.itemNo) + "/" + row.exchNo.trimmed(); },
        "Exchange", faults);
    for (const auto& exchange : exchanges) {
        if (!itemKeys.contains(itemKey(exchange.oType, exchange.orderNo, exchange.itemNo)))
            faults << "Exchange " + exchange.exchNo.trimmed() + " has no order item " +
                          itemKey(exchange.oType, exchange.orderNo, exchange.itemNo);
    }

    const auto despatches = db[BVTDESP].by(tags::BVTDESP1).toVector();
    noneTwice(
        despatches, [](const DespatchNote& row) { return row.code.trimmed(); }, "Despatch note", faults);
    std::set<QString> despatchCodes;
    for (const auto& note : despatches)
        despatchCodes.insert(note.code.trimmed());
    // Lines are numbered within their note, and the note's number alone leads back to it, as
    // despatch codes are unique over all notes.
    const auto despatched = db[BVTDDET].by(tags::BVTDDET1).toVector();
    noneTwice(
        despatched, [](const DespatchItem& row) { return row.despNo.trimmed() + "/" + row.itemNo.trimmed(); },
        "Despatch line", faults);
    for (const auto& item : despatched) {
        if (!despatchCodes.contains(item.despNo.trimmed()))
            faults << "Despatch line " + item.despNo.trimmed() + "/" + item.itemNo.trimmed() + " has no note";
    }
}

/// The numbers of the archived enquiries, which are never given again.
std::vector<QString> archivedEnquiryCodes(const Database& db)
{
    // The archive table may not be there, in which case the list is empty. Codes are returned as
    // they lie, doubles included, so that the caller can find them.
    std::vector<QString> codes;
    if (db.has(tenders::archivedEnquiries)) {
        for (const auto& row : db[tenders::archivedEnquiries])
            codes.push_back(row.text("CODE").trimmed());
    }
    return codes;
}

// Live and archived enquiries share one run of numbers, so the live table is first checked in
// itself and the archive then against it and against itself.
void checkTenders(const Database& db, QStringList& faults)
{
    const auto enquiries = db[BVTTENQ].by(tags::BVTTENQ1).toVector();
    noneTwice(
        enquiries, [](const TenderEnquiry& row) { return row.code.trimmed(); }, "Enquiry", faults);
    std::set<QString> codes;
    for (const auto& enquiry : enquiries)
        codes.insert(enquiry.code.trimmed());
    std::set<QString> archived;
    for (const QString& code : archivedEnquiryCodes(db)) {
        // insert reports false for a code already in the set. With 7 live and 5, 5, 7 archived,
        // the second 5 and the 7 are faults. A code that is live is caught by the first half and
        // does not reach the insert.
        if (codes.contains(code) || !archived.insert(code).second)
            faults << "Enquiry numbered twice, live or archived: " + code;
    }
    const auto tenderers = db[BVTTDETL].by(tags::BVTTDET1).toVector();
    noneTwice(
        tenderers, [](const Tenderer& row) { return row.tenqNo.trimmed() + "/" + row.supplier.trimmed(); }, "Tenderer",
        faults);
    // Only live enquiries count as owners here: a tenderer left behind in the live table after his
    // enquiry was archived is a fault.
    for (const auto& tenderer : tenderers) {
        if (!codes.contains(tenderer.tenqNo.trimmed()))
            faults << "Tenderer " + tenderer.supplier.trimmed() + " has no enquiry " + tenderer.tenqNo.trimmed();
    }
}

/// Each application's previous amounts are what the applications raised before it paid, so that no work is paid
/// twice. Rows lie in the order they were raised.
void checkPreviousAmounts(const Database& db, QStringList& faults)
{
    // The running total of each contract; a contract met for the first time starts from an empty
    // valuation. If three applications stand at 100, 250 and 400 to date, their previous amounts
    // must be 0, 100 and 250, and they pay 100, 150 and 150. The rows are read without a tag,
    // because a tag's order need not be the order they were raised in.
    std::map<QString, variations::Valuation> paid; // by contract
    for (const auto& payment : db[BVTPAYA].toVector()) {
        // A cancelled payment is neither checked nor added, so the next application's previous
        // amounts must leave it out.
        if (variations::isCancelled(payment))
            continue;
        const QString contract = payment.contract.trimmed();
        // What a certificate pays is its amounts to date less the previous ones; a row that says otherwise pays
        // some work twice or not at all, whatever the previous amounts are.
        Payment derived = payment;
        // The amounts are worked out anew on a copy, so that the stored row stays as it was for
        // the comparison.
        variations::recalculate(derived);
        if (variations::thisPayment(derived) != variations::thisPayment(payment) ||
            derived.totalVal != payment.totalVal)
            faults << QString("Payment %1/%2 (%3) values %4 this time and pays %5, but its amounts to date less the "
                              "previous ones value %6 and pay %7")
                          .arg(contract, payment.identNo.trimmed(), payment.invoiceNo.trimmed(),
                               variations::thisPayment(payment).value.toText(), Decimal(payment.totalVal).toText(),
                               variations::thisPayment(derived).value.toText(), Decimal(derived.totalVal).toText());
        if (variations::previous(payment) != paid[contract])
            faults << QString("Payment %1/%2 (%3): previous value %4, but the earlier payments paid %5")
                          .arg(contract, payment.identNo.trimmed(), payment.invoiceNo.trimmed(),
                               variations::previous(payment).value.toText(), paid[contract].value.toText());
        // The stored amounts are added even when the row was just reported, so the next
        // application is measured against what the rows before it really pay.
        paid[contract] += variations::thisPayment(payment);
    }
}

// First indexes the rows by what the journals call them, then goes through the acknowledged acts
// kind by kind. The position of a field in a journal entry differs from act to act, and each check
// must read its own act's layout. A row that cannot be found is a fault only where no try to
// delete, rename or archive it is on record.
void checkAcknowledged(const Database& db, const Journals& journals, QStringList& faults)
{
    // The journals know a contract by its description. Two of the sample firm's may share one; neither can then be
    // told apart, and both are left out. Those that the crowd raised are each marked with their maker.
    std::map<QString, Stored<Contract>> contracts;
    // The first row with a text is already in the map when the second is met, so the text is noted
    // and its entry erased after the loop. Erasing at once would let a third row of the same text
    // back in.
    std::set<QString> shared;
    for (const auto& row : db[BVTCONT].by(tags::BVTCONT1)) {
        if (!contracts.emplace(row.descrip.trimmed(), row).second)
            shared.insert(row.descrip.trimmed());
    }
    for (const QString& text : shared)
        contracts.erase(text);
    // Serial numbers and invoice numbers serve as keys as they are, while orders and items are
    // known by their descriptions. Where a key occurs twice, emplace keeps the first row.
    std::map<QString, Stored<Variation>> variations;
    for (const auto& row : db[BVTVARI].by(tags::BVTVARI2))
        variations.emplace(row.serialNo.trimmed(), row);
    std::map<QString, Stored<Payment>> payments;
    for (const auto& row : db[BVTPAYA].by(tags::BVTPAYA1))
        payments.emplace(row.invoiceNo.trimmed(), row);
    std::map<QString, Stored<Order>> orders;
    for (const auto& row : db[BVTORDR].by(tags::BVTORDR4))
        orders.emplace(row.descrip.trimmed(), row);
    std::set<QString> items;
    for (const auto& row : db[BVTODET].by(tags::BVTODET1))
        items.insert(row.descrip.trimmed());

    // Runs a check on each acknowledged act of one kind. The check receives the fields after the
    // act, and an act that nobody had acknowledged simply runs no check.
    const auto each = [&](const QString& act, const auto& check) {
        const auto [from, to] = journals.done.equal_range(act);
        for (auto entry = from; entry != to; ++entry)
            check(entry->second);
    };

    // The fields are the description and the code that the rule gave.
    each("contract", [&](const QStringList& save) {
        const auto found = contracts.find(save.value(0));
        if (found == contracts.end()) {
            if (!journals.wasTried("delete-contract", save.value(0)))
                faults << "Contract " + save.value(1) + " (" + save.value(0) + ") was acknowledged and is missing";
            return;
        }
        const QString code = found->second.code.trimmed();
        // Another code than the acknowledged one is in order if some workstation tried to give it.
        // A contract acknowledged as 100 may now be 205 if a renumbering to 205 was tried, but 300
        // without such a try is a fault.
        bool renumbered = false;
        for (const QStringList& to : journals.triesOn("renumber-contract", save.value(0)))
            renumbered = renumbered || to.value(0) == code;
        if (code != save.value(1) && !renumbered)
            faults << "Contract " + save.value(0) + " was acknowledged as " + save.value(1) + " and is now " + code;
    });
    // The code need not be the one acknowledged here, since a later renumbering may have replaced
    // it, but it must be one that was tried. The code from before the first renumbering is not
    // among the tries, so a lost save shows. A contract that is gone is passed over.
    each("renumber-contract", [&](const QStringList& save) {
        const auto found = contracts.find(save.value(0));
        if (found == contracts.end())
            return;
        const QString code = found->second.code.trimmed();
        const auto tries = journals.triesOn("renumber-contract", save.value(0));
        if (std::none_of(tries.begin(), tries.end(), [&](const QStringList& to) { return to.value(0) == code; }))
            faults << "Contract " + save.value(0) + " was acknowledged as renumbered " + save.value(1) +
                          " and is now " + code;
    });
    each("sign-contract", [&](const QStringList& save) {
        const auto found = contracts.find(save.value(0));
        if (found != contracts.end() && !signedBy(found->second.approvedBy, found->second.approv2dBy, save.value(1)))
            faults << "Contract " + save.value(0) + " lost the signature of " + save.value(1);
    });

    // The serial number is the second field of this act, while the edits and signatures below
    // carry it first.
    each("variation", [&](const QStringList& save) {
        if (!variations.contains(save.value(1)) && !journals.wasTried("delete-variation", save.value(1)))
            faults << "Variation " + save.value(1) + " was acknowledged and is missing";
    });
    // An acknowledged change holds while the row carries what some workstation tried to give it: a later one may
    // have changed it again, but never back to what nobody tried.
    const auto changeHeld = [&](const QString& act, const auto& rows, const QString& what, const auto& valueOf,
                                const QString& lost) {
        // If A and B were tried on a row that said O, then A or B passes and O is a fault. Values
        // are compared as text, so valueOf must spell a value just as the journal does. A row that
        // is gone is passed over, as its absence is for other checks to judge.
        each(act, [&](const QStringList& save) {
            const auto found = rows.find(save.value(0));
            if (found == rows.end())
                return;
            const QString now = valueOf(found->second);
            const auto tries = journals.triesOn(act, save.value(0));
            if (std::none_of(tries.begin(), tries.end(), [&](const QStringList& to) { return to.value(0) == now; }))
                faults << what + " " + save.value(0) + " " + lost + now;
        });
    };
    changeHeld(
        "edit-variation", variations, "Variation", [](const auto& row) { return row.descrip.trimmed(); },
        "lost its acknowledged change: it says ");
    each("sign-variation", [&](const QStringList& save) {
        const auto found = variations.find(save.value(0));
        if (found != variations.end() && !signedBy(found->second.approvedBy, found->second.approv2dBy, save.value(1)))
            faults << "Variation " + save.value(0) + " lost the signature of " + save.value(1);
    });

    each("payment", [&](const QStringList& save) {
        if (!payments.contains(save.value(0)) && !journals.wasTried("delete-payment", save.value(0)))
            faults << "Payment " + save.value(0) + " was acknowledged and is missing";
    });
    // The change is held against the value to date, which is what an application states, and not
    // against what it pays this time.
    changeHeld(
        "edit-payment", payments, "Payment", [](const auto& row) { return variations::toDate(row).value.toText(); },
        "lost its acknowledged valuation: it values ");
    each("cancel-payment", [&](const QStringList& save) {
        const auto found = payments.find(save.value(0));
        if (found != payments.end() && !variations::isCancelled(found->second))
            faults << "Payment " + save.value(0) + " was acknowledged as cancelled and still pays";
    });
    // A revaluation or a cancellation withdraws the signatures that the earlier amounts carried, so only a payment
    // that nobody tried to revalue or cancel must keep them; and a signature that stands must be on amounts that its
    // signatory saw.
    each("sign-payment", [&](const QStringList& save) {
        // A mere try to revalue or cancel is enough to excuse a lost signature, because the try
        // may have been saved without its acknowledgement.
        const auto found = payments.find(save.value(0));
        if (found != payments.end() && !journals.wasTried("edit-payment", save.value(0)) &&
            !journals.wasTried("cancel-payment", save.value(0)) &&
            !signedBy(found->second.approvedBy, found->second.approv2dBy, save.value(1)))
            faults << "Payment " + save.value(0) + " lost the signature of " + save.value(1);
    });
    // Goes by the rows and not by the acknowledgements, so a signature saved just before its
    // workstation was killed is checked too.
    for (const auto& [mark, payment] : payments) {
        const QString value = variations::toDate(payment).value.toText();
        for (const Text<8>* signer : {&payment.approvedBy, &payment.approv2dBy}) {
            // Collects the values that this signatory had before him at each try. If he tried to
            // sign at 500 and the payment now stands at 650 with his name on it, that is a fault,
            // unless he also tried at 650.
            QStringList seen;
            for (const QStringList& tried : journals.triesOn("sign-payment", mark)) {
                if (tried.value(0) == signer->trimmed())
                    seen << tried.value(1);
            }
            // No tries means that the place is blank or that the signature was not put there by
            // the crowd, and then there is nothing to compare.
            if (!seen.isEmpty() && !seen.contains(value))
                faults << "Payment " + mark + " carries the signature of " + signer->trimmed() + " on " + value +
                              ", which was never shown to him";
        }
    }

    // The fields are the description, the type and the code, and an order that is still there must
    // have kept both of the latter.
    each("order", [&](const QStringList& save) {
        const auto found = orders.find(save.value(0));
        if (found == orders.end()) {
            if (!journals.wasTried("delete-order", save.value(0)))
                faults << "Order " + save.value(0) + " was acknowledged and is missing";
        } else if (found->second.oType.trimmed() != save.value(1) || found->second.code.trimmed() != save.value(2)) {
            faults << "Order " + save.value(0) + " was acknowledged as " + save.value(1) + "/" + save.value(2);
        }
    });
    std::set<QString> supplierCodes, vendorCodes;
    for (const auto& row : db[BVTSUPP].by(&Supplier::code))
        supplierCodes.insert(row.code.trimmed());
    for (const auto& row : db[BVTVEND].by(&Vendor::code))
        vendorCodes.insert(row.code.trimmed());
    // Both renames obey the same rules, so one loop runs them, each with the codes of its own
    // table. The sets are passed by pointer, which saves a copy in the pair.
    for (const auto& [act, codes] :
         {std::pair{QString("rename-supplier"), &supplierCodes}, std::pair{QString("rename-vendor"), &vendorCodes}}) {
        each(act, [&](const QStringList& rename) {
            if (codes->contains(rename.value(0)))
                faults << act + ": " + rename.value(0) + " is still there after it became " + rename.value(1);
            // The new code may be missing only if someone tried to rename it in turn. After A
            // became B and B became C, B is excused by the second try, while C must be there.
            if (!codes->contains(rename.value(1)) && !journals.wasTried(act, rename.value(1)))
                faults << act + ": " + rename.value(1) + " was acknowledged and is missing";
        });
    }

    // A deletion acknowledged is a save too: the row must be gone, not merely reported so. The sample firm's own
    // rows may share a description, so only those that the crowd made, each marked with its maker, are told apart;
    // invoice numbers are the sample's own and unique.
    static const QRegularExpression crowdMark(R"(\bW\d+\.\d+\.\d+\b)");
    std::set<QString> variationTexts;
    for (const auto& [serial, row] : variations)
        variationTexts.insert(row.descrip.trimmed());
    // A row passes as gone when its mark is not among the rows, which may be a map or a set, as
    // both know contains. The mark is the field at the given position and counts only if it holds
    // a W and three numbers, as in W3.1.27. Payments are exempt from that, being known by invoice
    // number.
    const auto gone = [&](const QString& act, const auto& rows, const QString& what, int field) {
        each(act, [&, field](const QStringList& deletion) {
            const QString mark = deletion.value(field);
            if ((act == "delete-payment" || crowdMark.match(mark).hasMatch()) && rows.contains(mark))
                faults << what + " " + deletion.value(0) + " was acknowledged as deleted and is still there";
        });
    };
    gone("delete-contract", contracts, "Contract", 0);
    // The deletion names the serial number first and the description second. The search goes by
    // the description, as that carries the mark, and the message shows the serial number.
    gone("delete-variation", variationTexts, "Variation", 1);
    gone("delete-payment", payments, "Payment", 0);
    gone("delete-order", orders, "Order", 0);
    gone("delete-item", items, "Item", 0);

    // Goods in, despatch and tendering, each row known by the mark of the workstation that made it.
    std::map<QString, Stored<Receipt>> notes;
    for (const auto& row : db[BVTRECP].by(tags::BVTRECP1))
        notes.emplace(row.comments.trimmed(), row);
    // The save carries the mark and then the note's number, and the deletion is journalled by
    // number. The excuse is therefore looked up with the second field, although the row is found
    // with the first.
    each("receipt", [&](const QStringList& save) {
        const auto found = notes.find(save.value(0));
        if (found == notes.end()) {
            if (!journals.wasTried("delete-receipt", save.value(1)))
                faults << "Receipt note " + save.value(1) + " (" + save.value(0) + ") was acknowledged and is missing";
        } else if (found->second.code.trimmed() != save.value(1)) {
            faults << "Receipt note " + save.value(0) + " was acknowledged as " + save.value(1);
        }
    });
    std::set<QString> invoices, exchanges, itemKeys;
    // The keys are put together as type, order and item with slashes, and the rows of
    // "delete-item-key" must be spelled alike to excuse a missing item.
    for (const auto& row : db[BVTODET].by(tags::BVTODET1))
        itemKeys.insert(row.oType.trimmed() + "/" + row.orderNo.trimmed() + "/" + row.itemNo.trimmed());
    for (const auto& row : db[BVTOINV].by(tags::BVTOINV1)) {
        invoices.insert(row.invoiceNo.trimmed());
        // The crowd invoices only the items that the order has, as the picker offers them; one deleted between the
        // pick and the save is the only way to an invoice without its item.
        const QString item = row.oType.trimmed() + "/" + row.orderNo.trimmed() + "/" + row.orderItem.trimmed();
        // A fault needs all four: a kind of order whose invoices name an item, an item that is not
        // there, an invoice number with the crowd's mark, and no try to delete that item.
        if (goodsin::hasItem(goodsin::invoiceShapeOf(row.oType)) && !itemKeys.contains(item) &&
            crowdMark.match(row.invoiceNo.trimmed()).hasMatch() && !journals.wasTried("delete-item-key", item))
            faults << "Invoice " + row.invoiceNo.trimmed() + " has no order item " + item;
    }
    for (const auto& row : db[BVTODEX].by(tags::BVTODEX1))
        exchanges.insert(row.comments.trimmed());
    // The act's name also makes the name of its deletion, so "invoice" is excused by
    // "delete-invoice". Invoices are known by number, exchanges by their comments.
    for (const auto& [act, rows] :
         {std::pair{QString("invoice"), &invoices}, std::pair{QString("exchange"), &exchanges}}) {
        each(act, [&](const QStringList& save) {
            if (!rows->contains(save.value(0)) && !journals.wasTried("delete-" + act, save.value(0)))
                faults << act + " " + save.value(0) + " was acknowledged and is missing";
        });
    }
    std::map<QString, Stored<DespatchNote>> despatches;
    for (const auto& row : db[BVTDESP].by(tags::BVTDESP1))
        despatches.emplace(row.descrip.trimmed(), row);
    std::set<QString> despatched;
    for (const auto& row : db[BVTDDET].by(tags::BVTDDET1))
        despatched.insert(row.descrip.trimmed());
    each("despatch", [&](const QStringList& save) {
        const auto found = despatches.find(save.value(0));
        if (found == despatches.end()) {
            if (!journals.wasTried("delete-despatch", save.value(0)))
                faults << "Despatch note " + save.value(0) + " was acknowledged and is missing";
        } else if (found->second.code.trimmed() != save.value(1)) {
            faults << "Despatch note " + save.value(0) + " was acknowledged as " + save.value(1);
        }
    });
    // A line goes when its note goes, so the second field, the note's mark, is looked up among the
    // deletions of notes.
    each("despatch-item", [&](const QStringList& save) {
        if (!despatched.contains(save.value(0)) && !journals.wasTried("delete-despatch", save.value(1)))
            faults << "Despatch line " + save.value(0) + " was acknowledged and is missing";
    });
    gone("delete-despatch", despatches, "Despatch note", 0);

    std::map<QString, Stored<TenderEnquiry>> enquiries;
    for (const auto& row : db[BVTTENQ].by(tags::BVTTENQ1))
        enquiries.emplace(row.code.trimmed(), row);
    const auto archivedCodes = archivedEnquiryCodes(db);
    const std::set<QString> archived(archivedCodes.begin(), archivedCodes.end());
    // The fields are the description and the number. A live enquiry with that number must still
    // have that description, as another one there means that the number was given twice. If none
    // is live, the number must be in the archive.
    each("enquiry", [&](const QStringList& save) {
        const QString code = save.value(1);
        const auto found = enquiries.find(code);
        // A deleted enquiry's number may be given again.
        if (journals.wasTried("delete-enquiry", code))
            return;
        if (found != enquiries.end() ? found->second.descrip.trimmed() != save.value(0) : !archived.contains(code))
            faults << "Enquiry " + code + " (" + save.value(0) + ") was acknowledged and is missing";
    });
    // An acknowledged archiving must have done both halves: the enquiry is out of the live table
    // and its number is in the archive. Found in both places or in neither, it is a fault.
    each("archive-enquiry", [&](const QStringList& save) {
        if (enquiries.contains(save.value(0)) || !archived.contains(save.value(0)))
            faults << "Enquiry " + save.value(0) + " was acknowledged as archived and is not in the archive alone";
    });
    // The key joins enquiry and supplier with a slash. The acknowledged tenderer carries the two
    // as separate fields, while a return must carry them joined in its first field to be found
    // here.
    std::map<QString, Stored<Tenderer>> tenderers;
    for (const auto& row : db[BVTTDETL].by(tags::BVTTDET1))
        tenderers.emplace(row.tenqNo.trimmed() + "/" + row.supplier.trimmed(), row);
    // An enquiry taken out of the live tables takes its tenderers along, and a renamed supplier's go with him.
    const auto movedOn = [&](const QString& enquiry, const QString& supplier) {
        return journals.wasTried("archive-enquiry", enquiry) || journals.wasTried("rename-supplier", supplier);
    };
    each("tenderer", [&](const QStringList& save) {
        if (!tenderers.contains(save.value(0) + "/" + save.value(1)) && !movedOn(save.value(0), save.value(1)))
            faults << "Tenderer " + save.value(1) + " of enquiry " + save.value(0) + " was acknowledged and is missing";
    });
    changeHeld(
        "return", tenderers, "Tenderer", [](const auto& row) { return Decimal(row.bidPrice).toText(); },
        "lost its acknowledged return: its bid is ");

    // An item may go by its own deletion or along with its order, whose mark is the second field.
    each("item", [&](const QStringList& save) {
        if (!items.contains(save.value(0)) && !journals.wasTried("delete-item", save.value(0)) &&
            !journals.wasTried("delete-order", save.value(1)))
            faults << "Item " + save.value(0) + " was acknowledged and is missing";
    });
}

} // namespace

// Needs no journals, so it can be run on a restored copy as well as on the database that the crowd
// worked on.
void checkSoundness(const QString& database, QStringList& faults)
{
    const Database db(database);
    for (const SchemaTable& entry : schema()) {
        // The catch lies inside the loop, so a damaged table is noted and the tables after it are
        // still verified.
        try {
            db.verify(entry.table->name());
        } catch (const Failure& damaged) {
            faults << damaged.text();
        }
    }
    checkNumbersAndOwners(db, faults);
    checkPreviousAmounts(db, faults);
    checkGoods(db, faults);
    checkTenders(db, faults);
}

// To be called when the workstations have ended, since the journals are read before the tables and
// a save made in between would belong to neither picture. Faults are added to those that the
// outcome already holds.
void checkCrowd(const QString& database, const QString& journalFolder, Outcome& outcome)
{
    const Journals journals = readJournals(journalFolder, outcome);
    checkSoundness(database, outcome.faults);
    // The database is opened afresh here, as checkSoundness keeps its own only for the length of
    // its call.
    checkAcknowledged(Database(database), journals, outcome.faults);
}

} // namespace borvantis::crowd
