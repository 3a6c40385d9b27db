/*
 * Checks the path of a plugin call: dispatch() parses the JSON request, hands method and arguments
 * to the handler registered for the channel, and the handler answers through a MethodResult. The
 * answer is posted to the MainThreadQueue, so the reply callback sees it, under the request's id,
 * once runPending() has run. Failures take the same path and arrive as an error object with a
 * code.
 */
#include "engine/src/core/platform_channels.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

#include "engine/src/core/main_thread_queue.h"

namespace engine {
namespace {

class PlatformChannelsTest : public ::testing::Test {
 protected:
  // at() throws when no reply came for the id, so a missing answer fails the test instead of
  // reading as empty JSON.
  nlohmann::json reply(uint64_t id) { return nlohmann::json::parse(replies.at(id)); }

  // Declaration order matters: channels is built from queue and its callback writes to replies, so
  // both must be constructed before it and destroyed after it.
  MainThreadQueue queue{[] {}};
  std::map<uint64_t, std::string> replies;
  PlatformChannels channels{queue,
                            [this](uint64_t id, const std::string& json) { replies[id] = json; }};
};

TEST_F(PlatformChannelsTest, CallReachesTheHandlerAndTheResultComesBackLater) {
  std::string seenMethod;
  std::string seenArguments;
  channels.registrar("window_manager")
      .setMethodHandler("window_manager", [&](std::string_view method, std::string_view arguments,
                                              std::unique_ptr<MethodResult> result) {
        seenMethod = method;
        seenArguments = arguments;
        result->success(R"({"visible":true})");
      });
  channels.dispatch("window_manager", R"({"method":"show","args":{"focus":true}})", 7);
  EXPECT_EQ(seenMethod, "show");
  EXPECT_EQ(nlohmann::json::parse(seenArguments), nlohmann::json::parse(R"({"focus":true})"));
  EXPECT_TRUE(replies.empty()) << "replies never arrive inside the call";
  queue.runPending();
  EXPECT_EQ(reply(7), nlohmann::json::parse(R"({"result":{"visible":true}})"));
}

TEST_F(PlatformChannelsTest, FailuresReplyWithAnErrorCode) {
  // One handler yields three outcomes by method name; the requests with no method, a non-object or
  // broken JSON get their error without needing an answer from it.
  channels.registrar("screen").setMethodHandler(
      "screen",
      [](std::string_view method, std::string_view, std::unique_ptr<MethodResult> result) {
        if (method == "refuse")
          result->error("denied", "No.");
        if (method == "garbage")
          result->success("{not json");
        // "ignore": the result is dropped unanswered.
      });
  struct Case {
    const char* channel;
    const char* json;
    const char* code;
  };
  const Case kCases[] = {
      {"screen", R"({"method":"refuse"})", "denied"},
      {"screen", R"({"method":"garbage"})", "bad-result"},
      {"screen", R"({"method":"ignore"})", "no-reply"},
      {"nobody", R"({"method":"show"})", "unimplemented"},
      {"screen", R"({"args":1})", "bad-request"},
      {"screen", R"([1,2])", "bad-request"},
      {"screen", "{broken", "bad-request"},
  };
  // Ids count up from 1 in table order, and the second loop restarts at 1 to pair each reply with
  // its case.
  uint64_t id = 1;
  for (const Case& c : kCases)
    channels.dispatch(c.channel, c.json, id++);
  queue.runPending();
  id = 1;
  for (const Case& c : kCases) {
    const nlohmann::json answer = reply(id++);
    ASSERT_TRUE(answer.contains("error")) << c.json;
    EXPECT_EQ(answer["error"]["code"].get<std::string>(), c.code) << c.json;
  }
}

TEST_F(PlatformChannelsTest, AResultAnswersOnlyOnce) {
  channels.registrar("p").setMethodHandler(
      "p", [](std::string_view, std::string_view, std::unique_ptr<MethodResult> result) {
        // The first answer wins: the later error neither replaces it nor shows up as a second
        // reply.
        result->success("1");
        result->error("late", "ignored");
      });
  channels.dispatch("p", R"({"method":"m"})", 1);
  queue.runPending();
  EXPECT_EQ(reply(1), nlohmann::json::parse(R"({"result":1})"));
}

TEST(PlatformChannels, AnswerAfterTheEngineIsGoneIsDropped) {
  MainThreadQueue queue([] {});
  int delivered = 0;
  // Declared outside the block so that the pending result outlives the PlatformChannels that
  // issued it.
  std::unique_ptr<MethodResult> kept;
  {
    PlatformChannels channels(queue, [&](uint64_t, const std::string&) { ++delivered; });
    channels.registrar("p").setMethodHandler(
        "p", [&](std::string_view, std::string_view, std::unique_ptr<MethodResult> result) {
          kept = std::move(result);  // answered later, asynchronously
        });
    channels.dispatch("p", R"({"method":"m"})", 1);
  }
  // Both answering and destroying the result happen after the channels are gone; the queue still
  // exists, so running it would expose any reply that slipped through.
  kept->success("true");
  kept.reset();
  queue.runPending();
  EXPECT_EQ(delivered, 0);
}

TEST(PlatformChannels, RegistrarGivesPluginsTheWindow) {
  MainThreadQueue queue([] {});
  PlatformChannels channels(queue, [](uint64_t, const std::string&) {});
  int window = 0;
  channels.setPlatformWindow(&window);
  EXPECT_EQ(channels.registrar("window_manager").platformWindow(), &window);
  // Asking twice for the same name must give the same registrar object, hence the comparison of
  // addresses.
  EXPECT_EQ(&channels.registrar("window_manager"), &channels.registrar("window_manager"));
}

}  // namespace
}  // namespace engine
