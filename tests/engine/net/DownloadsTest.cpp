/*
 * Runs real downloads against a small HTTP server on this machine and checks how each one ends. A
 * test calls start() and then steps engine frames until the callback has run, since results are
 * delivered during frames and not inside start(). The fixture's fetch() does this for a single
 * download and also checks that the callback came once and nothing is left running. Tests with
 * several downloads, cancellation or engine shutdown call start() and stepUntil() themselves.
 */
#include "engine/net/Downloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::DownloadLimits;
using engine::DownloadResult;
using engine::Downloads;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using testsupport::LocalHttpServer;

constexpr std::size_t kHundredMegabytes = 100u * 1024 * 1024;

// The routes every test's server knows.
HttpAnswer route(const HttpRequest& req) {
    if (req.path == "/sheet") return HttpAnswer::reply(200, "1.0.0,1.0.1\n\"1.0.2\"");
    if (req.path == "/empty") return HttpAnswer::reply(200, "");
    if (req.path == "/missing") return HttpAnswer::reply(404, "no such sheet");
    if (req.path == "/broken") return HttpAnswer::reply(500, "oops");
    // The length 10 is given because the third byte is zero; without it the string would end after
    // two bytes.
    if (req.path == "/garbage")
        return HttpAnswer::raw(std::string("\x01\xff\x00zz\r\n\r\n\xfe", 10));
    if (req.path == "/silent") return HttpAnswer::silent();
    if (req.path == "/huge") return HttpAnswer::stream(kHundredMegabytes, true);
    if (req.path == "/huge-unsized") return HttpAnswer::stream(kHundredMegabytes, false);
    if (req.path == "/moved") return HttpAnswer::reply(302, "", {"Location: /sheet"});
    // Redirects to itself, so following it ends only when the downloader gives up.
    if (req.path == "/loop") return HttpAnswer::reply(302, "", {"Location: /loop"});
    if (req.path == "/to-file") return HttpAnswer::reply(302, "", {"Location: file:///etc/passwd"});
    // "/echo/" is six characters, so "/echo/12345" answers "12345". A test can thus choose the
    // exact length of the body.
    if (req.path.rfind("/echo/", 0) == 0) return HttpAnswer::reply(200, req.path.substr(6));
    return HttpAnswer::reply(404, "");
}

class DownloadsTest : public enginetest::EngineTest {
  protected:
    LocalHttpServer server{route};
    Downloads& downloads = Downloads::get();

