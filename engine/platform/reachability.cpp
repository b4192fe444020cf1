/*
 * Tells whether a non-loopback interface is running and how long a TCP connection to a host takes.
 * TcpProbe::start() shares a State with a detached thread, which resolves the host, tries its
 * addresses in turn through connectWithin() and stores the result for done() and time() to poll.
 */
#include "engine/platform/reachability.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace eng::net {
namespace {

std::optional<bool>& networkOverride() {
  static std::optional<bool> o;
  return o;
}

bool connectWithin(const addrinfo* ai, int timeoutMs) {
  const int fd = socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC, ai->ai_protocol);
  if (fd < 0) return false;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  bool ok = connect(fd, ai->ai_addr, ai->ai_addrlen) == 0;
  // A non-blocking connect usually reports EINPROGRESS. The socket turns writable when the attempt
  // ends, whether it worked or not, so SO_ERROR has to tell which.
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, timeoutMs) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
  }
  close(fd);
  return ok;
}

}  // namespace

TcpProbe TcpProbe::start(const std::string& host, int port, int timeoutMs) {
  TcpProbe probe;
  probe.state_ = std::make_shared<State>();
  if (host.empty() || port < 1 || port > 65535) {
    probe.state_->done = true;
    return probe;
  }
  // The thread owns a share of the state, so dropping the probe early is safe; the connect's
  // time-out bounds how long the thread lives.
  std::thread([st = probe.state_, host, port, timeoutMs] {
    // The clock starts before the name lookup, so the time includes the lookup and any addresses
    // that failed first.
    const auto t0 = std::chrono::steady_clock::now();
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    bool ok = false;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &res) == 0) {
      for (addrinfo* ai = res; ai && !ok; ai = ai->ai_next) ok = connectWithin(ai, timeoutMs);
      freeaddrinfo(res);
    }
    if (ok)
      st->ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - t0).count());
    // Stored after ms, so a caller that sees done() also sees the final time.
    st->done = true;
  }).detach();
  return probe;
}

bool deviceHasNetwork() {
  if (networkOverride()) return *networkOverride();
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (const ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An interface can be listed without an address, so the null test must come before sa_family
    // is read.
    if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const int family = i->ifa_addr->sa_family;
    up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

void setDeviceNetworkOverride(std::optional<bool> reachable) { networkOverride() = reachable; }

}  // namespace eng::net
