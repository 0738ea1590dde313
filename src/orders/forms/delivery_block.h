#pragma once

// Where and when goods are to be delivered: the delivery address with its "HQ" and "Collect" buttons, the
// instructions, and the date required with "To Site" and "To HQ", which write the usual instruction in front of
// what is there. Orders, exchange orders and despatch notes hold the same block.

#include "platform/forms/kit.h"
#include "platform/store/memo.h"

namespace borvantis {
class TableFolder;
}

namespace borvantis::orders {

struct DeliveryTexts {
    Memo& address;
    Memo& instructions;
    Date& required;
};

class DeliveryBlock {
public:
    /// `toHqLead` is what "To HQ" puts before the date: the order forms name the head office in different words.
    DeliveryBlock(const TableFolder& db, DeliveryTexts texts, const QString& toHqLead);

    Item addressWithButtons() { return Row{address, Column{hq, collect}}; }
    Item requiredWithButtons() { return Row{required, toSite, toHq}; }

    MemoField address;
    MemoField instructions;
    DateField required;
    Button hq;
    Button collect;
    Button toSite;
    Button toHq;

private:
    void instruct(const QString& lead);

    const TableFolder& db_;
    DeliveryTexts texts_;
};

} // namespace borvantis::orders
