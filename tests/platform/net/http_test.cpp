/*
 * Exchanges posts and downloads with a web server that the test itself runs, and checks both ends:
 * the answer handed back and the requests that the server noted. Each test gets a fresh folder,
 * server and client from the fixture, so counts of requests and listings of files start from
 * nothing. Answers are laid down by path before the exchange that asks for them. A refusal by the
 * server shows in the status and body, while a failed exchange shows in the error text, with
 * whatever status had arrived by then or 0.
 */
#include "platform/net/http.h"
#include "platform/os/paths.h"
#include "support/net/fake_web_server.h"
#include "support/os/run_program.h"
#include "support/values/printing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <gmock/gmock.h>

namespace borvantis::net {
namespace {

using test::FakeWebServer;
using testing::HasSubstr;

class HttpTest : public testing::Test {
protected:
    // Hidden files are listed too, so that a temporary file left behind under a dotted name would
    // also be found.
    QStringList filesHere() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    FakeWebServer server;
    CurlHttp http;
};

// A portal reads its fields in its own code page, so they go as the bytes given, in the order given.
TEST_F(HttpTest, PostsTheFieldsInOrderAsTheirBytes)
{
    server.answer("/bid", {.status = 200, .body = "ACCEPTED\r\n"});
    const HttpAnswer answer = http.post(server.address("/bid?lot=3"),
                                        {{"tender", "T/12 & 13=x+y"}, {"price", "\xA3 1,200.00"}, {"note", ""}});
    EXPECT_TRUE(answer.succeeded()) << answer.error.toStdString();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "ACCEPTED\r\n");

