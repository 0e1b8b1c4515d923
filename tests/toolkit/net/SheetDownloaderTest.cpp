/*
 * Runs SheetDownloader against a local HTTP server and checks what comes back to the caller. A
 * readSheet call takes a text callback and a failure action. Answers arrive while the engine
 * steps, so the tests step frames until a callback has run or time is up. An error after a request
 * could be made still reaches the text callback, as a message ending in the link, while the
 * failure action is for links no request can be made from.
 */
#include "toolkit/net/SheetDownloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"
#include "toolkit/ToolkitTestSupport.h"

namespace {

using testsupport::HttpAnswer;
using testsupport::HttpRequest;
using testsupport::LocalHttpServer;
using toolkit::SheetDownloader;

// "/echo/" is six characters long, so "/echo/a" is answered with "a" and a test can tell which
// request an answer belongs to. Unknown paths get a 404 with an empty body.
HttpAnswer route(const HttpRequest& req) {
    if (req.path == "/sheet") return HttpAnswer::reply(200, "version\n1.0.1,1.0.2\n");
    if (req.path == "/empty") return HttpAnswer::reply(200, "");
    // 100 MiB, far above the 262144 bytes the downloader accepts.
    if (req.path == "/huge") return HttpAnswer::stream(100u * 1024 * 1024, false);
    if (req.path.rfind("/echo/", 0) == 0) return HttpAnswer::reply(200, req.path.substr(6));
    return HttpAnswer::reply(404, "");
}

class SheetDownloaderTest : public toolkit_test::EngineTest {
  protected:
    // A member of the fixture, so it is built before SetUp and destroyed after TearDown.
    LocalHttpServer server{route};

    // What one readSheet hands back: the callback's texts and the failure action's runs.
    struct Outcome {
        std::vector<std::string> texts;
        int failures = 0;
    };

    // Steps the engine until done() holds. The download runs in real time, so the limit is 20
    // seconds on the clock and not a number of frames, and the short sleep keeps the loop from
    // spinning. A false result means the time ran out.
    template <class Done>
    bool stepUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            eng().step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Outcome read(const std::string& link) {
        Outcome o;
        SheetDownloader::Instance()->readSheet(
            link, [&](const std::string& text) { o.texts.push_back(text); }, [&] { ++o.failures; });
        // The result can be ignored: after a timeout both counts are still zero, and the callers'
        // checks on them fail.
        stepUntil([&] { return !o.texts.empty() || o.failures > 0; });
        // A few more frames, so that a second callback for the same request would be counted too.
        eng().stepFrames(3);
        return o;
    }
};

TEST_F(SheetDownloaderTest, DocumentOrErrorTextReachesTheCallbackOnce) {
    const std::string missing = server.url("/missing");
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/sheet";
    struct Case {
        std::string link;
        std::string text;  // a document's whole text, or how an error text ends
        bool error;
    };
    // An empty document is a success with an empty text. The 404, the refused connection and the
    // oversized answer are errors.
    const std::vector<Case> cases = {
        {server.url("/sheet"), "version\n1.0.1,1.0.2\n", false},
        {server.url("/empty"), "", false},
        {missing, "\n" + missing, true},
        {refused, "\n" + refused, true},
        {server.url("/huge"), "the answer is longer than 262144 bytes\n" + server.url("/huge"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const Outcome o = read(c.link);
        EXPECT_EQ(o.failures, 0);
        ASSERT_EQ(o.texts.size(), 1u);
        const std::string& t = o.texts[0];
        if (!c.error) {
            EXPECT_EQ(t, c.text);
            continue;
        }
        // Start and end are compared separately, because the reason between them can depend on the
        // system.
        EXPECT_EQ(t.rfind("Error downloading : ", 0), 0u) << t;
        ASSERT_GE(t.size(), c.text.size());
        EXPECT_EQ(t.substr(t.size() - c.text.size()), c.text) << t;
        // These cases leave the reason open, so the text must be longer than its two known parts
        // together. The oversized case already spells its reason out.
        if (c.text[0] == '\n') {
            EXPECT_GT(t.size(), std::string("Error downloading : ").size() + c.text.size())
                << "no reason in " << t;
        }
    }
    EXPECT_EQ(SheetDownloader::Instance()->running(), 0u);
}

TEST_F(SheetDownloaderTest, RequestThatCannotBeMadeRunsTheFailureActionAlone) {
    // An empty link, one without a scheme and one with a scheme other than HTTP.
    for (const char* link : {"", "sheet please", "ftp://127.0.0.1/sheet"}) {
        SCOPED_TRACE(link);
        const Outcome o = read(link);
        EXPECT_EQ(o.failures, 1);
        EXPECT_TRUE(o.texts.empty());
    }
}

TEST_F(SheetDownloaderTest, SeveralAtOnceEachWithItsOwnCallback) {
    std::vector<std::string> a, b;
    SheetDownloader* d = SheetDownloader::Instance();
    d->readSheet(
        server.url("/echo/a"), [&](const std::string& t) { a.push_back(t); }, nullptr);
    d->readSheet(
        server.url("/echo/b"), [&](const std::string& t) { b.push_back(t); }, nullptr);
    // Counted before the first step, while both are still under way. Their answers may come in
    // either order, hence the wait for both.
    EXPECT_EQ(d->running(), 2u);
    ASSERT_TRUE(stepUntil([&] { return !a.empty() && !b.empty(); }));
    eng().stepFrames(3);
    EXPECT_EQ(a, std::vector<std::string>{"a"});
    EXPECT_EQ(b, std::vector<std::string>{"b"});
}

// Started in one scene, answered in the next: the downloader is the same one throughout.
TEST_F(SheetDownloaderTest, OutlivesSceneLoads) {
    loadScene([](engine::Scene&) {});
    SheetDownloader* before = SheetDownloader::Instance();
    std::vector<std::string> got;
    before->readSheet(
        server.url("/echo/kept"), [&](const std::string& t) { got.push_back(t); }, nullptr);
    reloadScene();
    ASSERT_TRUE(stepUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::vector<std::string>{"kept"});
    EXPECT_EQ(SheetDownloader::Instance(), before);
}

// A downloader that goes away takes its downloads with it: no callback into it afterwards.
TEST_F(SheetDownloaderTest, DestroyedDownloaderCallsNoOneBack) {
    bool called = false;
    SheetDownloader* d = SheetDownloader::Instance();
    d->readSheet(
        server.url("/echo/late"), [&](const std::string&) { called = true; }, nullptr);
    engine::GameObject::destroy(&d->gameObject());
    eng().stepFrames(2);
    EXPECT_EQ(engine::Downloads::get().running(), 0u);
    // Gives the server's answer real time to arrive, and the frames after it would deliver it if
    // the download were still alive.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    eng().stepFrames(5);
    EXPECT_FALSE(called);
}

}  // namespace
