/*
 * Runs HTTP transfers one at a time on a worker thread. A job goes from start() into queue_,
 * through run() and perform() into finished_, and deliver() takes it out and calls its completion
 * on the calling thread. m_ guards both containers and the stop flag, while atomics let pending()
 * and an idle deliver() answer without the lock. A refused address skips the worker but leaves by
 * the same way, so the caller hears of it through its completion too.
 */
#include "engine/platform/download.h"

#include <curl/curl.h>

#include <chrono>

#include "engine/core/log.h"

namespace eng::net {
namespace {

std::once_flag curlInit;

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string schemeOf(const std::string& url) {
  if (startsWith(url, "https://")) return "https";
  if (startsWith(url, "http://")) return "http";
  return {};
}

struct Sink {
  std::string body;
  size_t limit = 0;
  bool overLimit = false;
};

// curl hands over the body in pieces of size * n bytes and aborts when the returned count differs.
// The check comes before the append, so body never grows past limit: with a limit of 100 and 90
// bytes held, a piece of 10 still fits and one of 11 is refused whole.
size_t writeBody(char* data, size_t size, size_t n, void* user) {
  auto* s = static_cast<Sink*>(user);
  const size_t len = size * n;
  if (s->body.size() + len > s->limit) {
    s->overLimit = true;
    return 0;  // makes curl stop the transfer with a write error
  }
  s->body.append(data, len);
  return len;
}

}  // namespace

bool isFetchableUrl(const std::string& url, std::string* why) {
  auto fail = [&](const char* w) {
    if (why) *why = w;
    return false;
  };
  const std::string scheme = schemeOf(url);
  if (scheme.empty()) return fail("only http and https addresses are fetched");
  // The 3 is the length of "://", so the host of an https address starts at index 8.
  const size_t hostStart = scheme.size() + 3;
  if (url.size() <= hostStart || url[hostStart] == '/' || url[hostStart] == ':')
    return fail("the address has no host");
  // Read as unsigned, bytes from 0x80 up pass this test; as negative signed values they would
  // count as control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return fail("the address holds a space or a control character");
  return true;
}

Downloader::Downloader() {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Downloader::~Downloader() {
  {
    // Setting the flag under the lock means the worker cannot miss the wake-up between testing its
    // condition and going to sleep. Queued jobs are dropped without their completions being
    // called.
    std::lock_guard lk(m_);
    stop_ = true;
    queue_.clear();
  }
  cv_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void Downloader::start(Request r, Completion done) {
  std::string why;
  Job job{std::move(r), std::move(done), {}};
  // Counted before the job can reach deliver(), which subtracts it again; in the other order the
  // unsigned count could wrap below zero.
  outstanding_.fetch_add(1);
  std::lock_guard lk(m_);
  if (!isFetchableUrl(job.req.url, &why)) {
    job.res.error = "Download refused: " + why + ": \"" + job.req.url + "\"";
    finished_.push_back(std::move(job));
    anyFinished_.store(true);
    return;
  }
  queue_.push_back(std::move(job));
  // The worker starts with the first request, so a game that fetches nothing runs no extra thread.
  if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  cv_.notify_one();
}

void Downloader::get(const std::string& url, size_t maxBytes, Completion done) {
  Request r;
  r.url = url;
  r.maxBytes = maxBytes;
  start(std::move(r), std::move(done));
}

size_t Downloader::deliver() {
  if (!anyFinished_.load(std::memory_order_acquire)) return 0;
  std::vector<Job> ready;
  {
    std::lock_guard lk(m_);
    // Swapping the list out lets completions run without the lock, so one of them may call start()
    // without a deadlock.
    ready.swap(finished_);
    anyFinished_.store(false);
  }
  for (Job& j : ready) {
    if (!j.res.ok) log::warning(j.res.error);
    // Subtracted before the completion runs, so pending() called from inside it no longer counts
    // this job.
    outstanding_.fetch_sub(1);
    if (j.done) j.done(j.res);
  }
  return ready.size();
}

size_t Downloader::pending() const { return outstanding_.load(); }

bool Downloader::drain(long timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (pending() > 0) {
    deliver();
    if (pending() == 0) break;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void Downloader::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lk(m_);
      cv_.wait(lk, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
    }
    // The transfer runs unlocked, so start() and deliver() do not wait for the network.
    job.res = perform(job.req);
    std::lock_guard lk(m_);
    --running_;
    finished_.push_back(std::move(job));
    anyFinished_.store(true, std::memory_order_release);
  }
}

Response Downloader::perform(const Request& r) {
  Response res;
  CURL* c = curl_easy_init();
  if (!c) {
    res.error = "Download failed: could not start a transfer for \"" + r.url + "\"";
    return res;
  }
  Sink sink;
  sink.limit = r.maxBytes;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const std::string scheme = schemeOf(r.url);
  curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect keeps the scheme the request started with.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, r.totalTimeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // Refuses early when the server announces a size over the limit; writeBody catches a body whose
  // size is not known beforehand.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  curl_slist* headers = nullptr;
  if (r.method == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the bytes, so r.body must stay unchanged until the
    // transfer ends.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    headers = curl_slist_append(headers, ("Content-Type: " + r.contentType).c_str());
    headers = curl_slist_append(headers, "Expect:");  // no one-second wait for a "100 Continue"
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  }
  const CURLcode rc = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &res.status);
  if (rc == CURLE_OK) {
    res.ok = true;
    res.body = std::move(sink.body);
  } else if (sink.overLimit || rc == CURLE_FILESIZE_EXCEEDED) {
    res.error = "Download refused: \"" + r.url + "\" is larger than " + std::to_string(r.maxBytes) + " bytes";
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    res.error = "Download failed: \"" + r.url + "\" redirects more than 3 times";
  } else if (rc == CURLE_UNSUPPORTED_PROTOCOL) {
    res.error = "Download refused: \"" + r.url + "\" redirects to another scheme";
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    res.error = "Download failed: \"" + r.url + "\" timed out (" + (errbuf[0] ? errbuf : curl_easy_strerror(rc)) + ")";
  } else {
    res.error = "Download failed: \"" + r.url + "\": " + (errbuf[0] ? errbuf : curl_easy_strerror(rc));
  }
  if (!res.ok) res.body.clear();
  // curl does not copy the header list either, so it is freed only after the transfer.
  if (headers) curl_slist_free_all(headers);
  curl_easy_cleanup(c);
  return res;
}

Downloader& downloads() {
  static Downloader d;
  return d;
}

}  // namespace eng::net
