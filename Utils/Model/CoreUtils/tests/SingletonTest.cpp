#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string>& destructionOrder() {
    static std::vector<std::string> order;
    return order;
}

template <char Name>
class Named : public VSingleton<Named<Name>> {
public:
    static void destroyNow() { VSingleton<Named<Name>>::destroy(); }
    static void replaceWith(Named* other) { VSingleton<Named<Name>>::replace(other); }
    static Named* makeSpare() { return new Named(); }

private:
    friend class VSingleton<Named<Name>>;
    Named() = default;
    ~Named() override { destructionOrder().push_back(std::string(1, Name)); }
};
using A = Named<'A'>;
using B = Named<'B'>;
using C = Named<'C'>;

// Requests B from its constructor, so B is registered after it and dies before it.
class Outer : public VSingleton<Outer> {
    friend class VSingleton<Outer>;
    Outer() { B::getReference(); }
    ~Outer() override { destructionOrder().push_back("Outer"); }
};

// Asks for A while being destroyed, after A has already gone.
class LateRequester : public VSingleton<LateRequester> {
    friend class VSingleton<LateRequester>;
    LateRequester() = default;
    ~LateRequester() override { A::getReference(); }
};

// Counts its constructions; slow to build, so that racing first requests overlap.
class Counted : public VSingleton<Counted> {
public:
    static inline std::atomic<int> constructions{0};

private:
    friend class VSingleton<Counted>;
    Counted() {
        ++constructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~Counted() override = default;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonManager::cleanup();
        destructionOrder().clear();
    }
    void TearDown() override { SingletonManager::cleanup(); }
};

TEST_F(SingletonTest, CleanupDestroysInReverseOrderOfCreationAndLaterRequestsCreateAfresh) {
    A& a = A::getReference();
    B::getReference();
    C::getReference();
    EXPECT_EQ(&a, &A::getReference());
    EXPECT_EQ(3u, SingletonManager::theManager().getSingletonCount());

    SingletonManager::cleanup();
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), destructionOrder());
    EXPECT_FALSE(A::hasInstance());
    EXPECT_FALSE(C::hasInstance());

    A::getReference();
    EXPECT_TRUE(A::hasInstance());
    EXPECT_EQ(1u, SingletonManager::theManager().getSingletonCount());
}

TEST_F(SingletonTest, InstanceRequestedByAConstructorDiesFirst) {
    Outer::getReference();
    SingletonManager::cleanup();
    EXPECT_EQ((std::vector<std::string>{"B", "Outer"}), destructionOrder());
}

TEST_F(SingletonTest, ReplaceDeletesTheOldInstanceAndNullLeavesNone) {
    A& first = A::getReference();
    A* spare = A::makeSpare();
    A::replaceWith(spare);
    EXPECT_EQ((std::vector<std::string>{"A"}), destructionOrder());
    EXPECT_EQ(spare, &A::getReference());
    EXPECT_NE(&first, nullptr);

    A::replaceWith(nullptr);
    EXPECT_EQ(2u, destructionOrder().size());
    EXPECT_FALSE(A::hasInstance());
    A::getReference();
    EXPECT_TRUE(A::hasInstance());
    EXPECT_EQ(1u, SingletonManager::theManager().getSingletonCount());
}

TEST_F(SingletonTest, DestroyClearsTheInstanceAndUnregistersIt) {
    A::getReference();
    B::getReference();
    A::destroyNow();
    EXPECT_FALSE(A::hasInstance());
    EXPECT_EQ(1u, SingletonManager::theManager().getSingletonCount());
}

TEST_F(SingletonTest, DestructorRequestingADestroyedInstanceDoesNotLoop) {
    ScopedLogCapture asserts(getAssertionLogger());
    LateRequester::getReference();
    A::getReference();
    SingletonManager::cleanup();
    // A was destroyed, then created again by LateRequester's destructor and left alone.
    EXPECT_EQ((std::vector<std::string>{"A"}), destructionOrder());
    EXPECT_TRUE(A::hasInstance());
    ASSERT_EQ(1u, asserts.getLines().size());
    EXPECT_EQ(u"SingletonManager::~SingletonManager", asserts.getLines()[0].function);
    EXPECT_EQ(u"Assertion Failed [m_singletons.empty()]", asserts.getLines()[0].message);

    A::destroyNow();  // unregistering from the new manager is reported, nothing else
    EXPECT_FALSE(A::hasInstance());
    ASSERT_EQ(2u, asserts.getLines().size());
    EXPECT_EQ(u"Assertion Failed [it != m_singletons.end()]", asserts.getLines()[1].message);
}

TEST_F(SingletonTest, RacingFirstRequestsShareOneInstance) {
    Counted::constructions = 0;
    std::vector<std::thread> threads;
    std::vector<Counted*> seen(8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &Counted::getReference(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(1, Counted::constructions.load());
    for (Counted* instance : seen) {
        EXPECT_EQ(seen[0], instance);
    }
}

}  // namespace
