/*
 * Brings up a PhysicsWorld against the real global pointers and checks how they follow its life:
 * create fills them, release or the end of the owner sets them back to null. The globals are
 * shared state, so a world that fails to start must leave those of a living one untouched, and
 * each test ends with its worlds released. ConsoleCapture records what is printed, since both
 * success and an absent debugger must be silent. The last test drives DebuggerLink alone against a
 * loopback socket.
 */
#include "physics/PhysicsWorld.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "physics/CollisionScene.h"
#include "physics/ControllerManager.h"
#include "physics/DebuggerLink.h"
#include "physics/PhysicsMaterial.h"
#include "physics/PhysicsSdk.h"

namespace {

TEST(PhysicsWorld, CreatePublishesEveryObjectSilentlyAndReleaseClearsThem) {
    ConsoleCapture console;
    PhysicsWorld world;
    ASSERT_TRUE(world.create());
    ASSERT_NE(gFoundation, nullptr);
    ASSERT_NE(gDebuggerLink, nullptr);
    ASSERT_NE(gPhysics, nullptr);
    ASSERT_NE(gScene, nullptr);
    ASSERT_NE(gControllerManager, nullptr);
    ASSERT_NE(gDefaultMaterial, nullptr);
    EXPECT_EQ(gScene->gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(gPhysics->toleranceScale().length, 1.0f);
    EXPECT_EQ(gPhysics->toleranceScale().speed, 10.0f);
    EXPECT_FALSE(gControllerManager->lockingEnabled());
    EXPECT_EQ(gDefaultMaterial->staticFriction, 0.5f);
    EXPECT_EQ(gDefaultMaterial->dynamicFriction, 0.5f);
    EXPECT_EQ(gDefaultMaterial->restitution, 0.1f);

    stepPhysics(1.0f / 60.0f);
    stepPhysics(1.0f / 60.0f);
    // Simulated time adds up the step lengths, two steps of 1/60 making 0.0333; the tolerance
    // absorbs the rounding of the float steps.
    EXPECT_NEAR(gScene->simulatedTime(), 2.0 / 60.0, 1e-7);

    world.release();
    EXPECT_FALSE(world.exists());
    EXPECT_EQ(gFoundation, nullptr);
    EXPECT_EQ(gDebuggerLink, nullptr);
    EXPECT_EQ(gPhysics, nullptr);
    EXPECT_EQ(gScene, nullptr);
    EXPECT_EQ(gControllerManager, nullptr);
    EXPECT_EQ(gDefaultMaterial, nullptr);
    // A second release (a failed start-up's, then shutdown's) finds nothing to do.
    world.release();
    // Nobody listens on the debugger port in the test run: the attempt says nothing.
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

TEST(PhysicsWorld, SecondWorldWhileTheFirstLivesFailsAtTheFoundationAndLeavesTheFirstAlone) {
    PhysicsWorld first;
    ASSERT_TRUE(first.create());
    PhysicsFoundation* foundation = gFoundation;
    {
        // The inner scope ends the failed world before the globals are compared, so its destructor
        // is covered as well as its create.
        PhysicsWorld second;
        ConsoleCapture console;
        EXPECT_FALSE(second.create());
        EXPECT_EQ(console.errLines(), std::vector<std::string>{"PxCreateFoundation failed!"});
        EXPECT_EQ(console.out(), "");
        EXPECT_FALSE(second.exists());
    }
    // The failed world published nothing, so its end cleared nothing of the first.
    EXPECT_EQ(gFoundation, foundation);
    EXPECT_NE(gScene, nullptr);
    first.release();
    // Release must also give up the foundation itself, otherwise this third create would fail just
    // as the second did.
    PhysicsWorld again;
    EXPECT_TRUE(again.create());
}

TEST(PhysicsWorld, EndingTheOwnerReleasesEverything) {
    {
        PhysicsWorld world;
        ASSERT_TRUE(world.create());
    }
    EXPECT_EQ(gFoundation, nullptr);
    EXPECT_EQ(gScene, nullptr);
    EXPECT_EQ(gDefaultMaterial, nullptr);
}

TEST(DebuggerLink, ConnectsToAListenerAndFailsQuietlyWithoutOne) {
    int server = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below, so parallel
    // runs do not collide.
    addr.sin_port = 0;
    ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // Nothing calls accept: the kernel completes the handshake for a queued connection, so connect
    // can succeed on this same thread.
    ASSERT_EQ(::listen(server, 1), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    int port = ntohs(addr.sin_port);

    ConsoleCapture console;
    DebuggerLink link;
    EXPECT_TRUE(link.connect("127.0.0.1", port, 10));
    EXPECT_TRUE(link.isConnected());
    link.disconnect();
    ::close(server);

    // The port is free again: nobody answers.
    EXPECT_FALSE(link.connect("127.0.0.1", port, 10));
    EXPECT_FALSE(link.isConnected());
    // Text that is no address comes back as a plain false, without a message.
    EXPECT_FALSE(link.connect("not an address", port, 10));
    EXPECT_EQ(console.out(), "");
    EXPECT_EQ(console.err(), "");
}

}  // namespace
