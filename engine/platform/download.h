#pragma once
// Downloads over HTTP(S) on a worker thread; the results are handed back on the main thread.
//
// Only http and https addresses are fetched. A redirect is followed at most three times and only to
// the scheme the request started with, so an https request never drops to http (nor to any other
// protocol). Each request has a connect time-out and a time-out on the whole transfer, and a size
// limit: a body over it is cut off and reported as a failure, never handed on in part.
//
// Callers queue requests with get()/post(); the worker runs them one after another; deliver() (run
// once per frame by DownloadSystem) calls the completion of each finished request on the caller's
// thread, so game code never sees another thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/world.h"

namespace eng::net {

// The largest body of each kind of download.
inline constexpr size_t kDocumentLimit = 64 * 1024;
inline constexpr size_t kImageLimit = 4 * 1024 * 1024;

struct Request {
  std::string url;
  std::string method = "GET";  // GET or POST
  std::string body;            // POST only
  std::string contentType = "application/json";
  size_t maxBytes = kDocumentLimit;
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
};

struct Response {
  bool ok = false;    // the transfer completed within every limit (any HTTP status)
  long status = 0;    // the HTTP status of the last response, 0 when none came
  std::string body;   // empty unless ok
  std::string error;  // why it failed, naming the address, when !ok
  bool success() const { return ok && status >= 200 && status < 300; }
};

using Completion = std::function<void(const Response&)>;

// Whether `url` may be fetched (http or https with a host); `why` says what is wrong otherwise.
bool isFetchableUrl(const std::string& url, std::string* why = nullptr);

class Downloader {
 public:
  Downloader();
  ~Downloader();  // cancels what is queued, waits for the running transfer (its time-outs bound that)
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // Queues the request. A refused address completes at the next deliver() with the reason.
  void start(Request r, Completion done);
  void get(const std::string& url, size_t maxBytes, Completion done);

  // Runs the completions of finished requests; returns how many ran.
  size_t deliver();
  // Requests queued, running or waiting for deliver().
  size_t pending() const;
  // Blocks until nothing is pending or `timeoutMs` has passed, delivering as it goes (tests, tools).
  bool drain(long timeoutMs);

 private:
  struct Job {
    Request req;
    Completion done;
    Response res;
  };
  void run();
  static Response perform(const Request& r);

  mutable std::mutex m_;
  std::condition_variable cv_;
  std::deque<Job> queue_;
  std::vector<Job> finished_;
  std::atomic<size_t> outstanding_{0};  // lets an idle frame skip the lock
  std::atomic<bool> anyFinished_{false};
  size_t running_ = 0;
  bool stop_ = false;
  std::thread worker_;
};

// The process's downloader, made on first use.
Downloader& downloads();

// Hands finished downloads to the main thread once per frame.
class DownloadSystem : public EngineSystem {
 public:
  explicit DownloadSystem(Downloader& d) : d_(d) {}
  void endOfFrame(World&) override { d_.deliver(); }

 private:
  Downloader& d_;
};

}  // namespace eng::net
