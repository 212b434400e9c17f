// The message bus: table semantics, snapshots, listener identity and the trace of every dispatch.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "platform/base/Log.h"
#include "platform/scene/Behaviour.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

// Each recorder writes to the list its pointer names, so recorders sharing one list leave a single
// record of the order of calls across listeners.
struct Recorder {
    std::vector<std::string>* calls;
    std::string id;
    // A null entity is written as "null" and an entity with an empty key leaves nothing after the
    // colon, so "a:null" and "a:" tell the two kinds of dispatch apart.
    void OnMsg(const MessageEntity* me) { calls->push_back(id + ":" + (me ? me->Key : std::string("null"))); }
    void OnOther(const MessageEntity*) { calls->push_back(id + ":other"); }
};

class Bus : public ::testing::Test {
protected:
    // The listener table is static and outlives a test, so each test starts by emptying it; a
    // leftover listener would add calls to the record.
    void SetUp() override { MessageCenter::ClearMsgListener(); }
    // Listeners declared in a test body are already destroyed when this runs, so their entries
    // must go before anything dispatches to them again.
    void TearDown() override { MessageCenter::ClearMsgListener(); }
    std::vector<std::string> calls;
};

TEST_F(Bus, DuplicatesAreCalledTwiceAndOneRemovalTakesTheLastOccurrence) {
    Recorder a{&calls, "a"}, b{&calls, "b"};
    MessageCenter::AddMsgListener("M", Listen(&a, &Recorder::OnMsg));
    MessageCenter::AddMsgListener("M", Listen(&b, &Recorder::OnMsg));
    MessageCenter::AddMsgListener("M", Listen(&a, &Recorder::OnMsg));
    MessageEntity me("k");
    MessageCenter::DispatchMessage("M", me);
    // Calls follow the order of subscription, and the second subscription of a is kept as an entry
    // of its own instead of being merged with the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:k", "b:k", "a:k"}));

    // Built separately, equal by object and method: the last "a" goes, the order of the rest stays.
    MessageCenter::RemoveMsgListener("M", Listen(&a, &Recorder::OnMsg));
    calls.clear();
    MessageCenter::DispatchMessage("M", me);
    // Had the first "a" been removed instead, the record would read b:k, a:k.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:k", "b:k"}));

    // Same object, other method, and same method, other object: not equal, nothing removed.
    Recorder a2{&calls, "a"};
    // Here a2 carries the same list and id as a, so a comparison by content would wrongly match
    // it; only the object's address sets the two apart.
    MessageCenter::RemoveMsgListener("M", Listen(&a, &Recorder::OnOther));
    MessageCenter::RemoveMsgListener("M", Listen(&a2, &Recorder::OnMsg));
    // Removing from a name that was never subscribed must not create an entry for it, which the
    // HasEntry check below confirms.
    MessageCenter::RemoveMsgListener("Nobody", Listen(&a, &Recorder::OnMsg));
    EXPECT_EQ(MessageCenter::ListenerCount("M"), 2);
    EXPECT_FALSE(MessageCenter::HasEntry("Nobody"));
}

TEST_F(Bus, EmptiedEntryStaysAndDispatchesNothing) {
    Recorder a{&calls, "a"};
    MessageCenter::AddMsgListener("M", Listen(&a, &Recorder::OnMsg));
    MessageCenter::RemoveMsgListener("M", Listen(&a, &Recorder::OnMsg));
    // HasEntry and ListenerCount answer different questions: the name stays known after its last
    // listener has left, with a count of zero.
    EXPECT_TRUE(MessageCenter::HasEntry("M"));
    EXPECT_EQ(MessageCenter::ListenerCount("M"), 0);
    // Three ways to have nobody to call: an emptied entry, a name without an entry and an empty
    // name. None may throw or record a call.
    MessageCenter::DispatchMessage("M");
    MessageCenter::DispatchMessage("Unknown");
    MessageCenter::DispatchMessage("");
    EXPECT_TRUE(calls.empty());
    MessageCenter::ClearMsgListener();
    EXPECT_FALSE(MessageCenter::HasEntry("M"));
}

// Listeners that change the table while a dispatch runs over it.
struct Mutator {
    std::vector<std::string>* calls;
    Recorder* late;
    // Null in late or victim switches that change off. The test fills the fields by position, so
    // their order matters.
    Recorder* victim;
    bool clear = false;
    void OnMsg(const MessageEntity*) {
        // Recorded before the table is touched, so the call shows up whichever change follows.
        calls->push_back("mutator");
        if (late) MessageCenter::AddMsgListener("M", Listen(late, &Recorder::OnMsg));
        if (victim) MessageCenter::RemoveMsgListener("M", Listen(victim, &Recorder::OnMsg));
        // The clear comes last, so it would also wipe out a listener added just above.
        if (clear) MessageCenter::ClearMsgListener();
    }
};

