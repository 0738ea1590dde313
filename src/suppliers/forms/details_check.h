#pragma once

// The vetting of a supplier or a vendor at the moment it is chosen for work: its details, what was found for and
// against it, and accepting or rejecting it. A finding that blocks leaves rejection the only way out, and so does a
// red card. A form derives from it, declares the details it shows, and calls settle() and layOut().

#include "common/colours.h"
#include "common/context.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"

namespace borvantis::suppliers {

class DetailsCheck : public Form {
protected:
    /// `name` is the form's name and `word` the party's in the captions: "Supplier" gives "Accept Supplier".
    DetailsCheck(Context& context, const QString& name, const QString& word, Party party)
        : Form(context, name, word + " Details"),
          context_(context),
          party_(party),
          accept_("Accept " + word, [this] { acceptIfSure(); }, {.key = 'A', .primary = true}),
          reject_("Reject " + word, [this] { close(); }, {.key = 'R', .discards = true, .escape = true})
    {
        findingsBox_.setReadOnly();
    }

    /// Shows the findings. `alarming` inks them red though acceptance stays open. A red card always blocks, and
    /// marks the narratives button.
    void settle(const QString& findings, bool blocks, bool alarming = false)
    {
        findings_ = findings;
        const bool red = party_.type == PartyType::vendor
                             ? vendorRedCard(context_.db(), party_.code) == Card::red
                             : supplierRedCard(context_.db(), party_.code, context_.today()) == Card::red;
        accept_.setEnabled(!blocks && !red);
        findingsBox_.setInk(blocks || red ? QColor(0xc0, 0, 0) : alarming ? QColor(Qt::red) : QColor(Qt::blue));
        if (red) {
            narratives_.setCaption("*Narratives*");
            narratives_.setIcon("red_card");
            narratives_.setBold();
        }
    }

    /// Asked before accepting; false keeps the form open.
    virtual bool sureToAccept() { return true; }

    Item findingsBox() { return findingsBox_; }
    /// Accept and Reject on the left, the party's own buttons and its narratives on the right.
    Item buttons(std::vector<Item> own = {})
    {
        std::vector<Item> row{accept_, reject_, Stretch{}};
        for (Item& item : own)
            row.push_back(std::move(item));
        row.push_back(narratives_);
        return Buttons(std::move(row));
    }

    Context& context_;
    Party party_;

private:
    void acceptIfSure()
    {
        if (sureToAccept())
            accept();
    }

    QString findings_;
    MemoField findingsBox_{"Findings", findings_, boldText, 8};
    Button accept_;
    Button reject_;
    Button narratives_{
        "Narratives", [this] { runNarratives(context_, party_.type, party_.code); }, {.icon = "narratives"}};
};

} // namespace borvantis::suppliers
