/*
 * Tests whether a capsule description is usable; zero height passes, leaving a sphere, while NaN
 * sizes fail.
 */
#include "physics/CapsuleControllerDesc.h"

bool CapsuleControllerDesc::isValid() const {
    return material != nullptr && radius > 0.0f && height >= 0.0f && contactOffset > 0.0f && stepOffset >= 0.0f &&
           slopeLimit >= 0.0f && slopeLimit <= 1.0f && upDirection == glm::vec3(0.0f, 1.0f, 0.0f);
}
