/*
 * Sends form posts and downloads files through libcurl, holding the caller until the exchange is
 * over while the windows keep being painted. Each call builds one Exchange, which sends the
 * request, checks a redirect with followsRedirect and sends again, all under one deadline. While
 * perform runs, the library calls back into take and progressed, which fill the body or the file
 * and report progress. Transfer and file errors come back as text in the answer, but a library
 * that won't start or refuses an option throws.
 */
#include "platform/net/http.h"

#include "platform/os/waiting.h"

#include <QDeadlineTimer>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace borvantis::net {
namespace {

// Five redirects may follow the first request, so at most six requests go out; if the sixth is
// redirected as well, run gives up.
constexpr int mostRedirects = 5;

/// One request, and the redirects that it is allowed to follow.
class Exchange {
public:
    // The deadline starts here, not at each request. The library is given pointers to this object
    // and its error buffer, so an Exchange must stay where it was built.
    explicit Exchange(const HttpOptions& options) : deadline_(options.timeLimit)
    {
        if (!easy_ || !multi_)
            throw std::runtime_error("The HTTP library cannot be started");
        // Redirects are followed here rather than by the library, which cannot hold them to the same host.
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        // An empty proxy, unlike one left unset, also overrides proxies named in the environment.
        if (options.direct)
            set(CURLOPT_PROXY, "");
        if (!options.certificateFile.isEmpty())
            set(CURLOPT_CAINFO, options.certificateFile.toLocal8Bit().constData());
        set(CURLOPT_ERRORBUFFER, detail_.data());
        set(CURLOPT_WRITEFUNCTION, &take);
        set(CURLOPT_WRITEDATA, this);
        set(CURLOPT_XFERINFOFUNCTION, &progressed);
        set(CURLOPT_XFERINFODATA, this);
        set(CURLOPT_NOPROGRESS, 0L);
    }

    void post(const QByteArray& body)
    {
        // The size is set before the body, because COPYPOSTFIELDS copies that many bytes at once.
        // The caller's array may go afterwards.
        posting_ = true;
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.constData());
    }

    /// Where a successful body goes instead of the answer.
    void saveInto(QSaveFile* file, DownloadProgress progress)
    {
        // The file is only borrowed and must outlive run.
        file_ = file;
        progress_ = std::move(progress);
    }

    HttpAnswer run(QString address)
    {
        for (int redirects = 0;; ++redirects) {
            HttpAnswer answer = once(address);
            char* next = nullptr;
            curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &next);
            // A 3xx answer that names no new address, such as 304, is returned as it is.
            if (!answer.error.isEmpty() || answer.status / 100 != 3 || next == nullptr)
                return answer;
            if (!followsRedirect(address, QString::fromUtf8(next))) {
                answer.error = QString("The server sent the request on to %1, which is not followed.").arg(next);
                return answer;
            }
            if (redirects == mostRedirects) {
                answer.error = curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS);
                return answer;
            }
            // As browsers do: only 307 and 308 repeat a post; the others fetch the new address.
            if (posting_ && answer.status != 307 && answer.status != 308) {
                set(CURLOPT_HTTPGET, 1L);
                // Once changed to a fetch it stays one, even if a later redirect is a 307.
                posting_ = false;
            }
            address = QString::fromUtf8(next);
        }
    }

