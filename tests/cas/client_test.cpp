#include "cas/client.h"

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <thread>

namespace zelvora::cas {
namespace {

using namespace std::chrono_literals;
using Status = Client::Status;

// Hang guards only: a wait is bounded by its limit plus a wide margin for a loaded machine.
constexpr auto Margin = 20s;

Json solve(const char* f)
{
    Json r = Json::object();
    r.set("op", "solve").set("f", f).set("order", 0).set("a", "-12").set("b", "12");
    return r;
}

// Minutes of work for Giac: the second derivative of a product of huge powers, simplified.
Json slow()
{
    Json r = Json::object();
    r.set("op", "diff").set("f", "(x+1)^4000*(x-1)^4000*(x+2)^3000").set("order", 2);
    return r;
}

/// The helper answers: the zeros of x^2 - 2 are ±√2.
void expectWorks(Client& client)
{
    const Client::Reply r = client.request(solve("x^2-2"), 60s);
    ASSERT_EQ(r.status, Status::Answered);
    ASSERT_TRUE(r.answer["ok"].boolean()) << r.answer.dump();
    const auto& values = r.answer["values"].array();
    ASSERT_EQ(values.size(), 2u) << r.answer.dump();
    EXPECT_EQ(values[0].text("text"), "-√2");
    EXPECT_EQ(values[1].text("text"), "√2");
}

TEST(Client, StartsTheHelperOnlyWhenAsked)
{
    Client client(ZELVORA_CAS_PATH);
    EXPECT_EQ(client.pid(), 0);
    expectWorks(client);
    EXPECT_NE(client.pid(), 0);
    expectWorks(client);
    EXPECT_EQ(client.starts(), 1);
}

TEST(Client, RecoversFromAHelperKilledMidComputation)
{
    Client client(ZELVORA_CAS_PATH);
    expectWorks(client);
    const pid_t pid = client.pid();
    auto pending = std::async(std::launch::async, [&] { return client.request(slow(), 120s); });
    std::this_thread::sleep_for(200ms); // the request is sent and Giac is at work
    ::kill(pid, SIGKILL);
    ASSERT_EQ(pending.wait_for(Margin), std::future_status::ready);
    EXPECT_EQ(pending.get().status, Status::Died);
    expectWorks(client);
    EXPECT_EQ(client.starts(), 2);
}

TEST(Client, AbandonsAComputationAtItsLimitOrOnCancel)
{
    Client client(ZELVORA_CAS_PATH);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.request(slow(), 300ms).status, Status::TimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 300ms + Margin);
    expectWorks(client); // no trace of the abandoned computation

    std::atomic<bool> cancel{false};
    auto pending = std::async(std::launch::async, [&] { return client.request(slow(), 120s, &cancel); });
    std::this_thread::sleep_for(100ms);
    cancel = true;
    ASSERT_EQ(pending.wait_for(Margin), std::future_status::ready);
    EXPECT_EQ(pending.get().status, Status::Cancelled);
    expectWorks(client);
}

TEST(Client, SurvivesInputThatWouldCrashGiac)
{
    Client client(ZELVORA_CAS_PATH);
    // Giac's parser overflows its stack on thousands of nested brackets; the helper refuses them.
    const std::string deep = std::string(50000, '(') + "x" + std::string(50000, ')');
    for (const std::string& f : {deep, std::string("system(\"true\")"), std::string("x.5"), std::string(30000, 'x')}) {
        const Client::Reply r = client.request(solve(f.c_str()), 60s);
        ASSERT_EQ(r.status, Status::Answered);
        EXPECT_FALSE(r.answer["ok"].boolean());
    }
    const Client::Reply r = client.request(Json(std::string("not an object")), 60s);
    EXPECT_EQ(r.status, Status::Answered);
    expectWorks(client);
    EXPECT_EQ(client.starts(), 1);
}

TEST(Client, SaysWhatWentWrongWithAHelperThatMisbehaves)
{
    struct Row {
        const char* helper;
        Status status;
    } rows[] = {
        {STAND_INS "/crashes", Status::Died},
        {STAND_INS "/babbles", Status::Died},
        {STAND_INS "/hangs", Status::TimedOut},
        {STAND_INS "/absent", Status::Unavailable},
    };
    for (const Row& row : rows) {
        Client client(row.helper);
        for (int i = 0; i < 2; ++i) { // and again, with a fresh helper
            const Client::Reply r = client.request(solve("x"), 500ms);
            EXPECT_EQ(r.status, row.status) << row.helper;
            EXPECT_EQ(client.pid(), 0) << row.helper; // nothing left running
        }
    }
}

} // namespace
} // namespace zelvora::cas
