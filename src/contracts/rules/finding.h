#pragma once

// Finding a contract in the register by one of the things that people remember about it.

#include "platform/store/stored.h"
#include "tables/contracts.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// What the user typed. Only the first box that is filled, in this order, is sought.
struct ContractSearch {
    QString orderNo;
    QString projectNo;
    QString supplier;
    QString director;
    Date date;

    bool isEmpty() const;
};

/// The box that was sought: the tag it was sought by, whose order the register then shows, and what to say when it
/// found nothing.
struct SearchedBox {
    const TagOf<Contract>* order = nullptr;
    QString notFound;
};

struct SearchOutcome {
    SearchedBox box;
    std::optional<Stored<Contract>> found;
};

/// Numbers match whole, right-justified to their width; supplier and director codes match by their beginning, and
/// the lowest-numbered contract of the first such code is found. Nothing when every box is empty.
std::optional<SearchOutcome> findContract(const Database& db, const ContractSearch& search);

} // namespace borvantis::contracts