private:
    // The value goes through a variadic call without conversion, so its type must be exactly what
    // the option expects: 0L, not 0.
    template <class Value>
    void set(CURLoption option, Value value)
    {
        if (const CURLcode result = curl_easy_setopt(easy_.get(), option, value); result != CURLE_OK)
            throw std::runtime_error(std::string("The HTTP library refused an option: ") + curl_easy_strerror(result));
    }

    HttpAnswer once(const QString& address)
    {
        body_.clear();
        detail_[0] = 0;
        // What is left is shared by the redirects: with a limit of 10 seconds and 4 spent, the
        // next request gets 6000 ms. Zero must stop here, since the library takes a zero timeout
        // as no limit.
        const qint64 remaining = deadline_.remainingTime();
        if (remaining == 0)
            return {.error = curl_easy_strerror(CURLE_OPERATION_TIMEDOUT)};
        set(CURLOPT_URL, address.toUtf8().constData());
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(remaining));

        const CURLcode result = perform();
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        QString error;
        // The file's error goes first, as the library would only report that writing failed.
        if (!fileError_.isEmpty())
            error = fileError_;
        else if (result != CURLE_OK)
            error = detail_[0] != 0 ? detail_.data() : curl_easy_strerror(result);
        return {.status = status, .body = body_, .error = error};
    }

    /// Waits for the library in short steps, keeping the windows painted between them.
    CURLcode perform()
    {
        curl_multi_add_handle(multi_.get(), easy_.get());
        int running = 1;
        while (running > 0 && curl_multi_perform(multi_.get(), &running) == CURLM_OK) {
            if (running > 0) {
                curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(os::repaintInterval.count()), nullptr);
                os::keepWindowsPainted();
            }
        }
        // Stands if the loop broke off before the transfer was reported done, so that an
        // unfinished transfer never passes as a success.
        CURLcode result = CURLE_RECV_ERROR;
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            if (message->msg == CURLMSG_DONE)
                result = message->data.result;
        }
        // Messages are read before this, as they do not outlast the removal. Removing the handle
        // lets the next redirect add it again.
        curl_multi_remove_handle(multi_.get(), easy_.get());
        return result;
    }

    bool answeredYes() const
    {
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        return status / 100 == 2;
    }

    static std::size_t take(const char* data, std::size_t size, std::size_t count, Exchange* exchange)
    {
        const auto length = static_cast<qint64>(size * count);
        // Only a 2xx body goes into the file; the text of an error page or redirect is kept in the
        // answer instead.
        if (exchange->file_ == nullptr || !exchange->answeredYes()) {
            exchange->body_.append(data, length);
        } else if (exchange->file_->write(data, length) != length) {
            exchange->fileError_ = exchange->file_->errorString();
            // Returning less than was offered makes the library abort the transfer.
            return 0;
        }
        return size * count;
    }

    static int progressed(Exchange* exchange, curl_off_t total, curl_off_t received, curl_off_t /*sendTotal*/,
                          curl_off_t /*sent*/)
    {
        // The library also calls when nothing has moved, so only a changed count is passed on.
        // Starting from -1 lets a first count of 0 through.
        if (exchange->progress_ && received != exchange->reported_ && exchange->answeredYes()) {
            exchange->reported_ = received;
            exchange->progress_(received, total);
        }
        return 0;
    }

    QDeadlineTimer deadline_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_{curl_multi_init(), curl_multi_cleanup};
    std::array<char, CURL_ERROR_SIZE> detail_{};
    bool posting_ = false;
    QByteArray body_;
    QSaveFile* file_ = nullptr;
    QString fileError_;
    DownloadProgress progress_;
    curl_off_t reported_ = -1;
};

} // namespace

QByteArray formBody(const std::vector<FormField>& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both parts keeps separators inside a value from splitting it: name "a b" with
        // value "1&2" becomes a%20b=1%262.
        body += name.toPercentEncoding() + '=' + value.toPercentEncoding();
    }
    return body;
}

bool followsRedirect(const QString& from, const QString& to)
{
    const QUrl origin(from);
    // A relative target is resolved against the current address first. HTTPS may follow either
    // scheme, but plain HTTP only follows HTTP, and the host must stay the same.
    const QUrl target = origin.resolved(QUrl(to));
    const bool secure = target.scheme() == "https" || (target.scheme() == "http" && origin.scheme() == "http");
    return secure && !target.host().isEmpty() && target.host() == origin.host();
}

HttpAnswer CurlHttp::post(const QString& address, const std::vector<FormField>& fields, const HttpOptions& options)
{
    Exchange exchange(options);
    exchange.post(formBody(fields));
    return exchange.run(address);
}

HttpAnswer CurlHttp::download(const QString& address, const QString& file, const DownloadProgress& progress,
                              const HttpOptions& options)
{
    // QSaveFile writes to a temporary file, and only commit puts it in place. After a failed
    // download the destructor discards it, and a file already there is left as it was.
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly))
        return {.error = QString("%1 cannot be written: %2").arg(file, target.errorString())};
    Exchange exchange(options);
    exchange.saveInto(&target, progress);
    HttpAnswer answer = exchange.run(address);
    if (answer.succeeded() && !target.commit())
        answer.error = QString("%1 cannot be written: %2").arg(file, target.errorString());
    return answer;
}

} // namespace borvantis::net
