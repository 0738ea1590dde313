#include "maintenance/forms/exclusive_use.h"

#include "common/context.h"
#include "common/open_database.h"
#include "platform/forms/messages.h"

namespace borvantis::maintenance {
namespace {

/// A database newer than this program is opened again as it was: for reading only.
Access accessOf(const Context& context)
{
    return context.viewOnly ? Access::readOnly : Access::shared;
}

} // namespace

ExclusiveUse::ExclusiveUse(Context& context, const QString& folder) : context_(context), folder_(folder)
{
    context.database.reset(); // our own hold on the container would keep us out
    try {
        database::isLocked(folder); // clears away the lock file of a run that died
        db_.emplace(context.files, folder);
    } catch (const Failure&) {
        openDatabase(context, folder, accessOf(context));
        throw;
    }
}

std::unique_ptr<ExclusiveUse> ExclusiveUse::take(Context& context)
{
    return take(context, "Sorry - unable to get exclusive use of database.\n\nGet all other users to exit " +
                             systemName + " and retry");
}

std::unique_ptr<ExclusiveUse> ExclusiveUse::take(Context& context, const QString& refusal)
{
    try {
        return std::make_unique<ExclusiveUse>(context, context.settings.dataLocation);
    } catch (const database::UnableToLock&) {
    } catch (const database::DatabaseInUse&) {
    }
    showMessage(context, {refusal, "Problem"});
    return nullptr;
}

ExclusiveUse::~ExclusiveUse()
{
    db_.reset();
    if (!reopens_)
        return;
    try {
        openDatabase(context_, folder_, accessOf(context_));
    } catch (const Failure& failure) {
        warn(context_, failure.text());
    }
}

ZipBar::ZipBar(Context& context, const QString& text) : context_(context), text_(text) {}

ZipBar::~ZipBar() = default;

archive::ZipProgress ZipBar::reporter()
{
    return [this](qint64 done, qint64 total) {
        if (!progress_)
            progress_ = std::make_unique<Progress>(context_, text_, total);
        progress_->step(done - shown_);
        shown_ = done;
    };
}

} // namespace borvantis::maintenance
