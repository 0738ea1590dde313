#include "orders/forms/delivery_block.h"

#include "common/companions.h"
#include "common/context.h"
#include "common/text_functions.h"
#include "database/forms/sel_project.h"
#include "orders/rules/delivery.h"

namespace borvantis::orders {

DeliveryBlock::DeliveryBlock(Context& context, DeliveryTexts texts, const QString& toHqLead)
    : job("Project/Job No.", texts.job, upperCase | rightJustified),
      description("Project Description", texts.description, upperCase),
      address("Delivery Address", texts.address, plainStyle, 4),
      instructions("Delivery Instructions", texts.instructions, plainStyle, 3),
      required("Date Required ", texts.required),
      hq("HQ", [this] { texts_.address = headOfficeAddress(db_); }),
      collect("Collect", [this] { texts_.address = collectionBlock(); }),
      toSite("To Site", [this] { instruct(toSiteLead); }),
      toHq("To HQ", [this, toHqLead] { instruct(toHqLead); }),
      context_(context),
      db_(context.db()),
      texts_(texts),
      rememberedJob_(texts.job)
{
    job.searchedBy([this] { pickJob(); }, "Select a Project/Job");
}

void DeliveryBlock::takeFromJob(JobChange change)
{
    texts_.job = Text<10>::rightJustified(texts_.job.str());
    const auto found = texts_.job.isBlank() ? std::nullopt : findJob(db_, texts_.job);
    if (!found)
        return;
    const QString location = found->location.trimmed().toUpper();
    const QString siteAddress = found->delAddr.str();
    const bool newJob = found->code != rememberedJob_;
    rememberedJob_ = found->code;
    const QString shown = texts_.description.get().trimmed();
    if (shown.isEmpty() ||
        (shown != location && replaces(change, newJob, "Replace Project Description with :", location)))
        texts_.description.set(location);
    // An address that differs only by a closing line end or blank reads the same, and is no change to ask about.
    if (texts_.address.isBlank() ||
        (!siteAddress.trimmed().isEmpty() && !readsTheSame(texts_.address.str(), siteAddress) &&
         replaces(change, newJob, "Replace Delivery Address with :", siteAddress)))
        texts_.address = siteAddress;
}

bool DeliveryBlock::replaces(JobChange change, bool newJob, const QString& question, const QString& text)
{
    if (change == JobChange::replace)
        return newJob;
    return confirm(context_, question + "\r\n" + text, "Are You Sure", MessageIcon::exclamation);
}

void DeliveryBlock::pickJob()
{
    if (!JobRegister(db_).isPresent())
        return;
    if (const auto picked = database::selProject(context_, texts_.job))
        job.enter(*picked);
}

void DeliveryBlock::instruct(const QString& lead)
{
    // Without a date there is nothing to say when.
    if (texts_.required.isEmpty())
        return;
    texts_.instructions = deliveryInstruction(lead, texts_.required, texts_.instructions.str());
    // The site's hour is a proposal: the cursor waits before it, to be typed over.
    if (lead == toSiteLead)
        instructions.placeCursor(static_cast<int>(lead.indexOf("8am")));
    instructions.focus();
}

} // namespace borvantis::orders
