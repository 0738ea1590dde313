#pragma once

// What all the documents of one contract share.

#include "platform/print/layout.h"
#include "tables/contracts.h"
#include "tables/suppliers.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// A contract with everyone and everything that it names. Whatever has been deleted since is blank.
struct Papers {
    Papers(const Database& db, const Contract& contract, Date today);

    /// For a form to fill in by hand: a contract of this type that is stored nowhere.
    static Papers blank(const Database& db, const Text<3>& type, Date today);
    bool isBlank() const { return contract.code.isBlank(); }

    /// Headed with the contract's full reference. Copy 0 has no copy label.
    print::Stationery stationery(const QString& title, const QString& stamp = {}, int copyNo = 0) const;
    /// "NOT APPROVED" until the contract has all its signatures. A blank form has none.
    QString approvalStamp() const;

    /// The subcontractor's address, beside the order's references and any further facts.
    print::Block parties(const QString& caption, std::vector<print::Fact> more = {}) const;
    /// On a blank form, each has a line to write on.
    print::Block details(std::vector<print::Fact> facts) const;
    /// A box with the signatory's name and the date, or one that says the approval is missing.
    print::Signature approval(const QString& role, const Text<8>& by, Date on) const;
    QString nameOf(const Text<8>& nameRef) const;

    const Database& db;
    Contract contract;
    ContractType type;
    Supplier supplier;
    print::Letterhead firm;
    QString job;  ///< its number and description
    QString site; ///< where the job is
};

inline const QString notApproved = QStringLiteral("NOT APPROVED");

/// "0000000012" as 12.
QString shortNumber(const Text<10>& identNo);

} // namespace borvantis::contracts
