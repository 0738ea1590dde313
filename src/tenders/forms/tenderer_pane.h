#pragma once

// The tenderers of one enquiry, under the enquiries of the tender register and of a contract's enquiries, with the
// buttons that add, edit and delete them. The two differ as `TendererRules` says; a form lays the grid and the
// buttons out as it likes and tells the pane which enquiry it shows.

#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/tenders.h"
#include "tenders/rules/tenderers.h"

namespace borvantis {
struct Context;
class Database;
} // namespace borvantis

namespace borvantis::tenders {

struct TendererRules {
    /// Who is offered when tenderers are added.
    Candidates candidates;
    /// Returns, their condition and the status are typed into the grid, which also shows the winner and who
    /// submitted the tender.
    bool recordsReturns;
    /// Deleting a tenderer deletes its letter in the enquiry's attachments folder too.
    bool deletesLetter;
    /// While the tender register is open, anyone may add a supplier when tenderers are chosen.
    bool tenderRegisterOpen;
};

/// The tender register's: preferred tenderers, returns recorded in place, letters deleted.
inline constexpr TendererRules registerRules{Candidates::preferredOfTrade, true, true, true};
/// A contract's enquiries: every supplier of the trade, a grid to read, letters kept.
inline constexpr TendererRules contractRules{Candidates::linkedToTrade, false, false, false};

class TendererPane {
public:
    TendererPane(Context& context, TendererRules rules);
    TendererPane(const TendererPane&) = delete;

    /// Shows the tenderers of this enquiry, or none, standing on the first; shown again for the enquiry it
    /// already shows, it stays on the tenderer the user was on.
    void show(const std::optional<Stored<TenderEnquiry>>& enquiry);
    /// Reads the tenderers again, staying on the one current if it is still there.
    void reload();
    /// Offers the candidates of the enquiry's trade, and shows what was chosen. Nothing without an enquiry.
    void chooseTenderers();
    /// Runs once tenderers have been added, edited or deleted here, so that the enquiry's own row can show it.
    void onChange(Handler handler) { changed_ = std::move(handler); }

    const std::optional<Stored<TenderEnquiry>>& enquiry() const { return enquiry_; }

    Grid<Stored<Tenderer>> grid{"Tenderers"};
    Button add;
    Button edit;
    Button remove;

private:
    void addColumns();
    bool vetted(bool accepted, const char* text);
    void change(const Stored<Tenderer>& shown, const Tenderer& edited);
    void editTenderer();
    void deleteTenderer();
    void tenderersChanged();

    Context& context_;
    Database& db_;
    TendererRules rules_;
    std::optional<Stored<TenderEnquiry>> enquiry_;
    Handler changed_;
};

} // namespace borvantis::tenders
