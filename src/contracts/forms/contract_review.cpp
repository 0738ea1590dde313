/*
 * Asks for the details of a contract review and returns the answers, or the given ones if the user
 * quits. The form works on its own copy: most fields edit answers_ directly, while the MCD tick
 * and the reviewer's name have separate members that are written back only on confirmation.
 * Ticking or unticking the review box fills or clears the details that depend on it.
 */
#include "contracts/forms/contract_review.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "users/forms/sel_user.h"

namespace borvantis::contracts {
namespace {

class ContractReview : public FormFor<ReviewAnswers> {
public:
    ContractReview(Context& context, const ReviewAnswers& given)
        : FormFor(context, "ContractReview", "Contract/Order Review Details"),
          context_(context),
          answers_(given),
          mcd_(given.mcd.value_or(false)),
          reviewer_(given.revwBy.trimmed())
    {
        // Details that came along with an unmade review are dropped, so the disabled fields don't
        // show them.
        if (!answers_.contRevw)
            clearFrame();
        // An empty mcd means that the question doesn't apply: the box is hidden, confirmed()
        // doesn't ask about it, and the answer goes back empty.
        mcdBox.visibleWhen([this] { return answers_.mcd.has_value(); });
        // Relies on the tick having reached answers_.contRevw before the handler runs.
        conducted.onChange([this] { answers_.contRevw ? startFrame() : clearFrame(); });
        for (Control* framed : std::initializer_list<Control*>{&inAccordance, &reviewer, &date})
            framed->enabledWhen([this] { return answers_.contRevw; });
        reviewer.searchedBy([this] { pickReviewer(); }, "Select a User");
        // The reviewer and the date may be picked before the review is ticked as made.
        reviewer.keepButtonsEnabled();
        date.keepButtonsEnabled();
        layOut(Column{
            heading,
            mcdBox,
            conducted,
            Group{"", Column{inAccordance, Fields{reviewer, date}}},
            comments,
            Buttons{ok},
        });
        conducted.focus();
    }

private:
    void clearFrame()
    {
        // Nothing is remembered: unticking and ticking again gives today's date and an empty
        // reviewer, not the earlier details.
        answers_.revwMtch = false;
        reviewer_.clear();
        answers_.revwDate = {};
    }

    /// Ticking the box proposes what a review made now would say; the reviewer stays as typed.
    void startFrame()
    {
        answers_.revwMtch = true;
        answers_.revwDate = context_.today();
    }

    void pickReviewer()
    {
        // The picker starts from the first eight characters typed, so "HENDERSON" is sought as
        // "HENDERSO". Quitting it leaves the box as it was.
        if (const auto picked = users::selUser(context_, {.nameRef = Text<8>(reviewer_.left(8))}))
            reviewer.enter(picked->nameRef.trimmed());
    }

    void confirmed()
    {
        const QString changeIt = "\nDo you want change that";
        // Yes means that the user wants to change the answer, so the form stays open on that box;
        // no accepts the unticked box and goes on to the next check.
        if (answers_.mcd && !mcd_ &&
            confirm("You have not confirmed that a '2.5% MCD been taken'." + changeIt, "Are You Sure",
                    MessageIcon::exclamation)) {
            mcdBox.focus();
            return;
        }
        if (!answers_.contRevw &&
            confirm("You have not confirmed that a 'Contract Review' has been conducted." + changeIt, "Are You Sure",
                    MessageIcon::exclamation)) {
            conducted.focus();
            return;
        }
        // Unlike the two questions above, this can't be waved through: a review that was made
        // needs a reviewer, and spaces alone don't count.
        if (answers_.contRevw && reviewer_.trimmed().isEmpty()) {
            warn("You must complete the 'Review Conducted by' with your initials", "Complete Initials of Reviewer");
            reviewer.focus();
            return;
        }
        // Whatever was typed is kept to the width of the record's column.
        answers_.revwBy = Text<8>(reviewer_.left(8));
        // Written back only where the question was asked, which keeps "not asked" distinct from
        // "no".
        if (answers_.mcd)
            answers_.mcd = mcd_;
        finish(answers_);
    }

    Context& context_;
    // These values must stay above the fields, which are tied to them and are built after them in
    // order of declaration.
    ReviewAnswers answers_;
    bool mcd_;
    QString reviewer_;
    Label heading{"Contract Review Details", headingText};
    TickField mcdBox{"Has a 2.5% MCD been taken", mcd_};
    TickField conducted{"Has a 'Contract Review' been conducted", answers_.contRevw};
    TickField inAccordance{"Is this 'Contract/Order' in accordance with the requirements of the Job/Project "
                           "Specifications - as required by the client's Order/Contract.",
                           answers_.revwMtch};
    TextField reviewer{"Contract Review conducted by", reviewer_, plainStyle, 30};
    DateField date{"Date Contract Review Carried out", answers_.revwDate};
    MemoField comments{"Comments / Notes:", answers_.revwComm};
    SaveButton ok{"Ok", [this] { confirmed(); }, 'O'};
};

} // namespace

ReviewAnswers contractReview(Context& context, const ReviewAnswers& given)
{
    // Quitting gives the caller's own answers back, untouched by anything the form cleared or the
    // user typed.
    return ContractReview(context, given).ask().value_or(given);
}

} // namespace borvantis::contracts
