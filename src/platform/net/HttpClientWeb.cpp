// SPDX-License-Identifier: MIT
// The HTTP client in a browser: requests go through the page's fetch machinery, which
// completes them between frames; Poll hands the results over on the frame's schedule, as
// the desktop client does.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace engine {

namespace {

// What the browser reported for one request.
struct FetchResult {
    bool ended = false;
    HttpResponse response;
};

}  // namespace

struct HttpClient::Transfer {
    int id = 0;
    std::string body;  // kept alive until the browser has taken it
    Completion done;
    HttpResponse response;
    bool finished = false;
    emscripten_fetch_t* fetch = nullptr;  // while the request runs
    std::shared_ptr<FetchResult> result = std::make_shared<FetchResult>();
};

namespace {

// The browser calls back whenever a request ends, even after its client is gone, and a
// fetch closed while still running would be written to after it was freed. So requests
// are only ever closed from their own callback, and the callbacks find their transfer
// through this table, from which a cancelled or dropped transfer has been removed.
struct FetchTable {
    std::unordered_map<emscripten_fetch_t*, std::shared_ptr<FetchResult>> live;
    std::unordered_set<emscripten_fetch_t*> closing;
};

FetchTable& Table() {
    static FetchTable table;
    return table;
}

void Ended(emscripten_fetch_t* fetch) {
    FetchTable& table = Table();
    if (table.closing.count(fetch)) return;  // the close below calls back once more
    if (auto it = table.live.find(fetch); it != table.live.end()) {
        FetchResult& result = *it->second;
        result.ended = true;
        HttpResponse& r = result.response;
        if (fetch->status == 0) {
            r.networkError = true;
            r.error = fetch->statusText[0] ? fetch->statusText : "no reply (no connection, refused or timed out)";
        } else if (fetch->numBytes > HttpClient::kMaxReplyBytes) {
            r.networkError = true;
            r.error = "the reply is larger than allowed";
        } else {
            r.status = fetch->status;
            if (fetch->data && fetch->numBytes > 0) r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        }
        table.live.erase(it);
    }
    table.closing.insert(fetch);
    emscripten_fetch_close(fetch);
    table.closing.erase(fetch);
}

bool AllowedAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

HttpClient::HttpClient(World& world) : world_(world) {
    phaseHandler_ = world_.AddPhaseHandler(
        FramePhase::Input, [this] { Poll(); }, 50);
}

HttpClient::~HttpClient() {
    (void)multi_;  // curl's handle on the desktop
    world_.RemovePhaseHandler(phaseHandler_);
    for (auto& t : transfers_) {
        if (t->fetch) Table().live.erase(t->fetch);
    }
    transfers_.clear();
}

int HttpClient::Post(HttpRequest request, Completion done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->body = std::move(request.body);
    t->done = done ? std::move(done) : [](const HttpResponse&) {};
    if (request.url.empty() || !AllowedAddress(request.url)) {
        t->finished = true;
        t->response.networkError = true;
        t->response.error = request.url.empty() ? "no address to send to" : "only http and https addresses are allowed";
    } else {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "POST");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        const double seconds =
            std::isfinite(request.timeoutSeconds) && request.timeoutSeconds > 0 ? request.timeoutSeconds : 5.0;
        attr.timeoutMSecs = static_cast<unsigned long>(std::ceil(seconds * 1000.0));
        std::vector<const char*> headers;
        for (const auto& [name, value] : request.headers) {
            headers.push_back(name.c_str());
            headers.push_back(value.c_str());
        }
        headers.push_back(nullptr);
        attr.requestHeaders = headers.data();
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
        attr.onsuccess = Ended;
        attr.onerror = Ended;
        // The browser copies the headers and the body as the request starts.
        t->fetch = emscripten_fetch(&attr, request.url.c_str());
        if (t->fetch) {
            Table().live[t->fetch] = t->result;
        } else {
            t->finished = true;
            t->response.networkError = true;
            t->response.error = "the request could not be queued";
        }
    }
    const int id = t->id;
    transfers_.push_back(std::move(t));
    return id;
}

void HttpClient::Cancel(int id) {
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return;
    // The request runs on in the browser; its callback finds nothing and closes it.
    if ((*it)->fetch) Table().live.erase((*it)->fetch);
    (*it)->fetch = nullptr;
    if (polling_) {
        (*it)->done = nullptr;
        return;
    }
    transfers_.erase(it);
}

void HttpClient::Poll() {
    if (transfers_.empty()) return;
    polling_ = true;
    for (auto& t : transfers_) {
        if (t->finished || !t->result->ended) continue;
        t->finished = true;
        t->fetch = nullptr;
        t->response = std::move(t->result->response);
    }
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
    for (auto& t : finished) {
        if (t->done) t->done(t->response);
    }
}

void HttpClient::Finish(Transfer&, int) {}

}  // namespace engine
