#pragma once
// A real HTTP server on 127.0.0.1 on a free port, run on its own thread for the length of a test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testhttp {

class LocalServer {
 public:
  httplib::Server svr;

  // Call after the routes are set.
  void start() {
    port_ = svr.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr.listen_after_bind(); });
    while (!svr.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    svr.stop();
    if (thread_.joinable()) thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = -1;
  std::thread thread_;
};

}  // namespace testhttp