    // Frames until the condition holds, with a short real pause between them so the sockets
    // move; false if it has not held within a generous bound (a hung download, not a slow one).
    template <class Done>
    bool stepUntil(Done done) {
        // The steady clock is unaffected by changes to the system time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the deadline, so one that already holds returns true
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // One download to its end; the result, or nothing when it never ended.
    std::optional<DownloadResult> fetch(const std::string& url, DownloadLimits limits = {}) {
        std::optional<DownloadResult> got;
        int calls = 0;
        std::string why;
        // The callback writes to this function's locals by reference, and the frames that run it
        // are stepped below while they are still alive.
        const auto id = downloads.start(
            url,
            [&](const DownloadResult& r) {
                got = r;
                ++calls;
            },
            limits, &why);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(id, 0u) << why;
        if (!stepUntil([&] { return calls > 0; })) return std::nullopt;
        // A few more frames give a wrong second call the chance to show up in the count.
        step(3);
        EXPECT_EQ(calls, 1) << url;
        // Holds only if the test has no other download going when it calls fetch().
        EXPECT_EQ(downloads.running(), 0u);
        return got;
    }
};

TEST_F(DownloadsTest, EachAnswerEndsAsDocumentOrError) {
    ASSERT_TRUE(server.ok());
    DownloadLimits quick;
    // Lets "/silent" end by its own timeout after 0.3 seconds, far inside the 20 seconds
    // stepUntil() allows.
    quick.timeoutMs = 300;
    struct Case {
        std::string url;
        DownloadLimits limits;
        bool ok;
        std::string bodyOrError;  // the whole body, or a part of the error
        long status;
    };
    // Nothing listens on this port, so the connection fails before any HTTP status exists and the
    // status stays 0.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort());
    // The status is that of the last answer received: 200 for "/moved" once followed, 302 for
    // "/loop" and "/to-file", where following stops. "onnect" matches the word with either a
    // capital or a small c.
    const std::vector<Case> cases = {
        {server.url("/sheet"), {}, true, "1.0.0,1.0.1\n\"1.0.2\"", 200},
        {server.url("/empty"), {}, true, "", 200},
        {server.url("/moved"), {}, true, "1.0.0,1.0.1\n\"1.0.2\"", 200},
        {server.url("/missing"), {}, false, "404", 404},
        {server.url("/broken"), {}, false, "500", 500},
        {refused + "/sheet", {}, false, "onnect", 0},
        {server.url("/silent"), quick, false, "timed out", 0},
        {server.url("/garbage"), {}, false, "", 0},
        {server.url("/loop"), {}, false, "redirects", 302},
        {server.url("/to-file"), {}, false, "file", 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto r = fetch(c.url, c.limits);
        ASSERT_TRUE(r.has_value()) << "never ended";
        EXPECT_EQ(r->ok, c.ok) << r->error;
        EXPECT_EQ(r->status, c.status);
        if (c.ok) {
            EXPECT_EQ(r->body, c.bodyOrError);
            EXPECT_EQ(r->error, "");
        } else {
            // Needed on its own: searching for an empty text always succeeds, so for "/garbage"
            // this is the check that an error was given.
            EXPECT_NE(r->error, "");
            EXPECT_NE(r->error.find(c.bodyOrError), std::string::npos) << r->error;
            EXPECT_EQ(r->body, "");
        }
    }
}

TEST_F(DownloadsTest, AsksWithAnEmptyFormPost) {
    ASSERT_TRUE(fetch(server.url("/sheet")).has_value());
    const std::vector<HttpRequest> asked = server.requests();
    // Stops here if the count is wrong, since the lines below index the first request.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].path, "/sheet");
    // The names are looked up in lower case, and at() throws if one is missing, which fails the
    // test.
    EXPECT_EQ(asked[0].headers.at("content-length"), "0");
    EXPECT_EQ(asked[0].headers.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(asked[0].body, "");
}

// A hundred megabytes, announced or not, end as an error at the size limit: the body is not
// kept, and the server could not send much more than the limit before the game hung up.
TEST_F(DownloadsTest, AnswerPastTheSizeLimitIsAnErrorAndNotKept) {
    DownloadLimits small;
    // 256 * 1024 is 262144, the number the error text below must name.
    small.maxBytes = 256 * 1024;
    for (const char* path : {"/huge", "/huge-unsized"}) {
        SCOPED_TRACE(path);
        const auto r = fetch(server.url(path), small);
        ASSERT_TRUE(r.has_value()) << "never ended";
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->error, "the answer is longer than 262144 bytes");
        EXPECT_EQ(r->body, "");
    }
    // A loose bound, as some bytes past the limit can already be in the socket buffers when the
    // connection closes.
    EXPECT_LT(server.streamedBytes(), kHundredMegabytes);
}

TEST_F(DownloadsTest, AnswerOfExactlyTheLimitIsADocument) {
    DownloadLimits limits;
    // The limit is inclusive: "12345" is five bytes and passes, "123456" is six and fails.
    limits.maxBytes = 5;
    const auto r = fetch(server.url("/echo/12345"), limits);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->body, "12345");
    const auto over = fetch(server.url("/echo/123456"), limits);
    ASSERT_TRUE(over.has_value());
    EXPECT_FALSE(over->ok);
}

TEST_F(DownloadsTest, RequestThatCannotBeMadeStartsNothing) {
    // An empty text, one that is no address, two schemes that are not accepted, and a host without
    // a scheme. Each must give id 0 and a reason.
    for (const std::string& url :
         {std::string(), std::string("not an address"), std::string("ftp://127.0.0.1/sheet"),
          std::string("file:///etc/passwd"), std::string("127.0.0.1/sheet")}) {
        SCOPED_TRACE(url);
        bool called = false;
        std::string why;
        EXPECT_EQ(downloads.start(
                      url, [&](const DownloadResult&) { called = true; }, {}, &why),
                  0u);
        EXPECT_NE(why, "");
        // Frames in which a late callback would show, as start() itself has already returned.
        step(2);
        EXPECT_FALSE(called);
        EXPECT_EQ(downloads.running(), 0u);
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DownloadsTest, DownloadsStartedInOneFrameEachCallTheirOwnCallbackOnce) {
    std::vector<std::string> first, second, third;
    downloads.start(server.url("/echo/one"),
                    [&](const DownloadResult& r) { first.push_back(r.body); });
    downloads.start(server.url("/echo/two"),
                    [&](const DownloadResult& r) { second.push_back(r.body); });
    downloads.start(server.url("/missing"),
                    [&](const DownloadResult& r) { third.push_back(r.error); });
    // Downloads count as running as soon as start() returns, before any frame.
    EXPECT_EQ(downloads.running(), 3u);
    ASSERT_TRUE(stepUntil([&] { return !first.empty() && !second.empty() && !third.empty(); }));
    // Extra frames, so that a repeated callback would add a second entry and break the comparisons
    // with one-element lists.
    step(5);
    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, std::vector<std::string>{"two"});
    ASSERT_EQ(third.size(), 1u);
    EXPECT_NE(third[0].find("404"), std::string::npos);
}

TEST_F(DownloadsTest, CallbacksRunOnTheFrameAndMayStartOrCancelOthers) {
    std::vector<std::string> got;
    // "/silent" sends no answer, so this one is still running when the next callback cancels it.
    engine::DownloadId slow = downloads.start(
        server.url("/silent"), [&](const DownloadResult&) { got.push_back("silent"); });
    // Cancelling and starting from inside a callback changes the set of downloads while results
    // are being delivered; both must work there.
    downloads.start(server.url("/echo/a"), [&](const DownloadResult& r) {
        got.push_back(r.body);
        downloads.cancel(slow);
        downloads.start(server.url("/echo/b"),
                        [&](const DownloadResult& r2) { got.push_back(r2.body); });
    });
    EXPECT_TRUE(got.empty()) << "a callback ran before any frame";
    ASSERT_TRUE(stepUntil([&] { return got.size() >= 2; }));
    step(5);
    // No "silent" entry: a cancelled download does not call its callback.
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(downloads.running(), 0u);
}

TEST_F(DownloadsTest, EngineEndingWithDownloadsRunningCallsNoCallback) {
    bool called = false;
    downloads.start(server.url("/silent"), [&](const DownloadResult&) { called = true; });
    // Gets the download under way before the engine goes.
    step(3);
    engine.reset();
    // Reads only the local flag; the fixture's downloads reference is not touched once the engine
    // is gone.
    EXPECT_FALSE(called);
}

}  // namespace
