#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace borvantis::test {

/// A web server on 127.0.0.1, on a port of its own, that answers as the test tells it and notes every request. It
/// serves one request on each connection, on a thread of its own, so that a client may wait for it in any way.
///
///     FakeWebServer server;
///     server.answer("/bids", {.status = 200, .body = "OK"});
///     http.post(server.address("/bids"), fields);
///     server.requests()[0].body
class FakeWebServer {
public:
    struct Request {
        QByteArray method;
        QByteArray target;                        ///< the path, with any query
        std::map<QByteArray, QByteArray> headers; ///< by name in lower case
        QByteArray body;
    };

    struct Answer {
        int status = 200;
        QByteArray body;
        std::vector<std::pair<QByteArray, QByteArray>> headers; ///< such as {"Location", "/moved"}
        std::chrono::milliseconds delay{0};                     ///< before the answer is sent
        qsizetype cutAfter = -1; ///< the bytes of the body sent before the line is cut; -1: all
    };

    /// Serves https with this certificate and its elliptic-curve key, both PEM files.
    struct Tls {
        QString certificateFile;
        QString keyFile;
    };

    explicit FakeWebServer(std::optional<Tls> tls = std::nullopt);
    ~FakeWebServer();
    FakeWebServer(const FakeWebServer&) = delete;
    FakeWebServer& operator=(const FakeWebServer&) = delete;

    /// The full address of a path here, such as "http://127.0.0.1:41234/bids".
    QString address(const QString& path) const;
    int port() const { return port_; }

    /// How to answer a request for the path, whatever its query. A path without an answer gets 404.
    void answer(const QByteArray& path, const Answer& answer);
    /// Answers each request for the path as the function decides, for a server that keeps state between requests.
    /// It runs on the server's thread, after the request has been noted, and takes the place of answer().
    void respond(const QByteArray& path, std::function<Answer(const Request&)> responder);
    std::vector<Request> requests() const;

private:
    void serve(std::promise<int>* listening);
    void handle(qintptr descriptor);

    std::optional<Tls> tls_;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::map<QByteArray, Answer> answers_;
    std::map<QByteArray, std::function<Answer(const Request&)>> responders_;
    std::vector<Request> requests_;
    std::thread thread_;
};

} // namespace borvantis::test
