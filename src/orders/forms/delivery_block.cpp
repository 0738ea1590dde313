#include "orders/forms/delivery_block.h"

#include "orders/rules/delivery.h"

namespace borvantis::orders {

DeliveryBlock::DeliveryBlock(const TableFolder& db, DeliveryTexts texts, const QString& toHqLead)
    : address("Delivery Address", texts.address, plainStyle, 4),
      instructions("Delivery Instructions", texts.instructions, plainStyle, 3),
      required("Date Required ", texts.required),
      hq("HQ", [this] { texts_.address = headOfficeAddress(db_); }),
      collect("Collect", [this] { texts_.address = collectionBlock(); }),
      toSite("To Site", [this] { instruct(toSiteLead); }),
      toHq("To HQ", [this, toHqLead] { instruct(toHqLead); }),
      db_(db),
      texts_(texts)
{}

void DeliveryBlock::instruct(const QString& lead)
{
    // Without a date there is nothing to say when.
    if (texts_.required.isEmpty())
        return;
    texts_.instructions = deliveryInstruction(lead, texts_.required, texts_.instructions.str());
    instructions.focus();
}

} // namespace borvantis::orders
