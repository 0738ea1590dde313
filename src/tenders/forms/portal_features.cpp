#include "tenders/forms/portal_features.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "platform/os/desktop.h"
#include "platform/os/paths.h"
#include "platform/values/code_page.h"
#include "suppliers/forms/supplier_form.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/email_tenderers.h"
#include "tenders/forms/portal_link.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/portal_messages.h"
#include "users/forms/approval_signatory.h"

namespace borvantis::tenders {
namespace {

using portal::Command;

constexpr const char* crlf = "\r\n";

QByteArray bytesOf(const QString& text)
{
    return QByteArray::fromStdString(toCodePage(text));
}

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
    portal::Request command(Command which, const QString& message = {}) const
    {
        return portal::command(db_, link_.site(), enquiry_, which,
                               {.supplier = supplier_, .message = bytesOf(message), .now = context_.clock.now()});
    }

    bool asked(const QString& question, const QString& title) const
    {
        return confirm(question, title, MessageIcon::exclamation);
    }

    /// The whole enquiry and its tenderers, sent again before the acts that mail them or take the tender off, in
    /// case the portal has lost them.
    void uploadTender()
    {
        const QString whole = "Sending Full Enquiry - Just in case...";
        std::optional<portal::Request> project;
        {
            // Said while the companion's register is looked in too, and so also when it keeps no such project.
            const Progress looking(context_, whole);
            project = portal::addNewProject(db_, link_.site(), enquiry_);
        }
        if (project)
            link_.send(*project, whole);
        const portal::TenderUpload tender = portal::addNewTender(db_, link_.site(), enquiry_);
        link_.send(tender.request, "Sending Current Tenderers, again just in case...");
        if (!tender.withoutEmail.isEmpty())
            warn("It was not possible to upload the following Tenderers, because they have no email address:" +
                 QString(crlf) + tender.withoutEmail.join(crlf) + crlf);
    }

    void confirmedUpload()
    {
        if (asked("Upload Tender Details to Zelvaport", "Upload Now"))
            uploadTender();
    }

    /// Only the tenderers the portal was asked to mail count as sent, and only when it took the invitation.
    void invite(bool everyone)
    {
        const QString question = everyone ? QString("E-Mail Tender Invitations To Tenderers")
                                          : "E-Mail Tender Invitation To " + supplier_.trimmed();
        if (!asked(question, "Upload Now"))
            return;
        uploadTender();
        const auto one = everyone ? std::nullopt : std::optional(supplier_);
        std::optional<portal::Request> invitation;
        const auto sources = portal::messageSources(db_, enquiry_);
        {
            std::optional<Progress> composing;
            if (everyone)
                composing.emplace(context_, "Sending Messages...");
            invitation = command(everyone ? Command::emailTenderers : Command::emailTenderer,
                                 portal::invitation(sources, false, one));
        }
        const bool taken = link_.send(*invitation, everyone ? "Sending Invitations" : "Sending ");
        if (taken)
            portal::stampSent(db_, enquiry_.code, context_.today(), one);
        // The reminder goes a day later whatever became of the invitation, as it always has.
        link_.send(command(everyone ? Command::remindTenderers : Command::remindTenderer,
                           portal::invitation(sources, true, one)),
                   everyone ? "Sending Reminders" : "Sending ");
        if (taken && everyone)
            showMessage(context_, {.text = "Tender Enquiry Sent",
                                   .title = "All gone",
                                   .icon = MessageIcon::exclamation,
                                   .answers = Answers::yesNo});
    }

    void writeTo(bool everyone)
    {
        uploadTender();
        emailTenderers(context_, enquiry_, everyone ? std::nullopt : std::optional(supplier_));
    }

    void resetTenderersPassword()
    {
        if (asked("Reset Password for " + supplier_.trimmed(), "Are You Sure"))
            link_.send(command(Command::resetPassword));
    }

    void editCompanyDetails()
    {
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
        if (!after) {
            showMessage(context_, {.text = "Supplier Vanished", .title = "Problem", .answers = Answers::okCancel});
            return;
        }
        if (after->email != before->email)
            link_.send(portal::changeEmailAddress(link_.site(), supplier_, before->email, after->email));
    }

