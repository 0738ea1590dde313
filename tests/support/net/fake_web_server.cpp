/*
 * Runs a small HTTP or HTTPS server on a thread of its own for tests of web clients. The
 * constructor starts serve(), which reports its port through a promise and then passes each
 * connection to handle(), one after another, so a delayed answer holds up the connections behind
 * it. handle() reads the request, notes it, picks the answer and closes the connection. The test's
 * thread and the server's share the answers, responders and noted requests under mutex_, and
 * stopping_ ends the loop.
 */
#include "support/net/fake_web_server.h"

#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

namespace borvantis::test {
namespace {

// The limit of a single wait on a socket, not of a whole request: each wait starts it anew.
constexpr int patienceMs = 5000;

/// Hands over each connection's descriptor, so that it can be wrapped in TLS before a byte is read.
class Listener final : public QTcpServer {
public:
    std::vector<qintptr> waiting;

protected:
    // Keeps the bare descriptor instead of making a socket, so nextPendingConnection() has nothing
    // to give; serve() empties the list.
    void incomingConnection(qintptr descriptor) override { waiting.push_back(descriptor); }
};

/// What has arrived, waiting for more only when nothing has: bytes that came in during the TLS handshake are
/// already buffered, and waiting for more of them would wait for nothing.
bool readMore(QTcpSocket& socket, QByteArray& received)
{
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(patienceMs))
        return false;
    received += socket.readAll();
    return true;
}

/// Reads until the request is whole; false if the client went quiet or away first.
bool readRequest(QTcpSocket& socket, FakeWebServer::Request& request)
{
    QByteArray received;
    qsizetype headEnd = -1;
    // Searches all that has arrived so far, so an end of the head that is split between two reads
    // is still found.
    while ((headEnd = received.indexOf("\r\n\r\n")) < 0) {
        if (!readMore(socket, received))
            return false;
    }
    const QList<QByteArray> lines = received.left(headEnd).split('\n');
    // Splitting at '\n' leaves a '\r' that trimmed() removes. "GET /bids?x=1 HTTP/1.1" gives the
    // method "GET" and the target "/bids?x=1".
    const QList<QByteArray> requestLine = lines[0].trimmed().split(' ');
    if (requestLine.size() < 2)
        return false;
    request.method = requestLine[0];
    request.target = requestLine[1];
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
    }
    // Without this header the lookup adds an empty entry, which reads as 0, so the request counts
    // as having no body.
    const qsizetype length = request.headers["content-length"].toLongLong();
    // Skips the four bytes of the blank line. The last read may have brought part of the body
    // already, so only the rest is waited for.
    request.body = received.mid(headEnd + 4);
    while (request.body.size() < length) {
        if (!readMore(socket, request.body))
            return false;
    }
    return true;
}

} // namespace

FakeWebServer::FakeWebServer(std::optional<Tls> tls) : tls_(std::move(tls))
{
    std::promise<int> listening;
    std::future<int> port = listening.get_future();
    thread_ = std::thread([this, &listening] { serve(&listening); });
    // Waits until the server listens, so address() is right and a client can connect as soon as
    // the constructor returns.
    port_ = port.get();
}

FakeWebServer::~FakeWebServer()
{
    // Must come before join(), or serve() would never leave its loop.
    stopping_ = true;
    thread_.join();
}

QString FakeWebServer::address(const QString& path) const
{
    return QString("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(port_).arg(path);
}

void FakeWebServer::answer(const QByteArray& path, const Answer& answer)
{
    const std::lock_guard lock(mutex_);
    answers_[path] = answer;
}

void FakeWebServer::respond(const QByteArray& path, std::function<Answer(const Request&)> responder)
{
    const std::lock_guard lock(mutex_);
    responders_[path] = std::move(responder);
}

std::vector<FakeWebServer::Request> FakeWebServer::requests() const
{
    // The list is copied under the lock, since the server's thread may be adding to it.
    const std::lock_guard lock(mutex_);
    return requests_;
}

void FakeWebServer::serve(std::promise<int>* listening)
{
    // Made here and not in the constructor, because a Qt socket object belongs to the thread that
    // creates it.
    Listener listener;
    if (!listener.listen(QHostAddress::LocalHost)) {
        listening->set_exception(std::make_exception_ptr(std::runtime_error("The fake web server cannot listen")));
        return;
    }
    listening->set_value(listener.serverPort());
    while (!stopping_) {
        // The short wait lets the loop notice stopping_ soon even when no client comes.
        if (!listener.waitForNewConnection(20))
            continue;
        for (const qintptr descriptor : std::exchange(listener.waiting, {}))
            handle(descriptor);
    }
}

void FakeWebServer::handle(qintptr descriptor)
{
    QSslSocket socket;
    if (!socket.setSocketDescriptor(descriptor))
        return;
    if (tls_) {
        socket.setLocalCertificate(QSslCertificate::fromPath(tls_->certificateFile).value(0));
        QFile key(tls_->keyFile);
        key.open(QIODevice::ReadOnly);
        socket.setPrivateKey(QSslKey(&key, QSsl::Ec));
        socket.startServerEncryption();
        if (!socket.waitForEncrypted(patienceMs))
            return;
    }
    Request request;
    if (!readRequest(socket, request))
        return;

    Answer answer{.status = 404, .body = "No such page"};
    std::function<Answer(const Request&)> responder;
    {
        // The lock covers only the noting and the lookup. The responder runs after it is released,
        // so it may itself call answer() or requests() without a deadlock.
        const std::lock_guard lock(mutex_);
        requests_.push_back(request);
        // The query plays no part in the lookup: "/bids?page=2" is answered as "/bids".
        const QByteArray path = request.target.split('?').first();
        if (const auto found = answers_.find(path); found != answers_.end())
            answer = found->second;
        if (const auto found = responders_.find(path); found != responders_.end())
            responder = found->second;
    }
    if (responder)
        answer = responder(request);
    const auto sendAt = std::chrono::steady_clock::now() + answer.delay;
    // Sleeps in small steps so that a long delay does not hold up the destructor.
    while (!stopping_ && std::chrono::steady_clock::now() < sendAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    // The length is that of the full body even if it will be cut: with 100 bytes and cutAfter 40,
    // the client is promised 100 and gets 40.
    QByteArray head = QString("HTTP/1.1 %1 Answer\r\nContent-Length: %2\r\nConnection: close\r\n")
                          .arg(answer.status)
                          .arg(answer.body.size())
                          .toLatin1();
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    socket.write(head + "\r\n" + (answer.cutAfter < 0 ? answer.body : answer.body.left(answer.cutAfter)));
    // Everything must be written out first, since abort() throws away what is still buffered.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(patienceMs)) {
    }
    if (answer.cutAfter >= 0) {
        socket.abort();
        return;
    }
    socket.disconnectFromHost();
    // The connection may have closed at once, and then there is nothing to wait for.
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(patienceMs);
}

} // namespace borvantis::test
