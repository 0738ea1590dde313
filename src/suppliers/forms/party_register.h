#pragma once

// What the supplier and vendor registers share: the grid in code order, the find box, first and last (which only the
// suppliers' register lays out), the narratives button that shows a red card, and the picker role, which refuses a
// red card unless the caller allows it. A register derives from it, adds its columns and controls, and lays them out
// with the ones here.

#include "common/colours.h"
#include "common/context.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"

namespace borvantis::suppliers {

/// How a register is opened as a picker.
struct PickRole {
    /// It starts on the first party whose code begins so, or on the first of all.
    Text<10> startAt;
    /// Whether a party with a red card may be picked.
    bool enablePickBad = false;
};

QString cardIcon(Card card);

template <class Party>
class PartyRegister : public Form {
public:
    Grid<Stored<Party>> grid;
    /// What the picker chose.
    std::optional<Text<10>> picked;

protected:
    /// A double click under one of `chooseHeadings` picks, in the picker role.
    PartyRegister(Context& context, const QString& caption, const TableOf<Party>& table, PartyType type,
                  std::optional<PickRole> pick, QStringList chooseHeadings)
        : Form(context, caption, caption),
          grid(caption),
          context_(context),
          db_(context.db()),
          byCode_(db_[table].by(&Party::code)),
          type_(type),
          pick_(pick),
          select_("Select " + partyWord(type), [this] { choose(); }, {.key = 'S', .primary = true})
    {
        fillScreen();
        find_.onChange([this] { grid.select(byCode_.startingWith(findText_.trimmed()).first()); });
        select_.setVisible(pick_.has_value());
        grid.onRowChange([this] {
            current_ = grid.current();
            markNarratives();
            rowChanged();
        });
        if (pick_)
            grid.onChoose([this] { choose(); }, std::move(chooseHeadings));
        onActiveAgain([this] { grid.reload(); });
        onOpen([this] { start(); });
        onKey(QKeyCombination(Qt::AltModifier, Qt::Key_G), [this] { grid.focus(); });
        onKey(QKeyCombination(Qt::AltModifier, Qt::Key_F), [this] { find_.focus(); });
    }

    /// After the current row has changed, and once as the form opens.
    virtual void rowChanged() {}

    Card cardOf(const Text<10>& code) const
    {
        return type_ == PartyType::vendor ? vendorRedCard(db_, code) : supplierRedCard(db_, code, context_.today());
    }
    Cell cardCell(const Text<10>& code) const { return Cell::picture(cardIcon(cardOf(code)), ""); }

    /// Reads the rows again and stands on this party, if it is there.
    void moveTo(const Text<10>& code)
    {
        grid.reload();
        grid.select(byCode_.find(code));
    }

    /// Adds a party through `addDetails` and stands on it. When none is added, the rows are read again all the
    /// same, since others may have changed them meanwhile.
    template <class AddDetails>
    void addParty(AddDetails addDetails)
    {
        if (const auto added = addDetails())
            moveTo(*added);
        else
            grid.reload();
    }

    template <class EditDetails>
    void editParty(EditDetails editDetails)
    {
        if (current_)
            editDetails(current_->code);
    }

    /// Deletes the current party once the user confirms. The row is held on to, since the register reads its rows
    /// again when the prompt closes.
    template <class DeleteParty>
    void removeParty(DeleteParty deleteParty)
    {
        if (!current_)
            return;
        const Stored<Party> shown = *current_;
        if (!confirm("Delete Company", "Delete", MessageIcon::exclamation))
            return;
        deleteParty(db_, shown);
        grid.reload();
    }

    Context& context_;
    Database& db_;
    Rows<Party> byCode_;
    PartyType type_;
    std::optional<PickRole> pick_;
    std::optional<Stored<Party>> current_;
    QString findText_;

    // A supplier is found by the first eight characters of its code, a vendor by its whole code.
    TextField find_{"Find (by Ref.)", findText_, upperCase, type_ == PartyType::vendor ? 10 : 8};
    Button narratives_{"Narratives",
                       [this] {
                           if (current_)
                               runNarratives(context_, type_, current_->code);
                       },
                       {.icon = "narratives"}};
    Button first_{"First", [this] { grid.first(); }, {.icon = "first", .pictureOnly = true}};
    Button last_{"Last", [this] { grid.last(); }, {.icon = "last", .pictureOnly = true}};
    Button select_;
    QuitButton quit_;

private:
    void start()
    {
        if (pick_ && !pick_->startAt.trimmed().isEmpty())
            grid.select(byCode_.startingWith(pick_->startAt.trimmed()).first());
        grid.focus();
    }

    void markNarratives()
    {
        const bool red = current_ && cardOf(current_->code) == Card::red;
        narratives_.setCaption(red ? "*Narratives" : "Narratives");
        narratives_.setIcon(red ? "red_card" : "narratives");
        narratives_.setBold(red);
        narratives_.setInk(red ? QColor(rgbOf(RowColor::red)).darker(200) : QColor());
    }

    void choose()
    {
        if (!pick_ || !current_)
            return;
        // A red card is refused without a word, unless the caller allows it.
        if (!pick_->enablePickBad && cardOf(current_->code) == Card::red)
            return;
        picked = current_->code;
        accept();
    }
};

} // namespace borvantis::suppliers
