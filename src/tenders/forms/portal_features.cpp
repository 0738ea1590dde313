/*
 * Offers the portal's actions for one enquiry and, where one was chosen, one of its tenderers.
 * Some buttons ask for a confirmation first, others for a signatory's consent, and then they call
 * the portal functions with the link, the database and the enquiry. The form keeps one PortalLink
 * for its own calls, while the form for handwritten messages makes another. Answers that carry a
 * tender status go to statusRead, which tells the user what was stored. The form works on its own
 * copy of the enquiry, which a cancellation can replace.
 */
#include "tenders/forms/portal_features.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "platform/os/desktop.h"
#include "suppliers/forms/supplier_form.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/email_tenderers.h"
#include "tenders/forms/portal_link.h"
#include "tenders/rules/enquiries.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::tenders {
namespace {

constexpr const char* crlf = "\r\n";

class PortalFeatures : public Form {
public:
    PortalFeatures(Context& context, const Stored<TenderEnquiry>& enquiry,
                   const std::optional<Stored<Tenderer>>& tenderer)
        : Form(context, "Zelvaport", "Zelvaport Features"),
          context_(context),
          db_(context.db()),
          enquiry_(enquiry),
          supplier_(tenderer ? tenderer->supplier : Text<10>())
    {
        // Without a chosen tenderer supplier_ is blank, and the captions that name a code end up
        // without one.
        const QString code = supplier_.trimmed();
        const QString number = enquiry_.tenderNo.trimmed();
        upload.setCaption("Send Tender No. " + number + " to Zelvaport");
        inviteOne.setCaption("E-Mail Single Invitation to Tender to " + code);
        writeToOne.setCaption("E-Mail Hand Crafted Message to " + code);
        resetPassword.setCaption("Reset Password for " + code);
        editCompany.setCaption("Edit Company Details for " + code);
        declareWinner.setCaption("Declare " + code + " Winner of Tender No." + number);
        bidFile.setCaption("Get Bid File for " + code);
        reopenOne.setCaption("Reopen Tender for " + code);
        layOut(Column{
            upload,
            inviteAll,
            inviteOne,
            writeToAll,
            writeToOne,
            resetPassword,
            editCompany,
            declareWinner,
            status,
            bidFile,
            closeTender,
            reopenAll,
            reopenOne,
            takeOff,
            cancel,
            Buttons{Stretch{}, quit},
        });
        upload.focus();
    }

private:
    portal::Link& link() { return portal_.link(); }

    bool asked(const QString& question, const QString& title) const
    {
        return confirm(question, title, MessageIcon::exclamation);
    }

    void confirmedUpload()
    {
        if (asked("Upload Tender Details to Zelvaport", "Upload Now"))
            portal::uploadTender(link(), db_, enquiry_);
    }

    void invite(bool everyone)
    {
        const QString question = everyone ? QString("E-Mail Tender Invitations To Tenderers")
                                          : "E-Mail Tender Invitation To " + supplier_.trimmed();
        if (!asked(question, "Upload Now"))
            return;
        // No value stands for all tenderers of the enquiry; a single invitation passes the chosen
        // code.
        const auto one = everyone ? std::nullopt : std::optional(supplier_);
        const bool taken = portal::invite(link(), db_, enquiry_, one, context_.today(), context_.clock.now());
        // Only an accepted round to everyone is confirmed here. The answer to the message is not
        // used.
        if (taken && everyone)
            showMessage(context_, {.text = "Tender Enquiry Sent",
                                   .title = "All gone",
                                   .icon = MessageIcon::exclamation,
                                   .answers = Answers::yesNo});
    }

    void writeTo(bool everyone)
    {
        // The details go up before the message form opens, without the question that
        // confirmedUpload() asks, and whether or not the user then sends a message.
        portal::uploadTender(link(), db_, enquiry_);
        emailTenderers(context_, enquiry_, everyone ? std::nullopt : std::optional(supplier_));
    }

    void resetTenderersPassword()
    {
        if (asked("Reset Password for " + supplier_.trimmed(), "Are You Sure"))
            portal::resetPassword(link(), db_, enquiry_, supplier_);
    }

    void editCompanyDetails()
    {
        // Called once before and once after the edit, so that the two addresses compared are those
        // in the table and not those typed.
        const auto supplier = [this] { return db_[BVTSUPP].by(tags::BVTSUPP).find(supplier_); };
        const auto before = supplier();
        const Message notFound{.text = "Supplier Not Found", .title = "Problem", .answers = Answers::okCancel};
        if (!before) {
            showMessage(context_, notFound);
            return;
        }
        // The form is reached from the tender register, where a supplier is edited without the quality details.
        suppliers::editSupplierDetails(context_, supplier_, {.tenderRegisterOpen = true});
        const auto after = supplier();
        // The supplier was there before the edit, so it has been removed while the form was open,
        // and there is no new address to pass on.
        if (!after) {
            showMessage(context_, {.text = "Supplier Vanished", .title = "Problem", .answers = Answers::okCancel});
            return;
        }
        // Both addresses are handed over even when they are equal, as nothing is compared here.
        portal::addressChanged(link(), supplier_, before->email, after->email);
    }

