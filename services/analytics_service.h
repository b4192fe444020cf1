#pragma once
// The analytics service: plain events (a name, at most one whole-number parameter, the time, and
// the anonymous random id of this installation; never anything about the player) kept in a bounded
// queue in a local SQLite file, and sent as JSON batches by POST to the configured collector.
//
// Nothing is queued until the player agreed, and a refusal empties the queue. Nothing is sent
// unless a collector address is configured. A batch leaves the queue only when the collector
// answered 2xx; any other answer, a time-out or a dropped connection keeps it, and the next try
// waits twice as long as the last (2 s up to 5 min). Each event carries its queue id, so a collector
// can recognise a batch it already took whose answer was lost.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

class AnalyticsService {
 public:
  // The process's service; its queue file sits beside the preference store's file.
  static AnalyticsService& instance();

  AnalyticsService() = default;
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Opens (creating) the queue file; empty path: a queue in memory. False (logged) when the file
  // cannot be used; events then stay in memory for this run.
  bool open(const std::string& path);
  void close();

  // The player's answer: -1 not asked, 0 refused, 1 agreed; stored through the preference manager.
  static int consent();
  void setConsent(bool agreed);

  // Queues an event (ignored without consent). Names are 1 to 100 characters.
  void logEvent(std::string_view name);
  void logEvent(std::string_view name, std::string_view parameterName, int64_t value);
  static constexpr const char* kLoginEvent = "login";

  // Sends a batch when one is due. Cheap when nothing is queued or a send is running.
  void update();

  // False when the queue file could not be used (events then live in memory for this run).
  bool ready() const;
  size_t queued() const { return queued_; }
  bool sending() const { return inFlight_; }
  // The anonymous id, made at random on first use and kept in the preference store.
  static std::string installId();

  // Where batches go; read from the settings when the service opens. Tests set it. Only an https
  // address is taken (plain http on 127.0.0.1 only, for a collector on this machine); any other is
  // refused with an error on the log, and nothing is sent until a good one is set.
  void setCollector(std::string address);
  static bool isAcceptableCollector(const std::string& address, std::string* why = nullptr);
  // How long one send may take in all before it counts as failed.
  void setSendTimeoutMs(long ms) { sendTimeoutMs_ = ms; }
  // The clock the back-off runs on, in seconds; tests replace it.
  void setClock(std::function<double()> now) { now_ = std::move(now); }

  static constexpr size_t kMaxQueued = 1000;
  static constexpr size_t kBatchSize = 50;

 private:
  void ensureOpen();
  bool exec(const char* sql);
  void trim();
  void countQueued();
  void sendBatch();
  double now() const;

  sqlite3* db_ = nullptr;
  bool opened_ = false;
  bool usable_ = false;  // the queue file opened (else a queue in memory)
  std::string path_;
  std::string collector_;
  size_t queued_ = 0;
  bool inFlight_ = false;
  double nextAttempt_ = 0;
  double backoff_ = 0;
  long sendTimeoutMs_ = 10000;
  bool trimWarned_ = false;
  std::function<double()> now_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // lets a late answer see the service is gone
};
