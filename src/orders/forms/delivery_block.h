#pragma once

// The job and where and when its goods are to be delivered: the job with its picker, the description that the job's
// site proposes, the delivery address with its "HQ" and "Collect" buttons, the instructions, and the date required
// with "To Site" and "To HQ", which write the usual instruction in front of what is there. Orders, exchange orders
// and despatch notes hold the same block.

#include "platform/forms/kit.h"
#include "platform/store/memo.h"

namespace borvantis {
class Database;
struct Context;
} // namespace borvantis

namespace borvantis::orders {

struct DeliveryTexts {
    Text<10>& job;
    TextBinding description;
    Memo& address;
    Memo& instructions;
    Date& required;
};

/// What a differing description or address of a job does to what the form holds.
enum class JobChange {
    ask,     ///< asks at every refresh whether to replace it
    replace, ///< replaces it without asking, but only when another job has been entered
};

class DeliveryBlock {
public:
    /// `toHqLead` is what "To HQ" puts before the date: the forms name the head office in different words.
    DeliveryBlock(Context& context, DeliveryTexts texts, const QString& toHqLead);

    /// Fills an empty description or address from the job in the companion job register, and deals with ones
    /// that differ as `change` says. A job that the register lacks changes nothing.
    void takeFromJob(JobChange change);

    Item addressWithButtons() { return Row{address, Column{hq, collect}}; }
    Item requiredWithButtons() { return Row{required, toSite, toHq}; }

    TextField job;
    TextField description;
    MemoField address;
    MemoField instructions;
    DateField required;
    Button hq;
    Button collect;
    Button toSite;
    Button toHq;

private:
    void pickJob();
    void instruct(const QString& lead);
    bool replaces(JobChange change, bool newJob, const QString& question, const QString& text);

    Context& context_;
    const Database& db_;
    DeliveryTexts texts_;
    Text<10> rememberedJob_; ///< the last job found in the register
};

} // namespace borvantis::orders
