#pragma once
// The root of the physics objects. Only one may exist at a time, so a second start-up without
// releasing the first fails the way the game reports it.
#include <cstdint>
#include <memory>

class PhysicsFoundation {
public:
    // Version of this physics layer, checked by the objects built on the foundation.
    static constexpr std::uint32_t kVersion = 0x05060000;

    // nullptr when the version does not match or a foundation already exists.
    static std::unique_ptr<PhysicsFoundation> create(std::uint32_t version);
    ~PhysicsFoundation();
    PhysicsFoundation(const PhysicsFoundation&) = delete;
    PhysicsFoundation& operator=(const PhysicsFoundation&) = delete;

    static bool exists();

private:
    PhysicsFoundation() = default;
};
