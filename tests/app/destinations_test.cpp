#include "app/destinations.h"
#include "contracts/forms/contract_places.h"
#include "orders/forms/order_places.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(Destinations, WhatIsStillToComeSaysSo)
{
    Workstation pc;
    fillDestinations(pc.context.destinations);
    const Destinations& table = pc.context.destinations;
    const Stored<Contract> contract;
    const Stored<Order> order;
    const std::vector<std::function<void()>> toCome{
        [&] { table.reach(contracts::to::tenderEnquiries, pc.context, contract); },
        [&] { table.reach(contracts::to::jobDocuments, pc.context, Text<10>("1001")); },
        [&] { table.reach(contracts::to::contractDocuments, pc.context, contract); },
        [&] { table.reach(orders::to::receipts, pc.context, order); },
        [&] { table.reach(orders::to::invoices, pc.context, order); },
        [&] { table.reach(orders::to::exchanges, pc.context, order, Stored<OrderItem>()); },
    };
    for (const auto& reach : toCome) {
        Driver user(reach);
        user.expectForm("NotReadyYet");
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
}

} // namespace
} // namespace borvantis::test