    /// What a status answer did, told to the user.
    void statusRead(const std::optional<portal::StatusApplied>& applied)
    {
        // No answer, or one that was not read, ends here without a message from this form.
        if (!applied || !applied->read)
            return;
        // Prices that could not be stored do not undo the rest: this warning comes first and the
        // one about the update still follows.
        if (!applied->pricesTooWide.isEmpty())
            warn("The bid of " + applied->pricesTooWide.join(", ") +
                 " is too large to be stored, so the price held before has been kept.");
        warn("Tender Status Updated", "Done");
    }

    void getStatus() { statusRead(portal::readStatus(link(), db_, enquiry_)); }

    /// Commits the firm: only after the signatory password.
    void decide(portal::Decision decision)
    {
        // The consent is moved into the call, so it serves a single decision and the next one asks
        // again. Without it nothing is sent. The chosen tenderer goes along with each decision,
        // including those that concern the whole tender.
        auto consent = users::signatoryConsent(context_);
        if (consent)
            statusRead(portal::decide(link(), db_, context_.user, std::move(*consent), enquiry_, supplier_, decision));
    }

    void getBidFile()
    {
        // Fetching takes two steps: the portal first gives the file's name, which is shown to the
        // user, and only then is the file itself brought into the temporary folder.
        const auto received = portal::bidFileNameOf(link(), enquiry_, supplier_);
        if (!received)
            return;
        showMessage(context_, {.text = *received, .icon = MessageIcon::none});
        const portal::BidFile bid = portal::fetchBidFile(link(), enquiry_, *received, context_.places.tempDir);
        using Outcome = portal::BidFile::Outcome;
        // The order matters, because the last condition opens the file as it is tested. It gets
        // that far only for a file that was saved and is of a kind that may be opened; a
        // successful opening says nothing, and other outcomes pass without a message.
        if (bid.outcome == Outcome::unusableName)
            warn("The name of the bid file cannot be used here, so it has not been fetched.");
        else if (bid.outcome == Outcome::saved && !bid.opens)
            warn("The bid file has been saved as " + bid.file +
                     " but not opened, as files of its kind can run programs.",
                 "Bid File Saved");
        else if (bid.outcome == Outcome::saved && !context_.desktop.open(bid.file))
            warn("Unable to locate the File/Page:" + QString(crlf) + bid.file);
    }

    void takeOffPortal()
    {
        // The consent is passed as a function, not asked for beforehand as in decide(), so the
        // portal function settles if and when the password question appears.
        portal::takeOff(
            link(), db_, context_.user, [this] { return users::signatoryConsent(context_); }, enquiry_);
    }

    void cancelEnquiry()
    {
        auto consent = users::signatoryConsent(context_);
        if (!consent)
            return;
        const QDateTime now = context_.clock.now();
        // Gives the date as the context writes it, then " at " and the time to the second, such as
        // 14:05:09.
        const QString when = context_.dateText(context_.today()) + " at " + now.time().toString("HH:mm:ss");
        const portal::Cancelled cancelled =
            portal::cancelTender(link(), db_, context_.user, std::move(*consent), enquiry_, supplier_, when);
        // Taken over before the status is reported, so that further actions in this form start
        // from the row as the cancellation left it. If none comes back, the former one stays in
        // use.
        if (cancelled.enquiry)
            enquiry_ = *cancelled.enquiry;
        statusRead(cancelled.status);
    }

    Context& context_;
    Database& db_;
    Stored<TenderEnquiry> enquiry_;
    Text<10> supplier_;
    // Built from context_, which therefore has to be declared above it, and kept for as long as
    // the form lives.
    PortalLink portal_{context_};

    Button upload{"Send Tender", [this] { confirmedUpload(); }};
    Button inviteAll{"E-Mail Invitations to Tender", [this] { invite(true); }};
    Button inviteOne{"E-Mail Single Invitation", [this] { invite(false); }};
    Button writeToAll{"E-Mail Hand Crafted Message to All Tenderers", [this] { writeTo(true); }};
    Button writeToOne{"E-Mail Hand Crafted Message", [this] { writeTo(false); }};
    Button resetPassword{"Reset Password", [this] { resetTenderersPassword(); }};
    Button editCompany{"Edit Company Details", [this] { editCompanyDetails(); }};
    Button declareWinner{"Declare Winner", [this] { decide(portal::Decision::declareWinner); }};
    Button status{"Get Tender Status", [this] { getStatus(); }};
    Button bidFile{"Get Bid File", [this] { getBidFile(); }};
    Button closeTender{"Close Tender", [this] { decide(portal::Decision::closeTender); }};
    Button reopenAll{"ReOpen Tender", [this] { decide(portal::Decision::reopenTender); }};
    Button reopenOne{"Reopen Tender for", [this] { decide(portal::Decision::reopenTenderer); }};
    Button takeOff{"Take Tender Enquiry off Zelvaport", [this] { takeOffPortal(); }};
    Button cancel{"Cancel Tender Enquiry", [this] { cancelEnquiry(); }};
    QuitButton quit{};
};

} // namespace

void portalFeatures(Context& context, const Stored<TenderEnquiry>& enquiry,
                    const std::optional<Stored<Tenderer>>& tenderer)
{
    PortalFeatures(context, enquiry, tenderer).run();
}

} // namespace borvantis::tenders
