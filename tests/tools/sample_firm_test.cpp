#include "sample/sample_firm.h"

#include "tables/companions.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/receipts.h"
#include "tables/schema.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"

#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

using sample::Firm;

/// The small firm is written once for all the checks, as it is for the gallery.
class SampleFirm : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        firm_ = new Firm(sample::writeFirm(folder_->path(), sample::Size::small));
    }
    static void TearDownTestSuite()
    {
        delete firm_;
        delete folder_;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline Firm* firm_ = nullptr;
    Database db{firm_->database};
};

TEST_F(SampleFirm, HasTheCountsItWasAskedFor)
{
    const sample::Counts counts = sample::countsOf(sample::Size::small);
    EXPECT_EQ(db[BVTCONT].by(tags::BVTCONT1).toVector().size(), std::size_t(counts.contracts));
    EXPECT_EQ(db[BVTVARI].by(tags::BVTVARI1).toVector().size(), std::size_t(counts.variations));
    EXPECT_EQ(db[BVTPAYA].by(tags::BVTPAYA1).toVector().size(), std::size_t(counts.payments));
    EXPECT_EQ(db[BVTORDR].by(tags::BVTORDR1).toVector().size(), std::size_t(counts.orders));
    EXPECT_EQ(db[BVTODET].by(tags::BVTODET1).toVector().size(), std::size_t(counts.items));
    EXPECT_EQ(db[BVTSUPP].by(&Supplier::code).toVector().size(), std::size_t(counts.suppliers));
    EXPECT_EQ(db[BVTVEND].by(&Vendor::code).toVector().size(), std::size_t(counts.vendors));
    EXPECT_EQ(firm_->logins.size(), std::size_t(counts.users) + 1); // and ADMIN
}

TEST_F(SampleFirm, EveryVariationPaymentAndItemHasItsOwner)
{
    const auto contracts = db[BVTCONT].by(tags::BVTCONT1);
    for (const auto& variation : db[BVTVARI].by(tags::BVTVARI1))
        EXPECT_TRUE(contracts.contains(variation.contract)) << variation.contract.str().toStdString();
    for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1))
        EXPECT_TRUE(contracts.contains(payment.contract)) << payment.contract.str().toStdString();
    const auto orders = db[BVTORDR].by(tags::BVTORDR4);
    for (const auto& item : db[BVTODET].by(tags::BVTODET1))
        EXPECT_TRUE(orders.contains(item.oType, item.orderNo)) << item.orderNo.str().toStdString();
}

TEST_F(SampleFirm, StoredTotalsAgreeWithTheRows)
{
    int paid = 0;
    int finalAccounts = 0;
    for (const auto& contract : db[BVTCONT].by(tags::BVTCONT1)) {
        const variations::Totals totals = variations::ledgerOf(db, contract).totals;
        const std::string code = contract.code.str().toStdString();
        EXPECT_EQ(contract.appValue, totals.approvedVariations) << code;
        EXPECT_EQ(contract.pndValue, totals.pendingVariations) << code;
        EXPECT_EQ(contract.finValue, totals.finalValue) << code;
        EXPECT_EQ(contract.appPay, totals.approvedPayments) << code;
        EXPECT_EQ(contract.pndPay, totals.pendingPayments) << code;
        EXPECT_EQ(contract.retValue, totals.retentionHeld) << code;
        paid += totals.approvedPayments > Decimal() ? 1 : 0;
    }
    for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1))
        finalAccounts += payment.finAcct ? 1 : 0;
    EXPECT_GT(paid, 20);
    EXPECT_GT(finalAccounts, 3);

    // A hire order is worth its fixed charges; the rest is paid by the week.
    const auto types = db[BVTOTYP].by(tags::BVTOTYP1);
    for (const auto& order : db[BVTORDR].by(tags::BVTORDR4)) {
        const bool hire = types.find(order.oType).value().rental;
        Decimal sum;
        for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code))
            sum = sum + (hire && !item.fixedPrice ? Decimal() : Decimal(item.totalCost));
        EXPECT_EQ(order.netTotal, sum) << order.orderNo.str().toStdString();
    }

    // What is received of each item is what its receipt lines add up to.
    int lines = 0;
    for (const auto& item : db[BVTODET].by(tags::BVTODET1)) {
        Decimal booked;
        for (const auto& line : db[BVTRDET].by(tags::BVTRDET2).under(item.oType, item.orderNo, item.itemNo)) {
            booked = booked + Decimal(line.qty) - Decimal(line.returned);
            ++lines;
        }
        EXPECT_EQ(Decimal(item.received), booked) << item.orderNo.str().toStdString();
    }
    EXPECT_GT(lines, 40);

    // Invoices and exchanges hang on orders and items that exist.
    for (const auto& invoice : db[BVTOINV].by(tags::BVTOINV1))
        EXPECT_TRUE(db[BVTORDR].by(tags::BVTORDR4).contains(invoice.oType, invoice.orderNo));
    for (const auto& exchange : db[BVTODEX].by(tags::BVTODEX1))
        EXPECT_TRUE(db[BVTODET].by(tags::BVTODET1).contains(exchange.oType, exchange.orderNo, exchange.itemNo));
    EXPECT_GT(db[BVTOINV].count(), 10U);
    EXPECT_GT(db[BVTODEX].count(), 2U);
}

TEST_F(SampleFirm, TagsAreSoundAndEveryLoginWorks)
{
    for (const SchemaTable& entry : schema())
        EXPECT_NO_THROW(db.verify(entry.table->name())) << entry.table->name();
    for (const sample::Login& login : firm_->logins)
        EXPECT_TRUE(users::logIn(db, login.id, login.password)) << login.id.toStdString();
    const auto quennick = db.companion(QRVJOBS);
    ASSERT_TRUE(quennick);
    EXPECT_NO_THROW(quennick->verify("QRVJOBS"));
}

} // namespace
} // namespace borvantis::test
