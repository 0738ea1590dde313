#pragma once

#include "common/lookups.h"
#include "platform/forms/grid.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

/// The H & S column of a grid of suppliers. Each supplier's rating comes from all of his contracts, which lie
/// scattered through the table, so the ratings of the rows on the page are worked out together, in one walk along
/// the contracts of them all, just before the grid shows them: fewer calls on a shared drive, and the same ratings.
class HsRatings {
public:
    HsRatings(const TableFolder& db, Grid<Stored<Supplier>>& grid) : db_(db)
    {
        grid.beforeWorkingOut([this](const std::vector<const Stored<Supplier>*>& rows) {
            std::vector<Text<10>> codes;
            for (const Stored<Supplier>* row : rows)
                codes.push_back(row->code);
            ready_ = supplierHsRatings(db_, codes);
        });
    }
    HsRatings(const HsRatings&) = delete;
    HsRatings& operator=(const HsRatings&) = delete;

    /// A rating worked out for the page serves only the cell that it was read for, so none outlives the step.
    QString of(const Supplier& row)
    {
        if (const auto ready = ready_.find(row.code); ready != ready_.end())
            return ready_.extract(ready).mapped();
        return supplierHsRating(db_, row.code);
    }

private:
    const TableFolder& db_;
    std::map<Text<10>, QString> ready_;
};

} // namespace borvantis::suppliers
