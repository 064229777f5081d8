/*
 * Checks a singleton built on the first Instance() call, whose static pointer is null while no
 * object exists and is cleared when that object is destroyed. The build and delete counters are
 * static and run on from test to test, so the first test, which compares absolute counts, has to
 * run before anything else builds a Counted.
 */
#include <gtest/gtest.h>

#include "src/app/Singleton.h"

namespace {

class Counted : public Singleton<Counted> {
public:
    Counted() { ++s_built; }
    ~Counted() override { ++s_deleted; }
    static inline int s_built = 0;
    static inline int s_deleted = 0;
};

class Other : public Singleton<Other> {};

TEST(Singleton, BuiltOnFirstUseOnlyAndFreshAfterAPhaseDeletesIt) {
    ASSERT_EQ(Counted::m_instance, nullptr);  // existence is a state: nothing built yet
    Counted* first = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::m_instance, first);
    EXPECT_EQ(Counted::s_built, 1);
    EXPECT_EQ(Other::m_instance, nullptr);  // one pointer per class

    Singleton<Counted>* base = first;
    delete base;  // through the virtual destructor
    EXPECT_EQ(Counted::s_deleted, 1);
    EXPECT_EQ(Counted::m_instance, nullptr);

    Counted::Instance();
    EXPECT_EQ(Counted::s_built, 2);
    delete Counted::m_instance;
    EXPECT_EQ(Counted::m_instance, nullptr);
}

TEST(Singleton, DeletingAnotherObjectLeavesTheInstanceAlone) {
    Counted* instance = Counted::Instance();
    // This second object is not the one m_instance points at, so its destructor must leave the
    // pointer as it is.
    delete new Counted();
    EXPECT_EQ(Counted::m_instance, instance);
    delete instance;
    EXPECT_EQ(Counted::m_instance, nullptr);
}

}  // namespace