TEST_F(Bus, DispatchRunsOverTheListAsItStoodWhenItBegan) {
    Recorder late{&calls, "late"}, victim{&calls, "victim"};
    struct Case {
        const char* what;
        bool addLate, removeVictim, clear;
        // Here first is the record of the dispatch during which the table changes, and second that
        // of the next one, with the changes switched off.
        std::vector<std::string> first, second;
    };
    // In the removal case the list is mutator, victim when the dispatch begins. The mutator
    // removes victim before its turn, yet victim is still called; the next dispatch finds the
    // mutator alone.
    const std::vector<Case> cases = {
        {"add during dispatch", true, false, false, {"mutator", "victim:"}, {"mutator", "victim:", "late:"}},
        {"remove during dispatch", false, true, false, {"mutator", "victim:"}, {"mutator"}},
        {"clear during dispatch", false, false, true, {"mutator", "victim:"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCenter::ClearMsgListener();
        Mutator m{&calls, c.addLate ? &late : nullptr, c.removeVictim ? &victim : nullptr, c.clear};
        MessageCenter::AddMsgListener("M", Listen(&m, &Mutator::OnMsg));
        MessageCenter::AddMsgListener("M", Listen(&victim, &Recorder::OnMsg));
        calls.clear();
        // An entity is passed, with an empty key, hence "victim:" and not "victim:null" in the
        // expected records.
        MessageCenter::DispatchMessage("M", MessageEntity());
        EXPECT_EQ(calls, c.first);
        // The mutator is still subscribed in two of the cases, so its switches are turned off to
        // let the second dispatch show the table just as the first one left it.
        m.late = nullptr;
        m.victim = nullptr;
        m.clear = false;
        calls.clear();
        MessageCenter::DispatchMessage("M", MessageEntity());
        EXPECT_EQ(calls, c.second);
    }
}

// The one listener of a name, dispatched again and again, changing the table during its call or going
// away between calls.
struct Lone : Object {
    std::vector<std::string>* calls = nullptr;
    Recorder* late = nullptr;
    bool removeSelf = false, clear = false;
    void OnMsg(const MessageEntity*) {
        calls->push_back("lone");
        if (late) MessageCenter::AddMsgListener("M", Listen(late, &Recorder::OnMsg));
        // A listener built anew from this and the same method equals the subscribed one, so no
        // handle from the subscription has to be kept.
        if (removeSelf) MessageCenter::RemoveMsgListener("M", Listen(this, &Lone::OnMsg));
        if (clear) MessageCenter::ClearMsgListener();
    }
};

TEST_F(Bus, LoneListenerSeesItsChangesFromTheNextDispatchOn) {
    Recorder late{&calls, "late"};
    struct Case {
        const char* what;
        bool addLate, removeSelf, clear;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {"add during its call", true, false, false, {"lone", "late:null"}},
        {"remove itself during its call", false, true, false, {}},
        {"clear during its call", false, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageCenter::ClearMsgListener();
        Lone l;
        l.calls = &calls;
        MessageCenter::AddMsgListener("M", Listen(&l, &Lone::OnMsg));
        // A first dispatch with no change switched on. The one that changes the table is then the
        // second for this name, which takes the bus's short path for a lone listener.
        MessageCenter::DispatchMessage("M");
        l.late = c.addLate ? &late : nullptr;
        l.removeSelf = c.removeSelf;
        l.clear = c.clear;
        calls.clear();
        MessageCenter::DispatchMessage("M");
        // Whatever the listener does to the table, its own call is the only one in this dispatch:
        // a late listener added now has to wait.
        EXPECT_EQ(calls, (std::vector<std::string>{"lone"}));
        l.late = nullptr;
        l.removeSelf = l.clear = false;
        calls.clear();
        MessageCenter::DispatchMessage("M");
        // With the switches off again, this dispatch shows the changed table: late joins in the
        // first case, and nobody is left in the other two.
        EXPECT_EQ(calls, c.after);
    }

    // Destroyed between two dispatches, untraced: skipped.
    MessageCenter::ClearMsgListener();
    // Held by pointer so that the test can choose the moment of destruction while the subscription
    // is still in place.
    auto gone = std::make_unique<Lone>();
    gone->calls = &calls;
    MessageCenter::AddMsgListener("M", Listen(gone.get(), &Lone::OnMsg));
    calls.clear();
    MessageCenter::DispatchMessage("M");
    gone.reset();
    MessageCenter::DispatchMessage("M");
    // The single entry comes from the dispatch before the reset. A call on the destroyed object
    // would have added a second one or crashed.
    EXPECT_EQ(calls, (std::vector<std::string>{"lone"}));
}

// A listener that dispatches its own name again: the inner dispatch clears the table, the outer one
// still finishes over its own list.
struct Reentrant {
    std::vector<std::string>* calls;
    // Counts the calls so far; it is never lowered, so only the very first call dispatches again.
    int depth = 0;
    void OnMsg(const MessageEntity*) {
        calls->push_back("reentrant" + std::to_string(depth));
        // The depth goes up before the nested dispatch starts. The inner call therefore sees 1 and
        // returns, where an increment after it would recurse without end.
        if (depth++ == 0) {
            MessageCenter::DispatchMessage("M");
            // Runs in the outer call once the inner dispatch has returned, while the outer one
            // still has a listener left to call.
            MessageCenter::ClearMsgListener();
        }
    }
};

TEST_F(Bus, NestedDispatchesOfOneNameEachKeepTheirList) {
    Reentrant r{&calls};
    Recorder after{&calls, "after"};
    MessageCenter::AddMsgListener("M", Listen(&r, &Reentrant::OnMsg));
    MessageCenter::AddMsgListener("M", Listen(&after, &Recorder::OnMsg));
    MessageCenter::DispatchMessage("M");
    // The outer call records reentrant0, then the inner dispatch records reentrant1 and its own
    // after:null. The table is cleared, and the outer dispatch still delivers the last after:null
    // from its list.
    EXPECT_EQ(calls, (std::vector<std::string>{"reentrant0", "reentrant1", "after:null", "after:null"}));
    EXPECT_FALSE(MessageCenter::HasEntry("M"));
}

// Names that share their length, their first and their last bytes, and names read from one buffer
// whose text changes: each dispatch reaches its own name's listeners only.
TEST_F(Bus, RepeatedAndLookalikeNamesReachOnlyTheirOwnListeners) {
    // Neighbouring names differ as little as possible: PlayerAnim and PlayerAnin in the last byte,
    // Scare and Score in the middle one, the two LongerName entries only in an inner part. A
    // lookup that compares just length and ends would mix them up.
    const std::vector<std::string> names = {"A",
                                            "B",
                                            "ab",
                                            "ac",
                                            "Scare",
                                            "Score",
                                            "Short7x",
                                            "PlayerAnim",
                                            "PlayerAnin",
                                            "Countdown_Left_1",
                                            "Countdown_Left_2",
                                            "LongerName_Alpha_End",
                                            "LongerName_Bravo_End"};
    std::vector<Recorder> recorders;
    recorders.reserve(names.size());
    // The vector is filled before the bus is given the address of an element. Growing it later
    // could move the recorders and leave the bus with stale pointers.
    for (const auto& n : names) recorders.push_back({&calls, n});
    for (size_t i = 0; i < names.size(); ++i)
        MessageCenter::AddMsgListener(names[i], Listen(&recorders[i], &Recorder::OnMsg));
    std::string buffer;
    // The second round comes back to each name after others have been sent in between, so anything
    // remembered from the first round must still fit the name.
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < names.size(); ++i) {
            buffer = names[i];  // same storage, new text
            calls.clear();
            // Sent twice in a row, so that a name is looked up both right after a different one
            // and right after itself.
            MessageCenter::DispatchMessage(buffer);
            MessageCenter::DispatchMessage(buffer);
            EXPECT_EQ(calls, (std::vector<std::string>{names[i] + ":null", names[i] + ":null"})) << names[i];
        }
    // A change to the list last dispatched is seen by the next dispatch, and a name first sent with no
    // entry reaches the listener added since.
    calls.clear();
    // This name already had its own listener and was the last one sent, so a list remembered from
    // that dispatch would miss the addition.
    MessageCenter::AddMsgListener(names.back(), Listen(&recorders[0], &Recorder::OnMsg));
    MessageCenter::DispatchMessage(names.back());
    // The second entry reads A because a recorder writes its own id, not the name of the message.
    EXPECT_EQ(calls, (std::vector<std::string>{names.back() + ":null", "A:null"}));
    for (const std::string unknown : {"Fresh", "FreshLongerName_Of_Twenty"}) {
        calls.clear();
        // Nobody listens yet, so this records nothing. If the bus remembered that result past the
        // next subscription, the following dispatch would stay silent as well.
        MessageCenter::DispatchMessage(unknown);
        MessageCenter::AddMsgListener(unknown, Listen(&recorders[1], &Recorder::OnMsg));
        MessageCenter::DispatchMessage(unknown);
        EXPECT_EQ(calls, (std::vector<std::string>{"B:null"})) << unknown;
    }
}

// Methods reached in the different ways a class can hold them.
struct Base1 {
    std::vector<std::string>* calls = nullptr;
    virtual ~Base1() = default;
    virtual void OnVirtual(const MessageEntity*) { calls->push_back("base virtual"); }
};
// Being the second base, its part of a Derived object normally starts at another address than the
// object itself, so a call has to shift the pointer first.
struct Base2 {
    std::string tag = "second base";
    std::vector<std::string>* out = nullptr;
    // Reads both members through this, so a pointer that was not shifted would show up as a wrong
    // tag or a crash.
    void OnSecond(const MessageEntity*) { out->push_back(tag); }
};
struct Derived : Base1, Base2 {
    void OnVirtual(const MessageEntity*) override { calls->push_back("derived virtual"); }
    void OnConst(const MessageEntity*) const { calls->push_back("const"); }
};
// A plain function has no object to carry the list, so it goes through this pointer, which must be
// set before PlainListener is called.
std::vector<std::string>* g_plainCalls = nullptr;
void PlainListener(const MessageEntity*) {
    g_plainCalls->push_back("plain");
}

TEST_F(Bus, VirtualSecondBaseConstAndPlainListenersReachTheirTargets) {
    Derived d;
    d.calls = &calls;
    d.out = &calls;
    g_plainCalls = &calls;
    const Derived& cd = d;
    // As a method of the derived class, the second base's method moves the object to that base.
    void (Derived::*second)(const MessageEntity*) = &Base2::OnSecond;
    // Object and method are both named through the base, yet the call must still arrive at the
    // override in Derived.
    MessageCenter::AddMsgListener("M", Listen(static_cast<Base1*>(&d), &Base1::OnVirtual));
    MessageCenter::AddMsgListener("M", Listen(&d, second));
    MessageCenter::AddMsgListener("M", Listen(&cd, &Derived::OnConst));
    MessageCenter::AddMsgListener("M", &PlainListener);
    MessageCenter::DispatchMessage("M");
    EXPECT_EQ(calls, (std::vector<std::string>{"derived virtual", "second base", "const", "plain"}));
    // The shifted method pointer and the plain function must also compare equal on removal, or the
    // count below would stay at 4 and not drop to 2.
    MessageCenter::RemoveMsgListener("M", Listen(&d, second));
    MessageCenter::RemoveMsgListener("M", &PlainListener);
    EXPECT_EQ(MessageCenter::ListenerCount("M"), 2);
}

TEST(MessageEntityValue, PresentOnlyWhenBuiltWithValues) {
    EXPECT_FALSE(MessageEntity("Ready").HasValue());
    // An empty list of values counts as no value at all, just like a key on its own.
    EXPECT_FALSE(MessageEntity("k", std::vector<MessageValue>{}).HasValue());
    // The first argument is the key, left empty here, and what follows becomes the values.
    MessageEntity one({}, true);
    ASSERT_TRUE(one.HasValue());
    EXPECT_EQ(one.Count(), 1u);
    EXPECT_TRUE(one[0].IsBool());
    EXPECT_TRUE(one[0].AsBool());
    // A string literal also converts to bool, so reading the first value back as a string shows
    // that it was stored as text.
    MessageEntity mixed("Sad2", "失物6", 5, 2.5);
    ASSERT_EQ(mixed.Count(), 3u);
    EXPECT_EQ(mixed[0].AsString(), "失物6");
    EXPECT_TRUE(mixed[1].IsInt());
    EXPECT_TRUE(mixed[2].IsFloat());
    // An integer value can be read as a float: 5 gives 5.0.
    EXPECT_FLOAT_EQ(mixed[1].AsFloat(), 5.0f);
}

// A listener on a scene object: destroyed without unsubscribing, it is skipped, never called.
class ListenerBehaviour : public Behaviour {
public:
    // Points to a counter outside the component, since the count is read after the component has
    // been destroyed.
    int* hits = nullptr;
    void OnMsg(const MessageEntity*) { ++*hits; }
};

TEST_F(Bus, DestroyedListenerIsSkippedAndEveryDispatchIsTraced) {
    test::TestApp app(test::Cfg(false));
    int hits = 0;
    GameObject* go = GameObject::Create("listener");
    auto* lb = go->AddComponent<ListenerBehaviour>();
    lb->hits = &hits;
    MessageCenter::AddMsgListener("Countdown", Listen(lb, &ListenerBehaviour::OnMsg));
    MessageCenter::DispatchMessage("Countdown", MessageEntity({}, false));
    // The object goes without removing its listener, and a frame is run before the next dispatch
    // so that the destruction has taken effect.
    Destroy(go);
    app.Frames(1);
    MessageCenter::DispatchMessage("Countdown", MessageEntity({}, false));
    MessageCenter::DispatchMessage("Score");
    MessageCenter::DispatchMessage("PlayerAnim", MessageEntity("Shot"));
    MessageCenter::DispatchMessage("SetUIData", MessageEntity({}, 3, 12));
    MessageCenter::DispatchMessage("LoadMoreOfUs_Open", MessageEntity());
    EXPECT_EQ(hits, 1);
    auto msg = app.TraceWith({"\"ev\":\"msg\""});
    // Six dispatches give six lines, whether or not anyone was listening: msg[1] is the Countdown
    // sent after the listener was destroyed.
    ASSERT_EQ(msg.size(), 6u);
    // The line's tail after the frame stamp: no entity and an empty entity read differently.
    auto tail = [](const std::string& line) { return line.substr(line.find("\"ev\"")); };
    EXPECT_EQ(tail(msg[0]), R"("ev":"msg","name":"Countdown","key":null,"value":[false]})");
    EXPECT_EQ(tail(msg[2]), R"("ev":"msg","name":"Score","entity":null})");
    EXPECT_EQ(tail(msg[3]), R"("ev":"msg","name":"PlayerAnim","key":"Shot","value":null})");
    EXPECT_EQ(tail(msg[4]), R"("ev":"msg","name":"SetUIData","key":null,"value":[3,12]})");
    EXPECT_EQ(tail(msg[5]), R"("ev":"msg","name":"LoadMoreOfUs_Open","key":null,"value":null})");
}

// A listener that throws: logged with the message's name; the others still get the message and the
// publisher goes on. A lone listener is called on the bus's short path from its second dispatch on.
struct Thrower {
    void OnMsg(const MessageEntity*) { throw std::runtime_error("broken table"); }
    // An int is not a std::exception and has no text, so the bus needs a catch-all and logs it as
    // an unknown exception.
    void OnPlain(const MessageEntity*) { throw 7; }
};

TEST_F(Bus, ThrowingListenerIsLoggedAndTheOthersStillGetTheMessage) {
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it has to be removed before this test
    // ends.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    Thrower t;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    // Throwing and recording listeners alternate, so each recorder is reached only if the bus
    // carries on after the throw before it.
    MessageCenter::AddMsgListener("Many", Listen(&t, &Thrower::OnMsg));
    MessageCenter::AddMsgListener("Many", Listen(&a, &Recorder::OnMsg));
    MessageCenter::AddMsgListener("Many", Listen(&t, &Thrower::OnPlain));
    MessageCenter::AddMsgListener("Many", Listen(&b, &Recorder::OnMsg));
    EXPECT_NO_THROW(MessageCenter::DispatchMessage("Many"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:null", "b:null"}));
    EXPECT_EQ(errors,
              (std::vector<std::string>{"exception in a listener of the message Many: broken table",
                                        "exception in a listener of the message Many: unknown exception"}));

    errors.clear();
    MessageCenter::AddMsgListener("Lone", Listen(&t, &Thrower::OnMsg));
    // The first round takes the ordinary path and the next two the short one; each must catch the
    // exception and log it once.
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(MessageCenter::DispatchMessage("Lone"));
    EXPECT_EQ(errors.size(), 3u);
    // The bus is whole afterwards: changes and dispatches work as before.
    calls.clear();
    // With a second listener the name is no longer on the lone path. The thrower still comes
    // first, and a must be reached after it.
    MessageCenter::AddMsgListener("Lone", Listen(&a, &Recorder::OnMsg));
    MessageCenter::DispatchMessage("Lone");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:null"}));
    Log::RemoveSink(sink);
}

}  // namespace
}  // namespace lh
