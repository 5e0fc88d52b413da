/*
 * Checks access by name: messages and delayed calls find methods, and fields are set and read as
 * JSON, on components registered with the Registry. Each test attaches probes to objects in the
 * fixture's scene and then looks at the probe's fields, the journal and the log, where calls that
 * reach nothing or fail are reported.
 */
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "tests/platform/core/probe.h"
#include "tests/support/fixture.h"

using namespace eng;

namespace {

struct RegistryTest : ::testing::Test, test::EngineFixture {
    std::vector<std::string> journal;
    RegistryTest() {
        test::register_probe();
        test::Probe::journal = &journal;
    }
    // The fixture base is destroyed after journal, so the shared pointer is cleared first; a probe
    // noting something during that teardown would otherwise write to a dead vector.
    ~RegistryTest() override { test::Probe::journal = nullptr; }
};

TEST_F(RegistryTest, MessagesReachMethodsByExactNameAndArgumentList) {
    auto& target = make("Controller");
    auto& p = target.add<test::Probe>();
    struct Case {
        std::string method;
        MessageArg arg;
        int reached;
        std::string logged;  // a message that reaches nothing says so, once
    } cases[] = {
        {"Ping", {}, 1, ""},
        {"Ping", 3, 0, "no method Ping(3) on \"Controller\" (Probe): nothing was called"},  // takes no argument
        {"PingWith", 4, 1, ""},
        {"PingWith", {}, 0, "no method PingWith() on \"Controller\""},  // needs one
        {"ping", ObjectRef(target), 0, "no method ping(\"Controller\")"},  // names are exact
        {"", {}, 0, ""},                                                  // an empty name sends nothing
        {"Slow", {}, 1, ""},                                              // a routine is started as one
    };
    for (auto& c : cases) {
        // Emptied for each row, so the line count below belongs to this message alone.
        log.clear();
        EXPECT_EQ(send_message(target, c.method, c.arg), c.reached) << c.method;
        ASSERT_EQ(log.lines().size(), c.logged.empty() ? 0u : 1u) << c.method;
        if (!c.logged.empty()) { EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0].text; }
    }
    // Only the first row may have counted; Ping with an argument must not fall back to the method
    // without one.
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(p.last_arg, 4);
    // Slow is still held in its wait of 0.5 s, which the 0.6 s below carry it past.
    EXPECT_EQ(scene().routines().count_owned_by(p), 1u);
    advance(0.6);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "p:Slow ends"), journal.end());
}

TEST_F(RegistryTest, ADelayedCallThatReachesNothingIsLogged) {
    auto& p = make("Controller").add<test::Probe>();
    p.invoke("Pnig", 0.1f);
    // Due at the same time as the misspelt call, to show that a miss does not hold up the next
    // one.
    p.invoke("Ping", 0.1f);
    advance(0.2);
    EXPECT_EQ(p.count, 1);
    EXPECT_EQ(log.count("no method Pnig() on \"Controller\" (Probe)"), 1);
}

TEST_F(RegistryTest, FieldsSetAndReadThroughTheRegistry) {
    auto& o = make("Holder");
    make("Friend");
    auto& p = o.add<test::Probe>();
    const TypeInfo* t = Registry::instance().find("Probe");
    ASSERT_TRUE(t);
    // Turns the text given for an object field into a reference; the number fields have no need of
    // it.
    RefResolver resolve = [&](const std::string& name) { return ObjectRef(scene().try_find_path(name)); };
    t->field("count")->set(p, 5, resolve);
    t->field("other")->set(p, "Friend", resolve);
    t->field("numbers")->set(p, Json::array({1, 2, 3}), resolve);
    EXPECT_EQ(p.count, 5);
    EXPECT_EQ(p.other.get(), scene().try_find("Friend"));
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->field("other")->get(p), Json("Friend"));
    // Text for a whole number is an error, not a 0.
    EXPECT_THROW(t->field("count")->set(p, "seven", resolve), SceneError);
}

TEST_F(RegistryTest, AFailingReceiverIsLoggedAndTheSenderGoesOn) {
    struct Thrower : Component {
        static void describe(Describer<Thrower>& d) { d.method("Ping", &Thrower::Ping); }
        void Ping() { throw SceneError("missing \"ParSound\""); }
    };
    Registry::instance().add<Thrower>("Thrower");
    auto& o = make("Both");
    // Attached ahead of the probe, so a throw that ended delivery in that order would leave the
    // probe's count at 0.
    o.add<Thrower>();
    auto& p = o.add<test::Probe>();
    EXPECT_EQ(send_message(o, "Ping"), 2);  // both were reached; one failed
    EXPECT_EQ(p.count, 1);
    EXPECT_TRUE(log.contains("\"Both\" (Thrower) message Ping: missing \"ParSound\""));
}

}  // namespace
