/*
 * Tries the downloader against an HTTP server running inside the test process, so success,
 * redirects, size limits, timeouts and refused addresses need no outside host. SetUp registers the
 * routes and then starts the server. The fetch helpers start one request, drain the downloader
 * until its completion has run, and return the response, so a test can treat a download as a plain
 * call. Outcomes are judged by the flags and error text of the response and, in some tests, by the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/download.h"
#include "local_http_server.h"

namespace {

using eng::net::Downloader;
using eng::net::Request;
using eng::net::Response;

// Serves the routes the download tests need.
class Downloads : public ::testing::Test {
 protected:
  // Declared before the downloader, so it is destroyed after it and still stands while the
  // downloader shuts down.
  testhttp::LocalServer server;
  Downloader dl;

  void SetUp() override {
    auto& s = server.svr;
    s.Get("/doc", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"a\":1}", "application/json"); });
    // One byte over the limit, while /exact below sits right on it; together they pin the boundary
    // to the byte.
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(eng::net::kDocumentLimit + 1, 'x'), "text/plain");
    });
    s.Get("/exact", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(eng::net::kDocumentLimit, 'x'), "text/plain");
    });
    // A body that streams with no declared length, so only the running count can stop it.
    s.Get("/stream", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        static const std::string chunk(16 * 1024, 'y');
        // 8 chunks of 16 KiB make 131072 bytes, twice the 65536 named in the limit error. A failed
        // write ends the stream early by returning false.
        for (int i = 0; i < 8; ++i)
          if (!sink.write(chunk.data(), chunk.size())) return false;
        sink.done();
        return true;
      });
    });
    // Each route leads one step down: /r3 goes to /r2, /r1 and /doc, which is three redirects, and
    // /r4 needs four.
    for (int i = 1; i <= 4; ++i)
      s.Get("/r" + std::to_string(i), [i](const httplib::Request&, httplib::Response& r) {
        r.set_redirect(i == 1 ? "/doc" : "/r" + std::to_string(i - 1));
      });
    s.Get("/toftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/x"); });
    s.Get("/tofile", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    s.Get("/hang", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      r.set_content("late", "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& q, httplib::Response& r) { r.set_content(q.body, "application/json"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server.start();
  }

  Response fetch(Request r) {
    Response got;
    bool called = false;
    // The callback writes to locals by reference, so the drain below has to deliver it before this
    // function returns.
    dl.start(std::move(r), [&](const Response& res) {
      got = res;
      called = true;
    });
    EXPECT_TRUE(dl.drain(5000));
    EXPECT_TRUE(called);
    return got;
  }
  Response fetch(const std::string& path, size_t limit = eng::net::kDocumentLimit) {
    Request r;
    // A leading slash means a route on the local server; other text goes to the downloader
    // unchanged, which lets tests pass malformed addresses.
    r.url = !path.empty() && path[0] == '/' ? server.url(path) : path;
    r.maxBytes = limit;
    return fetch(r);
  }
};

TEST_F(Downloads, CompletionRunsOnlyWhenDelivered) {
  bool called = false;
  dl.get(server.url("/doc"), eng::net::kDocumentLimit, [&](const Response&) { called = true; });
  // Gives the small document time to arrive, so a flag that is still false points to delivery
  // waiting for drain, not to a slow transfer.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(called);  // finished on the worker, but not yet handed over
  EXPECT_EQ(dl.pending(), 1u);
  ASSERT_TRUE(dl.drain(5000));
  EXPECT_TRUE(called);
}

TEST_F(Downloads, DocumentAndPostBodiesArrive) {
  Response r = fetch("/doc");
  EXPECT_TRUE(r.success());
  EXPECT_EQ(r.body, "{\"a\":1}");

  Request post;
  post.url = server.url("/echo");
  post.method = "POST";
  post.body = "[{\"name\":\"x\"}]";
  r = fetch(post);
  EXPECT_TRUE(r.success());
  EXPECT_EQ(r.body, post.body);

  r = fetch("/missing");
  // An answer that came back is ok whatever its status; success() also takes the status into
  // account, so a 404 splits the two.
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.success());
  EXPECT_EQ(r.status, 404);
}

TEST_F(Downloads, RedirectsUpToThreeAreFollowed) {
  EXPECT_EQ(fetch("/r3").body, "{\"a\":1}");
  eng::LogCapture log;
  Response r = fetch("/r4");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.body.empty());
  EXPECT_NE(r.error.find("redirects more than 3"), std::string::npos) << r.error;
  EXPECT_TRUE(log.containsSubstring("/r4"));
}

TEST_F(Downloads, RedirectToAnotherSchemeIsRefused) {
  for (const char* path : {"/toftp", "/tofile"}) {
    Response r = fetch(path);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.body.empty()) << path;
    EXPECT_NE(r.error.find("another scheme"), std::string::npos) << r.error;
  }
}

TEST_F(Downloads, OtherSchemesAndMalformedAddressesNeverStart) {
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://h/", "HTTP//x", "http://",
                          "https:///path", "http://host/a b", "javascript:alert(1)", ""}) {
    eng::LogCapture log;
    Response r = fetch(url);
    EXPECT_FALSE(r.ok) << url;
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
    EXPECT_TRUE(log.containsSubstring("Download refused")) << url;
  }
}

TEST_F(Downloads, BodiesOverTheLimitAreRefusedWhole) {
  EXPECT_TRUE(fetch("/exact").success());
  for (const char* path : {"/big", "/stream"}) {
    Response r = fetch(path);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_TRUE(r.body.empty()) << path;
    EXPECT_NE(r.error.find("larger than 65536 bytes"), std::string::npos) << r.error;
  }
  // The same streamed body fits the image limit.
  Response r = fetch("/stream", eng::net::kImageLimit);
  EXPECT_TRUE(r.success());
  EXPECT_EQ(r.body.size(), 8u * 16 * 1024);
}

TEST_F(Downloads, SlowServerAndClosedPortTimeOutOrFail) {
  Request r;
  r.url = server.url("/hang");
  // Well under the 800 ms the route sleeps, so the time limit is reached before the answer.
  r.totalTimeoutMs = 200;
  Response res = fetch(r);
  EXPECT_FALSE(res.ok);
  EXPECT_NE(res.error.find("timed out"), std::string::npos) << res.error;

  // Nothing listens on the port of a server that was stopped.
  int port;
  {
    testhttp::LocalServer gone;
    gone.start();
    port = gone.port();
  }
  res = fetch("http://127.0.0.1:" + std::to_string(port) + "/doc");
  EXPECT_FALSE(res.ok);
  EXPECT_NE(res.error.find("Download failed"), std::string::npos) << res.error;
}

}  // namespace
