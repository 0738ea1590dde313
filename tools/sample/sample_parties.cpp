#include "sample/sample_builder.h"

#include "common/colours.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/companions.h"
#include "tables/vendors.h"
#include "vendors/rules/vendor_record.h"
#include "vendors/rules/vendor_writes.h"

namespace borvantis::sample {
namespace {

/// A party with every name, number and address line at the full width of its column.
template <class Party>
void widen(Party& party, const Place& place)
{
    party.desc = filledTo(party.desc.trimmed().section(' ', 0, 1), Text<50>::width);
    party.contact = "Alexandra Montgomery-Fairweath";
    party.contPos = "Senior Commercial Manager (SW)";
    party.tfNo = (QString(place.dialling) + " 394 857 x 2104").left(Text<20>::width);
    const QString postcode = party.invAddress.str().replace("\r\n", "\n").section('\n', -1);
    party.invAddress = "Unit 14B, Avonmouth Trade Park, Poplar Way West, Severnside Distribution Centre\r\n" +
                       QString(place.town) + "\r\n" + postcode;
}

} // namespace

Supplier Builder::inventedSupplier(int i, const Trade& trade, const Place& place)
{
    Supplier supplier;
    const QString word = dice_.pick(firmWords());
    supplier.desc = (word + ' ' + trade.firmWord + (i % 3 ? " Ltd" : " Services Ltd")).toUpper();
    supplier.code =
        QString(word.left(4) + QString(trade.firmWord).left(2)).toUpper() + QString::number(i).rightJustified(4, '0');
    supplier.invAddress = address(dice_, place);
    supplier.contact = personName(dice_);
    supplier.contPos = dice_.chance(50) ? "Director" : "Contracts Manager";
    supplier.tfNo = telephone(dice_, place);
    supplier.mobNo = mobile(dice_);
    supplier.vatNo = QString::number(100000000 + dice_.below(899999999));
    supplier.email = "office@" + supplier.code.trimmed().toLower() + ".example";
    const bool lapsed = dice_.chance(8);
    const Date expiry = lapsed ? today_.plusDays(-dice_.between(5, 200)) : today_.plusDays(dice_.between(20, 400));
    supplier.insurance = QString(dice_.pick(insurers())) + ", 10m";
    supplier.insurExp = expiry;
    supplier.taxExmpt = QString::number(1000000000LL + dice_.below(999999999));
    supplier.taxExp = expiry.plusMonths(3);
    supplier.hsRevw = today_.plusDays(-dice_.between(10, 300));
    supplier.hsAdvisor = personName(dice_);
    supplier.emplIns = QString(dice_.pick(insurers())) + ", 5m";
    supplier.emplExp = expiry;
    supplier.qaStatus = "CA";
    supplier.qaRevw = supplier.hsRevw;
    supplier.qaBy = "SCLARKE";
    supplier.costCode = trade.costCode;
    supplier.iso14001 = dice_.chance(40) ? "Y" : "N";
    supplier.iso9001 = dice_.chance(60) ? "Y" : "N";
    supplier.subCompet = "Y";
    supplier.wmRegNo = trade.costCode == QString("110") ? "CBDU" + QString::number(10000 + i) : "N/A";
    supplier.subcSent = true;
    // Most are asked to tender for their trade, and the first of each trade always, so that every trade has some.
    supplier.prefTend = i % 3 != 1 || static_cast<std::size_t>(i) < trades().size();
    if (i % longEvery == 3)
        widen(supplier, place);
    return supplier;
}

void Builder::writeSuppliers()
{
    const User& approver = signatories_.front();
    Batch batch(*db_, {BVTSUPP, BVTSTRA, BVTNARR}, 250);
    for (int i = 0; i < counts_.suppliers; ++i) {
        batch.step();
        const Trade& trade = trades()[static_cast<std::size_t>(i) % trades().size()];
        const Place& place = dice_.pick(places());
        const Supplier supplier = inventedSupplier(i, trade, place);
        enforce(suppliers::supplierChecks(supplier, true));
        const auto added = suppliers::addSupplier(*db_, admin_, supplier, false);
        // A new supplier starts without the register's ticks; the firm ticks those it asks to tender.
        if (supplier.prefTend)
            suppliers::setPreferred(*db_, added, &Supplier::prefTend, true);
        suppliers::LinkSlots slots{Code(trade.costCode)};
        if (dice_.chance(30))
            slots[1] = trades()[static_cast<std::size_t>(dice_.below(static_cast<int>(trades().size())))].costCode;
        if (slots[1] == slots[0])
            slots[1] = Code();
        suppliers::setLinks(*db_, suppliers::tradeLinks, added.code, {}, slots);
        const bool approved = i % 10 != 7; // a few are still being vetted
        if (approved)
            suppliers::setApproval(*db_, approver, added, true, added.hsRevw);
        suppliersByTrade_[i % static_cast<int>(trades().size())].push_back(added.code);
        if (approved)
            approvedSuppliers_[added.code] = true;
        if (i % 6 == 0)
            narrate({suppliers::PartyType::supplier, added.code}, i);
    }
    batch.finish();
}

/// A remark on a party; one party in four of those remarked on gets a second, and a few are carded. Half the
/// yellow cards, and every red card, were given in the last few weeks, so that the registers and the card exports
/// show parties still under a card beside those whose card has lapsed.
void Builder::narrate(const suppliers::Party& party, int i)
{
    static const char* const remarks[][2] = {
        {"GOOD", "Good programme performance on last job; site team tidy and cooperative."},
        {"OK", "Satisfactory. Paperwork slow but work to standard."},
        {"POOR", "Late on site twice this month. Warned in writing; review at next valuation."},
        {"VBAD", "Walked off site without notice. Do not use until the directors have reviewed."}};
    const int pick = i % 48 == 18 ? 3 : i % 12 == 6 ? 2 : i % 2;
    const bool current = pick == 3 || (pick == 2 && i % 96 < 48);
    const User& by = surveyors_[static_cast<std::size_t>(i) % surveyors_.size()];
    // Remarks build up over the past two years; the clock is set back for each, since it dates them.
    const int daysAgo = 1 + i * 37 % (current ? yellowCardDays - 10 : 700);
    clock_.set(today_.plusDays(-daysAgo), QTime(8 + i % 9, i * 7 % 60));
    const auto add = [&](int remark) {
        suppliers::addNarrative(
            *db_, by, party, {.status = remarks[remark][0], .text = remarks[remark][1]}, clock_,
            [this] { clock_.advance(std::chrono::seconds(1)); }, {.passwordGiven = true}, DateOrder::dayFirst);
        clock_.advance(std::chrono::minutes(7));
    };
    if (i % 4 == 0)
        add(0);
    add(pick);
}

/// Merchants and hire firms, each with the one material it is known for; a few are barred, some preferred.
void Builder::writeVendors()
{
    const User& buyer = buyer_;
    Batch batch(*db_, {BVTVEND, BVTVMAT, BVTNARR}, 250);
    for (int i = 0; i < counts_.vendors; ++i) {
        batch.step();
        const auto& material = materialCodes[static_cast<std::size_t>(i) % std::size(materialCodes)];
        const Vendor vendor = inventedVendor(i, material[0], material[1]);
        enforce(vendors::vendorChecks(vendor));
        const auto added = vendors::addVendor(*db_, buyer, vendor);
        suppliers::setLinks(*db_, vendors::materialLinks, added.code, {}, {Code(material[0])});
        if (i % 5 == 0)
            vendors::setPrefVend(*db_, added, true);
        if (i % 40 == 39)
            vendors::setDoNotUse(*db_, buyer, db_->reread(added).value());
        vendors_.push_back(added.code);
        vendorsOf_[material[0]].push_back(added.code);
        // From the seventh on, so that the small firm too has a merchant under a yellow card.
        if (i % 9 == 6)
            narrate({suppliers::PartyType::vendor, added.code}, i);
    }
    batch.finish();
}

Vendor Builder::inventedVendor(int i, const QString& material, const QString& materialName)
{
    const Place& place = dice_.pick(places());
    const QString word = dice_.pick(firmWords());
    Vendor vendor;
    vendor.code = (word.left(5) + material.left(1)).toUpper() + QString::number(i).rightJustified(4, '0');
    vendor.desc = (word + ' ' + materialName.section(" &", 0, 0) + " Supplies Ltd").toUpper();
    vendor.invAddress = address(dice_, place);
    vendor.contact = personName(dice_);
    vendor.contPos = "Sales Office";
    vendor.tfNo = telephone(dice_, place);
    vendor.email = "sales@" + vendor.code.trimmed().toLower() + ".example";
    vendor.vatNo = QString::number(100000000 + dice_.below(899999999));
    vendor.qaStatus = "CA";
    vendor.qaRevw = today_.plusDays(-dice_.between(10, 400));
    vendor.qaBy = "SCLARKE";
    vendor.hsAssess = true;
    vendor.preferred = i % 5 == 0;
    vendor.discount = i % 3 == 0;
    vendor.costCode = "700";
    if (i % longEvery == 3)
        widen(vendor, place);
    return vendor;
}

// The job register keeps its own record of how each firm did on each job.
void Builder::writePerformance()
{
    TableFolder quennick(firm_.quennick, {.files = &files()});
    Transaction transaction(quennick, QRVPERF);
    const int count = std::min(counts_.suppliers, 200);
    for (int i = 0; i < count; i += 3) {
        const auto& codes = suppliersByTrade_[i % static_cast<int>(trades().size())];
        transaction.append(QRVPERF, {.supplier = codes[static_cast<std::size_t>(i) % codes.size()],
                                     .pType = "S",
                                     .jobNo = jobs_[static_cast<std::size_t>(i) % jobs_.size()].code,
                                     .date = today_.plusDays(-dice_.between(30, 700)),
                                     .raisedBy = "HTURNER",
                                     .rating = QString::number(1 + i % 4),
                                     .hsPerf = Decimal(70 + i % 30),
                                     .comments = "Reviewed at practical completion."});
    }
    transaction.commit();
}

} // namespace borvantis::sample
