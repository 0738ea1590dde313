#pragma once

#include "support/net/fake_web_server.h"

#include <QString>

#include <optional>

namespace borvantis::test {

/// The client's tender portal, on 127.0.0.1: it notes every request as it came, takes every command, lists the
/// bids it holds in the portal's fixed columns, names and serves each tenderer's bid file, and makes the tenderer
/// named in the last "DECLARE WINNER" the winner. Any page can be told to misbehave.
///
///     FakePortal portal;
///     portal.bids = {{.supplier = "SLATERS", .status = 'S', .price = "12,345.50", .submitted = "20260612"}};
///     ... portal.requests()[0].fields
class FakePortal {
public:
    static inline const QByteArray messagePage = "remoteAddMessage.asp";
    static inline const QByteArray statusPage = "remoteGetStatus.asp";
    static inline const QByteArray bidNamePage = "remoteGetAttName.asp";

    struct Bid {
        QByteArray supplier; ///< padded to the portal's ten columns
        char status = 'S';
        QByteArray price;     ///< as the portal writes it, with its commas
        QByteArray submitted; ///< "yyyymmdd"
        QByteArray by;        ///< who uploaded it
    };

    /// A request as received: its page, and its fields in order, decoded from the form's encoding.
    struct Received {
        QByteArray page;
        std::vector<std::pair<QByteArray, QByteArray>> fields;

        QByteArray subject() const { return value("strSubject"); }
        QByteArray value(const QByteArray& name) const;
        QList<QByteArray> names() const;
    };

    FakePortal();

    /// What the firm enters as the portal's address: it ends with its own separator.
    QString base() const { return server.address(QString::fromLatin1(root)); }

    /// The bid file that the name page gives and that is served at the address built from it.
    void serveBidFile(const QByteArray& name, const QByteArray& content, const QByteArray& path);
    /// Each page answers so from now on, until told otherwise.
    void misbehave(const QByteArray& page, const FakeWebServer::Answer& answer);
    void behave(const QByteArray& page);

    std::vector<Received> requests() const;
    /// The subject of each command, or the page of each other request, in order.
    QList<QByteArray> acts() const;

    std::vector<Bid> bids;
    std::atomic<int> slownessMs = 0; ///< how long every page takes to answer
    FakeWebServer server;

private:
    static inline const QByteArray root = "/zelva/";

    FakeWebServer::Answer answer(const QByteArray& page, const FakeWebServer::Request& request);
    QByteArray statusList() const;

    mutable std::mutex mutex_;
    std::map<QByteArray, FakeWebServer::Answer> misbehaving_;
    QByteArray winner_;
    QByteArray bidName_;
};

} // namespace borvantis::test
