/*
 * Checks how a notifier delivers codes to its listeners, how relays pass them on and how
 * subscriptions end, also while a broadcast is running. Listeners write their name and the code to
 * a shared log, and comparing the log as a whole shows order, gaps and repeats at once. A
 * listener's action runs inside its OnNotify, so a test can unsubscribe, delete, subscribe or send
 * again in the middle of a delivery. Both sides keep track of a subscription, which is why the
 * tests look at GetListeners as well as GetNotifiers.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"

namespace {

using Log = std::vector<std::string>;

// Logs "<name> <code>" for every code heard, then runs its action, if any.
class LoggingListener : public CListener {
public:
    LoggingListener(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void OnNotify(UINT code, void* record) override {
        // Logged before the action runs, so codes sent by the action come after this one in the
        // log.
        m_log.push_back(m_name + " " + std::to_string(code));
        m_lastRecord = record;
        // A copy, since the action may replace itself or delete this listener.
        if (auto action = m_action)
            action();
    }

    // May be empty, in which case the listener only logs.
    std::function<void()> m_action;
    // Set before the action runs, so the action can read or answer the record of the current call.
    void* m_lastRecord = nullptr;

private:
    // Held by reference, so the log has to outlive the listener.
    Log& m_log;
    std::string m_name;
};

// A relay that logs what it hears before passing it on, like a document or viewer.
class LoggingRelay : public CNotifyRelay {
public:
    LoggingRelay(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Logging first puts the relay ahead of its own listeners. The base class call is what sends
    // the code on to them, so returning before it ends the code's path here.
    void OnNotify(UINT code, void* record) override {
        m_log.push_back(m_name + " " + std::to_string(code));
        if (code == NOTIFY_RT_SHARED)
            return;  // handled here, not relayed
        CNotifyRelay::OnNotify(code, record);
    }

private:
    Log& m_log;
    std::string m_name;
};

TEST(NotifierTest, DeliversInSubscriptionOrderOnceEach) {
    Log log;
    CNotifier hub;
    hub.Notify(NOTIFY_IDLE, nullptr);  // no listeners: nothing happens

    LoggingListener a(log, "a"), b(log, "b"), c(log, "c");
    // Subscribed in another order than they were created, so the log shows which of the two orders
    // counts.
    hub.AddListener(&b);
    hub.AddListener(&a);
    hub.AddListener(&c);
    hub.AddListener(&b);  // already there
    EXPECT_EQ(hub.GetListeners().GetCount(), 3);
    EXPECT_EQ(b.GetNotifiers().GetCount(), 1);

    NotifyRecord record{&hub, 7};
    hub.Notify(NOTIFY_DOC_LOADED, &record);
    EXPECT_EQ(log, (Log{"b 1002", "a 1002", "c 1002"}));
    EXPECT_EQ(a.m_lastRecord, &record);
}

TEST(NotifierTest, DisabledListenerIsSkippedAndDisabledNotifierSendsNothing) {
    Log log;
    CNotifier hub;
    LoggingListener a(log, "a"), b(log, "b");
    hub.AddListener(&a);
    hub.AddListener(&b);

    a.m_enabled = 0;
    hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_EQ(log, (Log{"b 1000"}));

    // Enabled again first, so that only the notifier's own flag can explain the silence that
    // follows.
    a.m_enabled = 1;
    hub.m_enabled = 0;
    hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_EQ(log, (Log{"b 1000"}));
}

TEST(NotifierTest, RelaysDeliverDepthFirstWithTheSameRecord) {
    Log log;
    CNotifier hub;
    LoggingRelay doc1(log, "doc1"), doc2(log, "doc2"), viewer(log, "viewer");
    LoggingListener view(log, "view"), plain(log, "plain");
    // A bare relay logs nothing itself; it shows only through the listener behind it.
    CNotifyRelay passThrough;
    hub.AddListener(&doc1);
    hub.AddListener(&doc2);
    doc1.AddListener(&viewer);
    viewer.AddListener(&view);
    doc2.AddListener(&passThrough);
    passThrough.AddListener(&plain);

    NotifyRecord record{nullptr, 'U'};
    hub.Notify(NOTIFY_PRIMER_CHANGED, &record);
    // The whole branch below doc1 is served before doc2 hears the code.
    EXPECT_EQ(log, (Log{"doc1 1011", "viewer 1011", "view 1011", "doc2 1011", "plain 1011"}));
    EXPECT_EQ(view.m_lastRecord, &record);
    EXPECT_EQ(plain.m_lastRecord, &record);

    // A code the relays handle themselves goes no further.
    log.clear();
    hub.Notify(NOTIFY_RT_SHARED, nullptr);
    EXPECT_EQ(log, (Log{"doc1 1040", "doc2 1040"}));
}

TEST(NotifierTest, ReceiversMayAnswerInTheRecord) {
    CNotifier frame;
    Log log;
    LoggingListener view(log, "view");
    // The cast relies on the sender passing a NotifyRecord. The record lives on the sender's
    // stack, which is still valid because Notify returns only after the listeners have run.
    view.m_action = [&] { static_cast<NotifyRecord*>(view.m_lastRecord)->m_second = 1; };
    frame.AddListener(&view);
    NotifyRecord query{nullptr, 0};
    frame.Notify(NOTIFY_QUERY_CLOSE, &query);
    EXPECT_EQ(query.m_second, 1);
}

TEST(NotifierTest, EitherSideEndsTheSubscriptionsWhenDestroyed) {
    Log log;
    CNotifier hub;
    auto doc = std::make_unique<LoggingListener>(log, "doc");
    LoggingListener other(log, "other");
    hub.AddListener(doc.get());
    hub.AddListener(&other);
    // The listener's destruction has to take it off the hub, or the next Notify would call a
    // deleted object.
    doc.reset();
    EXPECT_EQ(hub.GetListeners().GetCount(), 1);
    hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_EQ(log, (Log{"other 1000"}));

    LoggingListener listener(log, "listener");
    {
        // Both notifiers end with this block while the listener lives on, and it must forget each
        // of them.
        CNotifier first, second;
        first.AddListener(&listener);
        second.AddListener(&listener);
        EXPECT_EQ(listener.GetNotifiers().GetCount(), 2);
    }
    EXPECT_TRUE(listener.GetNotifiers().IsEmpty());

    hub.RemoveListener(&other);
    EXPECT_TRUE(hub.GetListeners().IsEmpty());
    EXPECT_TRUE(other.GetNotifiers().IsEmpty());
    hub.RemoveListener(&other);  // not subscribed: nothing to do
}

// Listeners a, b, c, d on one notifier; b acts during the broadcast.
class ChangeDuringBroadcastTest : public ::testing::Test {
protected:
    // Subscribes in index order, so At(0) is a and At(3) is d.
    ChangeDuringBroadcastTest() {
        for (const char* name : {"a", "b", "c", "d"}) {
            m_listeners.push_back(std::make_unique<LoggingListener>(m_log, name));
            m_hub.AddListener(m_listeners.back().get());
        }
    }
    LoggingListener& At(int i) { return *m_listeners[static_cast<std::size_t>(i)]; }
    // Leaves an empty slot, so the other indexes do not shift. At must not be used for this index
    // afterwards.
    void Delete(int i) { m_listeners[static_cast<std::size_t>(i)].reset(); }

    Log m_log;
    CNotifier m_hub;
    // Declared after the log and the notifier and so destroyed before them, while both can still
    // be used.
    std::vector<std::unique_ptr<LoggingListener>> m_listeners;
};

TEST_F(ChangeDuringBroadcastTest, ListenerLeavingItselfDoesNotStopTheBroadcast) {
    At(1).m_action = [&] { m_hub.RemoveListener(&At(1)); };
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    m_hub.Notify(NOTIFY_LIMITS, nullptr);
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000", "c 1000", "d 1000", "a 1020", "c 1020", "d 1020"}));
}

TEST_F(ChangeDuringBroadcastTest, ListenerDeletingItselfDoesNotStopTheBroadcast) {
    // Destroys the listener whose OnNotify is still running. That works because OnNotify calls a
    // copy of the action and touches no member after it.
    At(1).m_action = [&] { Delete(1); };
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    m_hub.Notify(NOTIFY_LIMITS, nullptr);
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000", "c 1000", "d 1000", "a 1020", "c 1020", "d 1020"}));
}

TEST_F(ChangeDuringBroadcastTest, ListenersThatLeftBeforeTheirTurnAreSkipped) {
    // b deletes the next listener and unsubscribes the last one.
    At(1).m_action = [&] {
        Delete(2);
        m_hub.RemoveListener(&At(3));
    };
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    // Covers both the very next listener, where a position remembered in advance would point to a
    // deleted object, and one further on.
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000"}));
}

TEST_F(ChangeDuringBroadcastTest, LeavingAndRejoiningSkipsTheCurrentBroadcast) {
    // When the broadcast gets to d it is in the list again, but as a new subscriber it waits for
    // the next code. The action clears itself so that the second broadcast runs undisturbed.
    At(1).m_action = [&] {
        m_hub.RemoveListener(&At(3));
        m_hub.AddListener(&At(3));
        At(1).m_action = nullptr;
    };
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    m_hub.Notify(NOTIFY_LIMITS, nullptr);
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000", "c 1000", "a 1020", "b 1020", "c 1020", "d 1020"}));
}

TEST_F(ChangeDuringBroadcastTest, ListenerJoiningHearsTheNextBroadcast) {
    // Local to the test, so it is destroyed, and leaves the hub, before the fixture's notifier
    // goes.
    LoggingListener late(m_log, "late");
    // The last listener subscribes a new one: the position after the tail is no help.
    At(3).m_action = [&] { m_hub.AddListener(&late); };
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    At(3).m_action = nullptr;
    m_hub.Notify(NOTIFY_LIMITS, nullptr);
    EXPECT_EQ(m_log,
              (Log{"a 1000", "b 1000", "c 1000", "d 1000", "a 1020", "b 1020", "c 1020", "d 1020", "late 1020"}));
}

TEST_F(ChangeDuringBroadcastTest, NestedBroadcastLeavesTheOuterOneConsistent) {
    // Inside the outer broadcast, a sends a second code; c leaves during that inner one.
    At(0).m_action = [&] {
        // Cleared before sending, since the inner broadcast reaches a again and would otherwise
        // start another one without end.
        At(0).m_action = nullptr;
        At(2).m_action = [&] { Delete(2); };
        m_hub.Notify(NOTIFY_RESULTS_CHANGED, nullptr);
    };
    m_hub.Notify(NOTIFY_POSITION_CHANGED, nullptr);
    // The inner code 1049 goes to all four, and c deletes itself on hearing it. The outer 1009
    // then goes on after a, with b and d, and passes over the missing c.
    EXPECT_EQ(m_log, (Log{"a 1009", "a 1049", "b 1049", "c 1049", "d 1049", "b 1009", "d 1009"}));
}

TEST_F(ChangeDuringBroadcastTest, NotifierDeletedDuringItsBroadcastStopsIt) {
    auto relay = std::make_unique<CNotifyRelay>();
    Log log;
    LoggingListener first(log, "first"), second(log, "second");
    relay->AddListener(&first);
    relay->AddListener(&second);
    m_hub.AddListener(relay.get());
    // The relay is destroyed while its own OnNotify is still on the stack, so its broadcast has to
    // end without touching the relay again.
    first.m_action = [&] { relay.reset(); };  // a view closes its frame, relay and all
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_EQ(log, (Log{"first 1000"}));
    EXPECT_TRUE(first.GetNotifiers().IsEmpty());
    EXPECT_TRUE(second.GetNotifiers().IsEmpty());
    // The hub's own broadcast went on past the relay.
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000", "c 1000", "d 1000"}));
    // The relay was the fifth listener; its destruction also took it off the hub, which leaves a
    // to d.
    EXPECT_EQ(m_hub.GetListeners().GetCount(), 4);
}

TEST_F(ChangeDuringBroadcastTest, ExceptionFromAListenerLeavesTheNotifierUsable) {
    At(1).m_action = [] { throw std::runtime_error("abandoned"); };
    // The exception passes out through Notify, so c and d do not hear 1000; in the log below their
    // first code is 1020.
    EXPECT_THROW(m_hub.Notify(NOTIFY_IDLE, nullptr), std::runtime_error);
    At(1).m_action = nullptr;
    // A listener leaving now must not touch the abandoned broadcast.
    m_hub.RemoveListener(&At(0));
    m_hub.Notify(NOTIFY_LIMITS, nullptr);
    EXPECT_EQ(m_log, (Log{"a 1000", "b 1000", "b 1020", "c 1020", "d 1020"}));
}

}  // namespace
