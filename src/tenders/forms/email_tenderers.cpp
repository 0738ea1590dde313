/*
 * Takes a subject and a message from the user and hands them to the portal together with the
 * enquiry. The optional tenderer settles the form's name, its captions, whether the address line
 * shows and the question asked before sending. The send button reads the same members that the
 * boxes are bound to, and leaves them as they are.
 */
#include "tenders/forms/email_tenderers.h"

#include "common/context.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tenders/forms/portal_link.h"

namespace borvantis::tenders {
namespace {

class EmailTenderers : public Form {
public:
    EmailTenderers(Context& context, const TenderEnquiry& enquiry, const std::optional<Text<10>>& tenderer)
        : Form(context, tenderer ? "EmailTenderer" : "EmailTenderers", tenderer ? "EMail Tenderer" : "EMail Tenderers"),
          context_(context),
          enquiry_(enquiry),
          tenderer_(tenderer),
          code_(tenderer ? tenderer->padded() : QString())
    {
        send.setCaption(tenderer ? "Send Message to Tenderer" : "Send Message to all Tenderers");
        message.spellChecked("Comments");
        to.setVisible(tenderer.has_value());
        layOut(Column{
            Fields{to, subject},
            message,
            Buttons{send, Stretch{}, quit},
        });
        subject.focus();
    }

private:
    void sendMessage()
    {
        const QString question = tenderer_ ? "Send Message to " + code_ : QString("Send Message to all Tenderers");
        if (!confirm(question, "Upload Now", MessageIcon::exclamation))
            return;
        // The link is made only after the user has agreed, afresh for each send, and goes when
        // this method returns.
        PortalLink portal(context_);
        portal::sendMessage(portal.link(), context_.db(), enquiry_, tenderer_, subject_, message_);
    }

    Context& context_;
    TenderEnquiry enquiry_;
    std::optional<Text<10>> tenderer_;
    // Blank without a tenderer, when the box showing it is hidden. The values stand before the
    // controls because members are initialised in order of declaration and the controls take them.
    QString code_;
    QString subject_;
    QString message_;

    Shown to{"E-Mail To:", code_};
    TextField subject{"Subject", subject_, upperCase, 100};
    MemoField message{"Message", message_, plainStyle, 12};
    SaveButton send{"Send Message", [this] { sendMessage(); }, 'S'};
    QuitButton quit{};
};

} // namespace

void emailTenderers(Context& context, const TenderEnquiry& enquiry, const std::optional<Text<10>>& tenderer)
{
    EmailTenderers(context, enquiry, tenderer).run();
}

} // namespace borvantis::tenders
