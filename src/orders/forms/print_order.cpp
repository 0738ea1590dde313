/*
 * Opens the print dialog for one order, giving it a default number of copies and a function that
 * lays out a given copy.
 */
#include "orders/forms/print_order.h"

#include "common/context.h"
#include "orders/forms/document_print.h"
#include "orders/layouts/order_documents.h"
#include "tables/database.h"

namespace borvantis::orders {

void prnOrder(Context& context, const Text<3>& oType, const Text<10>& code)
{
    Database& db = context.db();
    printDocumentDialog(
        context, {.name = "PrnOrder",
                  .caption = "Order Print Options",
                  // A type that keeps an accounts copy prints three, the third for the accounts office.
                  .defaultCopies =
                      [&db, oType] {
                          // A type that is no longer on file counts as one without an accounts
                          // copy, so two are offered.
                          const auto type = db[BVTOTYP].by(tags::BVTOTYP1).find(oType);
                          // The order is read from the database again for each layout, by the type
                          // and code copied into the lambda.
                          return type && type->flag ? 3 : 2;
                      },
                  .layout = [&context, &db, oType,
                             code](int copyNo) { return orderDocument(db, oType, code, copyNo, context.today()); }});
}

} // namespace borvantis::orders
