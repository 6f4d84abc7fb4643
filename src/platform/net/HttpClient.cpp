// SPDX-License-Identifier: MIT
#include "platform/net/HttpClient.h"

// The calls go through pointers loaded on first use, which the type-checking macros of
// curl.h would not let through.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/log/Log.h"

namespace engine {

namespace {

// libcurl and its TLS, compression and name libraries (about forty) are loaded when the
// first client starts, not at every start: most runs send nothing.
#define GAME_CURL_FUNCTIONS(X) \
    X(easy_cleanup)            \
    X(easy_getinfo)            \
    X(easy_init)               \
    X(easy_setopt)             \
    X(easy_strerror)           \
    X(global_init)             \
    X(multi_add_handle)        \
    X(multi_cleanup)           \
    X(multi_info_read)         \
    X(multi_init)              \
    X(multi_perform)           \
    X(multi_remove_handle)     \
    X(slist_append)            \
    X(slist_free_all)

// One pointer for each name in the list, typed from its declaration in curl.h, so `curl.easy_init`
// is called just like curl_easy_init. They are null until GlobalInit() succeeds.
struct CurlLibrary {
#define X(name) decltype(&::curl_##name) name = nullptr;
    GAME_CURL_FUNCTIONS(X)
#undef X
};
CurlLibrary curl;

// False when libcurl cannot be loaded; the client then fails every request.
bool GlobalInit() {
    // A failed load is final: the lambda returns normally, so call_once counts it as done and
    // later clients get false without another try.
    static std::once_flag once;
    static bool loaded = false;
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            LogWarning(std::string("HTTP: cannot load libcurl: ") + (why ? why : "not found"));
            return;
        }
        // Filled on the side and copied to `curl` only once every function is found and libcurl
        // has started, so the global is never half set.
        CurlLibrary found;
        bool complete = true;
#define X(name) \
    complete = complete && (found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "curl_" #name)));
        GAME_CURL_FUNCTIONS(X)
#undef X
        if (!complete || found.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            LogWarning("HTTP: libcurl lacks a function the game uses or does not start");
            return;
        }
        curl = found;  // stays loaded for the rest of the process
        loaded = true;
    });
    return loaded;
}

// libcurl hands over the reply in pieces. Returning a count other than the one given ends the
// transfer with a write error: with 1040000 bytes held, a piece of 16384 would make 1056384, over
// the 1048576 allowed.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto& reply = *static_cast<HttpResponse*>(user);
    const size_t bytes = size * count;
    if (reply.body.size() + bytes > HttpClient::kMaxReplyBytes) {
        reply.error = "the reply is larger than allowed";
        return 0;  // aborts the transfer
    }
    reply.body.append(data, bytes);
    return bytes;
}

}  // namespace

// libcurl holds raw pointers to this object and into its body, response and error buffer, so it
// must keep one heap address while the transfer runs. When the vector grows, only the unique_ptr
// moves.
struct HttpClient::Transfer {
    int id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // kept alive for the upload
    Completion done;
    HttpResponse response;
    bool finished = false;
    std::string earlyError;  // set when the transfer could not even start
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl.easy_cleanup(easy);
        if (headers) curl.slist_free_all(headers);
    }
};

HttpClient::HttpClient(World& world) : world_(world) {
    // multi_ stays null when libcurl did not load; Post() tests it before calling through a curl
    // pointer.
    if (GlobalInit()) multi_ = curl.multi_init();
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { Poll(); }, 50);
}

HttpClient::~HttpClient() {
    world_.RemovePhaseHandler(phaseHandler_);
    for (auto& t : transfers_) {
        // Handles leave the multi handle before they are cleaned up, and the multi handle itself
        // goes last. A transfer with an earlyError never joined it.
        if (t->easy && t->earlyError.empty()) curl.multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    }
    transfers_.clear();
    if (multi_) curl.multi_cleanup(static_cast<CURLM*>(multi_));
}

int HttpClient::Post(HttpRequest request, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->body = std::move(request.body);
    // A request nobody waits for still runs to its end; only Cancel drops it.
    t->done = done ? std::move(done) : [](const HttpResponse&) {};
    t->easy = multi_ ? curl.easy_init() : nullptr;
    if (!t->easy || !multi_) {
        t->earlyError = "the HTTP machinery could not start";
    } else {
        CURL* e = t->easy;
        curl.easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl.easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy the body, which is why it was moved into the transfer first. The
        // size is given separately, so a zero byte does not cut it short.
        curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        for (const auto& [name, value] : request.headers)
            t->headers = curl.slist_append(t->headers, (name + ": " + value).c_str());
        // An empty Expect keeps curl from waiting for a "100 Continue" on larger bodies.
        t->headers = curl.slist_append(t->headers, "Expect:");
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        const double seconds =
            std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0 ? request.timeoutSeconds : 5.0;
        // Rounded up, because libcurl reads 0 as no time limit: 0.0004 s becomes 1 ms. Zero,
        // negative, infinite and NaN timeouts have already become 5 s.
        curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(seconds * 1000.0)));
        curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // A redirect is not followed: the completion gets its 3xx status like any other reply.
        curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteReply);
        curl.easy_setopt(e, CURLOPT_WRITEDATA, &t->response);
        if (request.url.empty()) {
            t->earlyError = "no address to send to";
        } else if (curl.multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
            t->earlyError = "the request could not be queued";
        }
    }
    const int id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

void HttpClient::Cancel(int id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    if ((*it)->earlyError.empty()) curl.multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
    if (polling_) {
        // Poll is walking the list: it drops the entry, which has no completion now.
        (*it)->done = nullptr;
        return;
    }
    transfers_.erase(it);
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    polling_ = true;
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl.multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl.multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        if (!t) continue;
        // The result is read first, as the message is no longer valid once its handle has been
        // removed.
        Finish(*t, static_cast<int>(msg->data.result));
        curl.multi_remove_handle(multi, t->easy);
    }
    for (auto& t : transfers_) {
        // A transfer that never joined the multi handle produces no message above, so its stored
        // reason becomes the response here.
        if (t->finished || t->earlyError.empty()) continue;
        t->response.networkError = true;
        t->response.error = t->earlyError;
        t->finished = true;
    }
    // Detach the finished (and cancelled) ones before calling out, so a completion may
    // post or cancel freely.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if ((*it)->finished || !(*it)->done) {
            finished.push_back(std::move(*it));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    polling_ = false;
    // `finished` owns the transfers until the end, so each response stays valid during its call. A
    // request posted from a completion joins transfers_ and waits for the next Poll().
    for (auto& t : finished) {
        if (t->done) t->done(t->response);
    }
}

void HttpClient::Finish(Transfer& t, int curlCode) {
    t.finished = true;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        // Any other status counts as a reply, so a 404 or 500 arrives with its body and
        // networkError false.
        if (t.response.status != 0) return;
        t.response.error = "no HTTP status in the reply";
    } else if (t.response.error.empty()) {
        t.response.error = t.errorBuffer[0] ? t.errorBuffer : curl.easy_strerror(code);
    }
    t.response.networkError = true;
    t.response.status = 0;
    // Drops a partly received reply too: if time runs out after a 200 and half a body, the
    // completion sees status 0 and an empty body.
    t.response.body.clear();
}

}  // namespace engine
