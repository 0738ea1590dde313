/*
 * Holds the supplier's code lists and the small rules applied to his record around saving. The
 * lists are built once, on first use, and handed out by reference. Blanking the restricted fields
 * goes through the same function that copies them, so the two cannot cover different fields.
 * supplierChecks() only puts the checks together for the caller.
 */
#include "suppliers/rules/supplier_record.h"

namespace borvantis::suppliers {

const std::vector<CodeText>& qaStatuses()
{
    static const std::vector<CodeText> statuses = {
        {"OT", "On Trial"},     {"ON", "Sole Supplier"},    {"CA", "ISO Approved"},         {"CS", "Customer Specific"},
        {"NR", "Not Required"}, {"PP", "Past Performance"}, {"AP", "Approved by Orbeckle"},
    };
    return statuses;
}

const std::vector<CodeText>& isoStatuses()
{
    // The blank code is a choice in its own right, so a supplier with nothing stored shows as "Not
    // Known".
    static const std::vector<CodeText> statuses = {
        {"", "Not Known"},
        {"Y", "ISO Approved"},
        {"I", "In House System/Procedure"},
        {"W", "Work to Obk Requirement"},
        {"N", "Not Applicable"},
    };
    return statuses;
}

const std::vector<CodeText>& competencyStatuses()
{
    static const std::vector<CodeText> statuses = {{"", "Outstanding Info"}, {"Y", "Form OK"}, {"N", "Do Not Use"}};
    return statuses;
}

Date exemptExpiry()
{
    return {2099, 12, 31};
}

// Each kind of separator is turned into a comma, then runs of commas are closed up. For example "a
// ; b or c" becomes "a , b,c", then "a,,,b,c", and ends as "a,b,c".
QString normalisedEmail(const QString& typed)
{
    const auto replaced = [](QString text, const QString& from, const QString& to) {
        return text.trimmed().replace(from, to);
    };
    QString text = typed.trimmed();
    text = replaced(text, ";", ",");
    // The word is replaced with its blanks around it, so an address that merely contains "or"
    // stays whole. This must come before blanks turn into commas, or the word would be left
    // standing as an entry.
    text = replaced(text, " OR ", ",");
    text = replaced(text, " or ", ",");
    text = replaced(text, "/", ",");
    text = text.trimmed();
    while (text.contains("  "))
        text.replace("  ", " ");
    text.replace(' ', ',');
    // One pass is not enough, since it turns ",,,," into ",,"; the loop runs until no pair is
    // left.
    while (text.contains(",,"))
        text.replace(",,", ",");
    return text;
}

void blankRestrictedFields(Supplier& supplier)
{
    copyRestrictedFields(Supplier{}, supplier);
}

// A field added here is also blanked by blankRestrictedFields(), which copies from a default
// supplier.
void copyRestrictedFields(const Supplier& from, Supplier& to)
{
    to.insurance = from.insurance;
    to.insurExp = from.insurExp;
    to.taxExmpt = from.taxExmpt;
    to.taxExp = from.taxExp;
}

Checks supplierChecks(const Supplier& supplier, bool qualityChecked)
{
    // A text counts as empty when it holds only blanks, tabs and line ends.
    Checks checks = {
        require(supplier, &Supplier::invAddress, "You Must Complete the Accounts / H.O. Address"),
        require(supplier, &Supplier::contact, "You Must Complete a contact"),
        require(supplier, &Supplier::tfNo, "You Must Complete a telephone number"),
        require(supplier, &Supplier::costCode, "You Must Complete a 'Default Cost Code'"),
    };
    // The quality checks follow the basic ones, so their messages come last.
    if (qualityChecked) {
        checks = checks + Checks{
                              require(supplier, &Supplier::qaBy, "You Must Complete the Supplier Review By"),
                              require(supplier, &Supplier::qaStatus, "You Must Complete the Supplier QA Status"),
                              require(supplier, &Supplier::qaRevw, "You Must Complete the Supplier Review Date"),
                              require(supplier, &Supplier::wmRegNo, "You Must Complete the Waste Carrier Reg. No."),
                          };
    }
    return checks;
}

// Approval rests on the name alone; the date beside it is not looked at.
bool isApproved(const Supplier& supplier)
{
    return !supplier.taxSeenBy.isBlank();
}

} // namespace borvantis::suppliers
