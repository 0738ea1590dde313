/*
 * Judges a supplier against a piece of work in two ways. findingsFor() walks the supplier's papers
 * in a fixed order and gathers warning lines, fields to mark and a blocking flag that, once set,
 * stays set. refusalToRaise() tests the blocking conditions alone and stops at the first. Both
 * read the papers through papersOf() with the same window, so a condition that blocks in one must
 * be kept in step with the other. alreadyLetOnJob() supplies the answer that findingsFor() takes
 * as `alreadyLet`.
 */
#include "suppliers/rules/supplier_findings.h"

#include "suppliers/rules/papers.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::suppliers {
namespace {

const QString lineBreak = QStringLiteral("\r\n");

// A blank and "N" both count as missing; another code, such as "I" or "W", raises no finding.
bool isMissing(const Text<1>& status)
{
    return status.isBlank() || status == "N";
}

class Finder {
public:
    explicit Finder(Findings& findings) : findings_(findings) {}

    void add(const QString& text, std::initializer_list<Flagged> fields = {}, bool blocks = false)
    {
        // Text is appended, so findings read in the order they are added, and a later finding that
        // does not block cannot clear an earlier one that does.
        findings_.text += text + lineBreak;
        findings_.flagged.insert(fields);
        findings_.blocks = findings_.blocks || blocks;
    }

private:
    Findings& findings_;
};

} // namespace

bool alreadyLetOnJob(const TableFolder& db, const Text<10>& supplier, const Work& work)
{
    // Without a job or a supplier there is nothing to compare, and two blank codes must not count
    // as a match.
    if (work.projectNo.isBlank() || supplier.isBlank())
        return false;
    for (const auto& contract : db[BVTCONT].by(&Contract::projectNo, &Contract::code).under(work.projectNo)) {
        // The contract in hand is passed over, or editing it would report the supplier as already
        // let because of itself.
        if (contract.supplier == supplier && contract.code != work.contractCode)
            return true;
    }
    return false;
}

namespace {

const QString notApproved =
    "Supplier Not Approved at this time, seek from a Director before placing an order with this company.";
const QString noPublicLiability = "Orders cannot be placed with suppliers without Public Liability Insurance Details";

} // namespace

Findings findingsFor(const Supplier& supplier, bool alreadyLet, const Work& work, Card card, Date today,
                     DateOrder order)
{
    Findings findings;
    Finder find(findings);
    // This assigns the text rather than appending to it, so it must run before the first
    // find.add(). It asks for confirmation only and leaves `blocks` alone.
    if (alreadyLet) {
        findings.alreadyLet = true;
        findings.text = "One or more contracts/orders have ALREADY been let to " + supplier.code.padded() + lineBreak +
                        "on this Project/Job No. [" + work.projectNo.padded() + "]" + lineBreak + lineBreak;
    }
    const Papers papers = papersOf(supplier, today, detailsCheckWindow);
    // The comparison is strict: cover that expires on 30 June passes for a job ending on 30 June
    // and fails for one ending on 1 July. A job without an end date never fails.
    const auto beforeJobEnds = [&](const Paper& paper) {
        return !work.jobEnd.isEmpty() && paper.expires < work.jobEnd;
    };
    const auto jobEndText = [&] { return "[" + work.jobEnd.toText(order) + "]."; };
    if (papers.approved)
        find.add("Supplier Approved by " + supplier.taxSeenBy.trimmed() + " on " + supplier.taxSeenDt.toText(order));
    else
        find.add(notApproved, {}, true);
    if (isMissing(supplier.iso14001))
        find.add("Supplier may not have ISO 14001", {Flagged::iso14001});
    if (isMissing(supplier.iso9001))
        find.add("Supplier may not have ISO 9001", {Flagged::iso9001});
    if (isMissing(supplier.subCompet))
        find.add("Supplier may not have completed a satisfactory Competentency Form", {Flagged::subCompet});
    if (supplier.wmRegNo.isBlank())
        find.add("Supplier may not have a Waste Carrier Reg. No.", {Flagged::wmRegNo});

    // One finding at most comes from each insurance, the gravest first. The missing date is ruled
    // out before beforeJobEnds() compares it with the job's end. None of the employers' findings
    // blocks.
    const Paper& employers = papers.employersLiability;
    if (!employers.given)
        find.add("No Employers Insurance Details at this time.", {Flagged::emplIns});
    else if (employers.expiry == Expiry::none)
        find.add("No Employers Insurance Expiry Date", {Flagged::emplExp});
    else if (employers.expiry == Expiry::runsOut)
        find.add("Potential Problem - Employers Insurance Expiry Date is within the next 10 Days.", {Flagged::emplExp});
    else if (beforeJobEnds(employers))
        find.add("Potential Problem - Employers Insurance Expires before the Job Ends " + jobEndText(),
                 {Flagged::emplExp});

    // Missing details and a missing expiry date block, with the same message but a different field
    // marked. An expiry that is near, or falls before the job ends, only warns.
    const Paper& publicLiability = papers.publicLiability;
    if (!publicLiability.given)
        find.add(noPublicLiability, {Flagged::insurance}, true);
    else if (publicLiability.expiry == Expiry::none)
        find.add(noPublicLiability, {Flagged::insurExp}, true);
    else if (publicLiability.expiry == Expiry::runsOut)
        find.add("Problem - Public Liability Insurance Expires within the new 10 Days.", {Flagged::insurExp});
    else if (beforeJobEnds(publicLiability))
        find.add("Problem - Public Liability Insurance Expires before the Job Ends " + jobEndText(),
                 {Flagged::insurExp});

    if (supplier.hsRevw.isEmpty())
        find.add("No Health and Safety Review has been completed on this Supplier", {Flagged::hsRevw});
    // Anything but a date still in force is reported, a missing one included.
    if (papers.tax.expiry != Expiry::inDate)
        find.add("Potential problem with Tax Exemption Expiry Date", {Flagged::taxExp});
    if (!supplier.comments.isEmpty())
        find.add("--- Terms Agreed/Comments ---" + lineBreak + supplier.comments.str());
    // A red card blocks without adding a line, so `blocks` can be set with no text here that
    // explains it.
    if (card == Card::red)
        findings.blocks = true;
    return findings;
}

// The first reason found is the one returned: red card, then approval, then public liability. A
// supplier with a red card and no approval is told of the card only.
std::optional<QString> refusalToRaise(const Supplier& supplier, Card card, Date today)
{
    if (card == Card::red)
        return "The supplier " + supplier.code.trimmed() + " has a red card, so nothing can be let to them.";
    const Papers papers = papersOf(supplier, today, detailsCheckWindow);
    if (!papers.approved)
        return notApproved;
    if (!papers.publicLiability.given || papers.publicLiability.expiry == Expiry::none)
        return noPublicLiability;
    return std::nullopt;
}

} // namespace borvantis::suppliers
