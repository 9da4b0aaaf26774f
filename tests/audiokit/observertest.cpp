/*
 * Checks how a subject walks its registered observers and how the link between the two is kept.
 * The fixture attaches consumers A, B and C to one source; publishing makes the subject call the
 * observers in turn, and their handlers append names to a shared log, which the tests compare with
 * the expected order. A consumer's action runs inside the walk, so a test can change registrations
 * or throw while delivery is under way. Consumers refer to the log and the source, so both are
 * declared before them and outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audiokit/deaudiosubject.h"
#include "audiokit/deerrors.h"

namespace {

// A source as the kit's components build one: it embeds a subject implementor.
class TSource : public TdeComponent {
public:
    TSource() : FSubject(this, &FFormat) {}
    // Destroying() runs in the destructor body, while FSubject still exists; members are destroyed
    // after the body.
    ~TSource() override { Destroying(); }
    IdeAudioSubject* AsAudioSubject() override { return &FSubject; }
    void publish() { FSubject.NotifyObservers(FSubject, "x", 1); }
    TdeAudioSubject& subject() { return FSubject; }

private:
    TdeWaveFormat FFormat;
    TdeAudioSubject FSubject;
};

// A consumer that records its calls into a shared log and can run an action when called.
class TConsumer : public TdeComponent {
public:
    // The handler captures this, so a consumer must stay at one address; the fixture holds
    // consumers through unique_ptr, which keeps them in place when the vector grows.
    TConsumer(std::string name, std::vector<std::string>& log) : FName(std::move(name)), FObserver(this)
    {
        FObserver.OnAudioAvailable = [this, &log](IdeAudioSubject&, const void*, std::int32_t) {
            // The name is logged before the action runs, so a consumer that throws still appears
            // in the log.
            log.push_back(FName);
            if (action)
                action();
        };
    }
    ~TConsumer() override { Destroying(); }
    IdeAudioObserver* AsAudioObserver() override { return &FObserver; }
    TdeAudioObserver& observer() { return FObserver; }
    std::function<void()> action;

private:
    std::string FName;
    TdeAudioObserver FObserver;
};

class TNotASubject : public TdeComponent {};

class ObserverWalk : public testing::Test {
public:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"}) {
            consumers.push_back(std::make_unique<TConsumer>(name, log));
            consumers.back()->observer().SetAudioSource(&source);
        }
    }
    TConsumer& consumer(std::size_t i) { return *consumers[i]; }

    std::vector<std::string> log;
    TSource source;
    std::vector<std::unique_ptr<TConsumer>> consumers;
};

using TLog = std::vector<std::string>;

TEST(ObserverWalkEmpty, NoObserversDeliversNothing)
{
    TSource source;
    EXPECT_NO_THROW(source.publish());
}

TEST_F(ObserverWalk, EveryObserverInRegistrationOrder)
{
    source.publish();
    EXPECT_EQ(log, (TLog{"A", "B", "C"}));
}

TEST_F(ObserverWalk, RemovalsDuringDelivery)
{
    struct TCase {
        const char* what;
        std::function<void(ObserverWalk&)> action;  // run by B
        TLog expected;
    };
    // A change takes effect in the running walk: C is skipped if B removes it before its turn,
    // while removing A or B itself neither skips nor repeats a neighbour.
    const std::vector<TCase> cases{
        {"B removes itself",
         [](ObserverWalk& t) { t.consumer(1).observer().SetAudioSource(nullptr); },
         {"A", "B", "C"}},
        {"B removes A", [](ObserverWalk& t) { t.consumer(0).observer().SetAudioSource(nullptr); }, {"A", "B", "C"}},
        {"B removes C", [](ObserverWalk& t) { t.consumer(2).observer().SetAudioSource(nullptr); }, {"A", "B"}},
        {"B re-attaches itself (to the end)",
         [](ObserverWalk& t) { t.consumer(1).observer().SetAudioSource(&t.source); },
         {"A", "B", "C", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // gtest has already run SetUp once; clearing first unregisters those consumers, otherwise
        // the source would hold two sets of three.
        consumers.clear();
        SetUp();
        // Re-attaching puts B at the end of the same walk, so its handler runs twice; without this
        // flag it would move itself to the end again and again.
        bool once = true;
        consumer(1).action = [&] {
            if (std::exchange(once, false))
                c.action(*this);
        };
        source.publish();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ObserverWalk, AnExceptionStopsTheWalkByDefault)
{
    consumer(1).action = [] { throw EACMError("broken"); };
    EXPECT_THROW(source.publish(), EACMError);
    EXPECT_EQ(log, (TLog{"A", "B"}));
}

TEST_F(ObserverWalk, AHandlerCanLetTheWalkGoOn)
{
    consumer(1).action = [] { throw EACMError("broken"); };
    IdeAudioObserver* reported = nullptr;
    std::string message;
    source.subject().OnObserverError = [&](IdeAudioSubject& sender, IdeAudioObserver* observer, const std::exception& e,
                                           bool& raise) {
        EXPECT_EQ(&sender, static_cast<IdeAudioSubject*>(&source.subject()));
        // raise arrives holding the default, true; setting it to false makes the walk go on with
        // C.
        EXPECT_TRUE(raise);
        reported = observer;
        message = e.what();
        raise = false;
    };
    source.publish();
    EXPECT_EQ(log, (TLog{"A", "B", "C"}));
    EXPECT_EQ(reported, static_cast<IdeAudioObserver*>(&consumer(1).observer()));
    EXPECT_EQ(message, "broken");
}

TEST_F(ObserverWalk, DefaultRaiseExceptionFalseLetsTheWalkGoOn)
{
    consumer(0).action = [] { throw EACMError("broken"); };
    source.subject().DefaultRaiseException = false;
    source.publish();
    EXPECT_EQ(log, (TLog{"A", "B", "C"}));
}

TEST_F(ObserverWalk, WiringErrorsKeepTheOldSource)
{
    TNotASubject stranger;
    try {
        consumer(0).observer().SetAudioSource(&consumer(0));
        FAIL();
    } catch (const EACMError& e) {
        EXPECT_STREQ(e.what(), "Component cannot observe itself.");
    }
    try {
        consumer(0).observer().SetAudioSource(&stranger);
        FAIL();
    } catch (const EACMError& e) {
        EXPECT_STREQ(e.what(), "The selected component is not an audio subject.");
    }
    // A refused source leaves the registration as it was: A keeps its source and its first place
    // in the walk.
    EXPECT_EQ(consumer(0).observer().AudioSource(), &source);
    source.publish();
    EXPECT_EQ(log, (TLog{"A", "B", "C"}));
}

TEST_F(ObserverWalk, DestroyingTheSourceDetachesEveryObserver)
{
    auto other = std::make_unique<TSource>();
    // A moves to a second source, so destroying that one clears A's link, while B's link to the
    // fixture's source stays.
    consumer(0).observer().SetAudioSource(other.get());
    other.reset();
    EXPECT_EQ(consumer(0).observer().AudioSource(), nullptr);
    EXPECT_EQ(consumer(1).observer().AudioSource(), &source);
}

TEST_F(ObserverWalk, DestroyingAnObserverUnregistersIt)
{
    consumers.erase(consumers.begin() + 1);
    source.publish();
    EXPECT_EQ(log, (TLog{"A", "C"}));
}

TEST_F(ObserverWalk, ImplementorsAnswerForTheirOwner)
{
    // Neither owner overrides the accessor for the other role, so its implementor answers null.
    EXPECT_EQ(source.subject().AsAudioObserver(), nullptr);
    EXPECT_EQ(consumer(0).observer().AsAudioSubject(), nullptr);
    // Equal addresses show that repeated calls reach one buffer instead of making copies.
    EXPECT_EQ(&source.subject().GetFormat().Buffer(), &source.subject().GetFormat().Buffer());
}

}  // namespace
