#pragma once

// The table store: tables in DBF, FPT and CDX files that several workstations share. See docs/table-store.md.
//
//     const auto contract = db[BVTCONT].by(&Contract::code).find(code);
//     for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1).under(code))
//         total += payment.amount;
//
//     Transaction transaction(db, BVTCONT, BVTPAYA);
//     if (auto fresh = transaction.reread(shown)) {
//         fresh->signatory = user;
//         transaction.update(*fresh);
//     }
//     transaction.commit();

#include "platform/store/errors.h"
#include "platform/store/memo.h"
#include "platform/store/record.h"
#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "platform/store/structure.h"
#include "platform/store/table_folder.h"
#include "platform/store/table_of.h"
#include "platform/store/transaction.h"