    ASSERT_EQ(server.requests().size(), 1);
    const FakeWebServer::Request request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/bid?lot=3");
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    // Each byte outside the plain set becomes its own escape: the slash %2F, a space %20 and not a
    // plus, the plus itself %2B. The pound sign was given as the single byte A3 and stays %A3,
    // where UTF-8 would have made it two. An empty field still goes, as "note=".
    EXPECT_EQ(request.body, "tender=T%2F12%20%26%2013%3Dx%2By&price=%A3%201%2C200.00&note=");
}

TEST_F(HttpTest, GivesTheStatusBodyAndErrorOfWhatWentWrong)
{
    server.answer("/bid", {.status = 503, .body = "Closed for tenders"});
    HttpAnswer answer = http.post(server.address("/bid"), {{"a", "1"}});
    EXPECT_FALSE(answer.succeeded());
    EXPECT_EQ(answer.status, 503);
    EXPECT_EQ(answer.body, "Closed for tenders");
    // The exchange itself went well, so there is no error text. A caller has to ask succeeded(),
    // as an empty error does not mean success.
    EXPECT_EQ(answer.error, "");

    // Three ways never to get a reply: a port where nothing is expected to listen, a scheme that
    // is not HTTP, and no address at all. The status stays 0 and the error says why.
    for (const QString& address : {QString("http://127.0.0.1:1/bid"), QString("ftp://127.0.0.1/bid"), QString("")}) {
        answer = http.post(address, {});
        EXPECT_FALSE(answer.succeeded()) << address.toStdString();
        EXPECT_EQ(answer.status, 0);
        EXPECT_NE(answer.error, "") << address.toStdString();
    }
}

TEST_F(HttpTest, DownloadsIntoTheFileWithProgress)
{
    QByteArray update(3'000'000, '\0');
    // The pattern repeats every 251 bytes, a prime, so it does not line up with blocks of the
    // usual sizes, and a block lost or put in the wrong place would show. The byte at 36, for one,
    // is 252 % 251 = 1.
    for (qsizetype at = 0; at < update.size(); ++at)
        update[at] = static_cast<char>(at * 7 % 251);
    server.answer("/update.zip", {.body = update});
    const QString file = folder.filePath("update.zip");

    std::vector<std::pair<qint64, qint64>> progress;
    const HttpAnswer answer = http.download(server.address("/update.zip"), file, [&](qint64 got, qint64 total) {
        progress.push_back({got, total});
    });
    EXPECT_TRUE(answer.succeeded()) << answer.error.toStdString();
    // The bytes go to the file, and a successful download leaves the body empty.
    EXPECT_EQ(answer.body, "");
    EXPECT_EQ(os::readFile(file), update);
    ASSERT_FALSE(progress.empty());
    const std::pair<qint64, qint64> whole{update.size(), update.size()};
    EXPECT_EQ(progress.back(), whole);
    // Pairs compare by the bytes got and then by the total, so the count may stand still but not
    // fall, and a total that is still 0 may come before the known one.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(filesHere(), QStringList{"update.zip"});
}

// A half-fetched or refused update must never stand where the whole one would.
TEST_F(HttpTest, AFailedDownloadLeavesTheFileAsItWas)
{
    const QString file = folder.filePath("update.zip");
    os::replaceFile(file, "the last good one");
    server.answer("/cut.zip", {.body = QByteArray(200'000, 'u'), .cutAfter = 70'000});
    server.answer("/refused.zip", {.status = 403, .body = "Not yours"});

    HttpAnswer answer = http.download(server.address("/cut.zip"), file);
    EXPECT_FALSE(answer.succeeded());
    // The status line arrived before the connection was cut at 70,000 of 200,000 bytes, so a
    // status of 200 alone does not prove a whole file.
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.error, "");

    answer = http.download(server.address("/refused.zip"), file);
    EXPECT_EQ(answer.status, 403);
    // The server's page of refusal is handed back in the body instead of being written over the
    // file.
    EXPECT_EQ(answer.body, "Not yours");
    EXPECT_EQ(os::readFile(file), "the last good one");
    EXPECT_EQ(filesHere(), QStringList{"update.zip"});

    answer = http.download(server.address("/refused.zip"), folder.filePath("missing/update.zip"));
    EXPECT_THAT(answer.error.toStdString(), HasSubstr("cannot be written"));
}

TEST_F(HttpTest, StopsAtTheTimeLimitAndPaintsMeanwhile)
{
    server.answer("/slow", {.body = "late", .delay = std::chrono::seconds(3)});
    bool painted = false;
    // This timer can fire only if events are handled while the post below is waiting, which is
    // what keeps the windows painted.
    QTimer::singleShot(50, [&] { painted = true; });
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = http.post(server.address("/slow"), {}, {.timeLimit = std::chrono::milliseconds(400)});
    // Two seconds lies between the limit of 400 ms and the server's delay of 3 s, so passing means
    // that the wait was given up.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(answer.succeeded());
    EXPECT_THAT(answer.error.toLower().toStdString(), HasSubstr("timed out"));
    EXPECT_TRUE(painted);
}

// A proxy named in the environment is used unless the exchange is to go straight to the server.
TEST_F(HttpTest, GoesDirectWhenToldWhateverProxyIsSet)
{
    server.answer("/bid", {.body = "OK"});
    const std::map<const char*, QByteArray> proxy = {
        {"http_proxy", "http://127.0.0.1:1"}, {"no_proxy", ""}, {"NO_PROXY", ""}};
    std::map<const char*, std::optional<QByteArray>> before;
    for (const auto& [name, value] : proxy) {
        // No value stands for a variable that was not set, which is put back by unsetting it and
        // not by making it empty.
        before[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value);
    }
    const HttpAnswer proxied = http.post(server.address("/bid"), {});
    const HttpAnswer direct = http.post(server.address("/bid"), {}, {.direct = true});
    for (const auto& [name, value] : before) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    EXPECT_FALSE(proxied.succeeded());
    EXPECT_TRUE(direct.succeeded()) << direct.error.toStdString();
    // Only the direct exchange reached the server.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(Http, FollowsARedirectOnlyToTheSameHostAndNeverDownToHttp)
{
    struct Case {
        const char* from;
        const char* to;
        bool followed;
    };
    // The host must match as a whole, whatever its case. Another port or a step up to https is
    // allowed, but a longer name that merely begins with the portal's is another host.
    for (const auto& [from, to, followed] : {
             Case{"http://portal.example.org/a", "/b", true},
             {"http://portal.example.org/a", "https://PORTAL.example.org:8443/b", true},
             {"https://portal.example.org/a", "https://portal.example.org/b?x=1", true},
             {"https://portal.example.org/a", "b", true},
             {"https://portal.example.org/a", "http://portal.example.org/b", false},
             {"https://portal.example.org/a", "//elsewhere.example.org/b", false},
             {"http://portal.example.org/a", "http://elsewhere.example.org/b", false},
             {"http://portal.example.org/a", "http://portal.example.org.evil.example/b", false},
             {"http://portal.example.org/a", "ftp://portal.example.org/b", false},
             {"http://portal.example.org/a", "file:///etc/passwd", false},
         })
        EXPECT_EQ(followsRedirect(from, to), followed) << from << " to " << to;
}

TEST_F(HttpTest, FollowsRedirectsAsTheRulesAllow)
{
    server.answer("/old", {.status = 302, .headers = {{"Location", "/new"}}});
    server.answer("/kept", {.status = 307, .headers = {{"Location", "/new"}}});
    server.answer("/new", {.body = "here"});
    // The same machine by another name is another host.
    server.answer(
        "/away",
        {.status = 301, .headers = {{"Location", QString("http://localhost:%1/new").arg(server.port()).toLatin1()}}});
    server.answer("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});

    HttpAnswer answer = http.post(server.address("/old"), {{"a", "1"}});
    EXPECT_TRUE(answer.succeeded()) << answer.error.toStdString();
    EXPECT_EQ(answer.body, "here");
    answer = http.post(server.address("/kept"), {{"a", "1"}});
    EXPECT_EQ(answer.body, "here");
    std::vector<std::pair<QByteArray, QByteArray>> seen;
    for (const auto& request : server.requests())
        seen.push_back({request.method + " " + request.target, request.body});
    // After the 302 the post turns into a GET without its fields, while the 307 repeats the method
    // and the body.
    EXPECT_EQ(seen, (std::vector<std::pair<QByteArray, QByteArray>>{
                        {"POST /old", "a=1"}, {"GET /new", ""}, {"POST /kept", "a=1"}, {"POST /new", "a=1"}}));

    answer = http.post(server.address("/away"), {});
    EXPECT_EQ(answer.status, 301);
    EXPECT_THAT(answer.error.toStdString(), HasSubstr("not followed"));
    answer = http.download(server.address("/loop"), folder.filePath("loop"));
    EXPECT_FALSE(answer.succeeded());
    EXPECT_NE(answer.error, "");
    // Four requests came from the first two posts and one from "/away". The other six are the
    // loop: the first request and five redirects followed before it was given up.
    EXPECT_EQ(server.requests().size(), 11);
    EXPECT_EQ(filesHere(), QStringList());
}

TEST(Https, ChecksTheCertificateAndNeverFallsBackToHttp)
{
    const QTemporaryDir folder;
    const QString certificate = folder.filePath("certificate.pem");
    const QString key = folder.filePath("key.pem");
    test::outputOf("openssl",
                   {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                    "/CN=portal", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate});
    FakeWebServer secure(FakeWebServer::Tls{certificate, key});
    FakeWebServer plain;
    secure.answer("/bid", {.body = "OK"});
    secure.answer("/down", {.status = 302, .headers = {{"Location", plain.address("/bid").toLatin1()}}});
    plain.answer("/bid", {.body = "OK"});

    CurlHttp http;
    HttpAnswer answer = http.post(secure.address("/bid"), {{"price", "10"}});
    EXPECT_FALSE(answer.succeeded());
    EXPECT_THAT(answer.error.toLower().toStdString(), HasSubstr("certificate"));
    // The handshake failed before any request was sent, so the price never left the client.
    EXPECT_TRUE(secure.requests().empty());

    const HttpOptions trusted{.certificateFile = certificate};
    answer = http.post(secure.address("/bid"), {{"price", "10"}}, trusted);
    EXPECT_TRUE(answer.succeeded()) << answer.error.toStdString();
    EXPECT_EQ(secure.requests().at(0).body, "price=10");

    answer = http.post(secure.address("/down"), {{"price", "10"}}, trusted);
    EXPECT_EQ(answer.status, 302);
    EXPECT_THAT(answer.error.toStdString(), HasSubstr("not followed"));
    // The redirect pointed to a server without TLS that would have answered. That it saw no
    // request shows that the fields were not sent on in the clear.
    EXPECT_TRUE(plain.requests().empty());
}

} // namespace
} // namespace borvantis::net
