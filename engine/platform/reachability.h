#pragma once
// Whether the network reaches a host: a TCP connection to a host and port, opened on its own
// thread and closed at once. Unlike an ICMP echo it needs no privileges. Nothing is sent on the
// connection.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace eng::net {

// Whether the device has a network at all: some interface other than the loopback is up with an
// address. Says nothing about whether a host answers (that is TcpProbe's job).
bool deviceHasNetwork();
// Replaces the answer (tests, scenarios); nullopt asks the system again.
void setDeviceNetworkOverride(std::optional<bool> reachable);

class TcpProbe {
 public:
  // Starts connecting; an empty host or a port outside 1..65535 finishes at once, unanswered.
  static TcpProbe start(const std::string& host, int port, int timeoutMs);
  TcpProbe() = default;

  bool done() const { return state_ && state_->done.load(); }
  // Milliseconds the connection took, or -1 when it failed, timed out or is still running.
  int time() const { return state_ ? state_->ms.load() : -1; }

 private:
  struct State {
    std::atomic<bool> done{false};
    std::atomic<int> ms{-1};
  };
  std::shared_ptr<State> state_;
};

}  // namespace eng::net
