#include "core/Published.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Base {
    virtual ~Base() = default;
};
Base* gAlias = nullptr;

// Notes what the alias named while it was being destroyed.
struct Watched : Base {
    explicit Watched(Base** seen) : seen_(seen) {}
    ~Watched() override { *seen_ = gAlias; }
    Base** seen_;
};

TEST(Published, TheAliasNamesTheObjectOnlyWhileItLives) {
    Base* seenAtDestruction = reinterpret_cast<Base*>(1);
    {
        Published<Watched, Base> owner{gAlias};
        EXPECT_EQ(gAlias, nullptr);
        owner = std::make_unique<Watched>(&seenAtDestruction);
        EXPECT_EQ(gAlias, owner.get());

        // Replacing: the old object goes with the alias already cleared, the new one is named.
        owner = std::make_unique<Watched>(&seenAtDestruction);
        EXPECT_EQ(seenAtDestruction, nullptr);
        EXPECT_EQ(gAlias, owner.get());
        seenAtDestruction = reinterpret_cast<Base*>(1);

        owner.reset();
        EXPECT_EQ(seenAtDestruction, nullptr);
        EXPECT_EQ(gAlias, nullptr);
        EXPECT_FALSE(owner);

        owner = std::make_unique<Watched>(&seenAtDestruction);
        seenAtDestruction = reinterpret_cast<Base*>(1);
    }
    // The end of the owner (a failed start-up's context going away) clears it too.
    EXPECT_EQ(seenAtDestruction, nullptr);
    EXPECT_EQ(gAlias, nullptr);
}

TEST(Published, AnEmptyOwnerLeavesAnotherOwnersAliasAlone) {
    Base* seen = nullptr;
    Published<Watched, Base> first{gAlias};
    first = std::make_unique<Watched>(&seen);
    {
        Published<Watched, Base> second{gAlias};
        second.reset();
    }
    EXPECT_EQ(gAlias, first.get());
}

}  // namespace