    /// Every tenderer's return, bid, status and the winner, as the portal holds them now.
    void getStatus()
    {
        const auto answer = link_.ask(portal::statusRequest(link_.site(), enquiry_));
        if (!answer)
            return;
        const portal::StatusApplied applied = portal::applyStatus(db_, enquiry_.code, *answer);
        if (!applied.read)
            return;
        if (!applied.pricesTooWide.isEmpty())
            warn("The bid of " + applied.pricesTooWide.join(", ") +
                 " is too large to be stored, so the price held before has been kept.");
        warn("Tender Status Updated", "Done");
    }

    /// Commits the firm: only after the signatory password.
    void guarded(Command which, bool thenStatus)
    {
        if (!users::approvalSignatory(context_))
            return;
        link_.send(command(which));
        if (thenStatus)
            getStatus();
    }

    void getBidFile()
    {
        const auto answer = link_.ask(portal::bidNameRequest(link_.site(), enquiry_, supplier_));
        const auto received = answer ? portal::bidFileName(*answer) : std::nullopt;
        if (!received)
            return;
        showMessage(context_, {.text = *received, .icon = MessageIcon::none});
        const auto name = portal::localBidName(*received);
        const auto address = portal::bidFileAddress(link_.site(), enquiry_, *received);
        if (!name || !address) {
            warn("The name of the bid file cannot be used here, so it has not been fetched.");
            return;
        }
        const QString folder = os::makePrivateFolder(context_.places.tempDir + "Bid Files/");
        const QString file = folder + *name;
        if (!link_.fetch(*address, file))
            return;
        if (!portal::opensOnDesktop(*name))
            warn("The bid file has been saved as " + file + " but not opened, as files of its kind can run programs.",
                 "Bid File Saved");
        else if (!context_.desktop.open(file))
            warn("Unable to locate the File/Page:" + QString(crlf) + file);
    }

    void takeOffPortal()
    {
        // The tender is sent first, so that the portal can take off what it may have lost.
        uploadTender();
        if (users::approvalSignatory(context_))
            link_.send(command(Command::removeTenderEnquiry));
    }

    void cancelEnquiry()
    {
        if (!users::approvalSignatory(context_))
            return;
        // Stored before the portal is asked: the firm has cancelled it whatever the portal says.
        const QDateTime now = context_.clock.now();
        const QString when = context_.dateText(context_.today()) + " at " + now.time().toString("HH:mm:ss");
        if (const auto cancelled =
                portal::cancelEnquiry(db_, enquiry_.code, context_.user.nameRef, when, link_.site().whoBy))
            enquiry_ = *cancelled;
        link_.send(command(Command::cancelTender));
        getStatus();
    }

    Context& context_;
    Database& db_;
    Stored<TenderEnquiry> enquiry_;
    Text<10> supplier_;
    PortalLink link_{context_};

    Button upload{"Send Tender", [this] { confirmedUpload(); }};
    Button inviteAll{"E-Mail Invitations to Tender", [this] { invite(true); }};
    Button inviteOne{"E-Mail Single Invitation", [this] { invite(false); }};
    Button writeToAll{"E-Mail Hand Crafted Message to All Tenderers", [this] { writeTo(true); }};
    Button writeToOne{"E-Mail Hand Crafted Message", [this] { writeTo(false); }};
    Button resetPassword{"Reset Password", [this] { resetTenderersPassword(); }};
    Button editCompany{"Edit Company Details", [this] { editCompanyDetails(); }};
    Button declareWinner{"Declare Winner", [this] { guarded(Command::declareWinner, true); }};
    Button status{"Get Tender Status", [this] { getStatus(); }};
    Button bidFile{"Get Bid File", [this] { getBidFile(); }};
    Button closeTender{"Close Tender", [this] { guarded(Command::closeTender, true); }};
    Button reopenAll{"ReOpen Tender", [this] { guarded(Command::reopenTender, true); }};
    Button reopenOne{"Reopen Tender for", [this] { guarded(Command::reopenTenderer, false); }};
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
