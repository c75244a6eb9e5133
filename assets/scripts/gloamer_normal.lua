-- The Gloamer, Normal difficulty: the stalker.
--
-- It follows the player at a steady pace below walking speed, weaving a little from side to side
-- as it comes, and it hesitates while the player looks straight at it. A player who keeps moving
-- always outpaces it; one who stands around for long will feel the screen start to crawl and then
-- be caught. It never takes shortcuts: no sudden rushes, no appearing behind you.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns. The game ignores a step of 0.01 m or less, so at a
-- high frame rate each frame's movement is saved up until it makes a step the game will take: the
-- Gloamer keeps the same speed at 20 or 1000 frames a second.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 18.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 3.0

-- A fair start: for the first GRACE_TIME seconds of play it keeps at least GRACE_DISTANCE metres
-- (along the ground) from the player, beyond the reach of the distortion, while they get their
-- bearings: it comes up to that distance, and backs off from a player who walks up to it.
GRACE_TIME = 20.0
GRACE_DISTANCE = 25.0
-- How fast it backs off then (metres per second); the player runs at 7.5.
local RETREAT_SPEED = 8.0

-- Speeds in metres per second. The player walks at 5.
local STALK_SPEED = 3.0
-- While the player is looking at it.
local WATCHED_SPEED = 1.2
-- Far away it does not yet know where the player is and drifts more slowly.
local SEARCH_SPEED = 2.0
local SEARCH_DISTANCE = 45.0
-- Side-to-side weave while stalking: amplitude in metres across the path, period in seconds.
local WEAVE_WIDTH = 0.35
local WEAVE_PERIOD = 3.0
-- It comes no nearer than arm's length (measured along the ground), so after a catch it stands
-- right in front of the player instead of walking into the camera.
local ARM_LENGTH = 1.5
-- The shortest step handed to the game; shorter movement waits for the next frames.
local MIN_STEP = 0.012
-- The brick walls stand at +-99; keep its body clear of them.
local WALL_LIMIT = 96.0
-- A long frame (a stall) must not turn into a leap.
local MAX_STEP_TIME = 0.1

-- What it remembers between frames; reset whenever the script is (re)loaded.
-- Seconds of play so far (the game loads the script when play starts).
local clock = 0.0
local pendingX, pendingZ = 0.0, 0.0

local function clamp(v, lo, hi)
    if v < lo then return lo end
    if v > hi then return hi end
    return v
end

-- A point on the ground inside the walls.
local function grounded(x, z)
    x = clamp(x, -WALL_LIMIT, WALL_LIMIT)
    z = clamp(z, -WALL_LIMIT, WALL_LIMIT)
    return vec3(x, getTerrainHeight(x, z), z)
end

-- Adds this frame's movement to what is saved up, never reaching inside arm's length, and returns
-- where to stand: the new spot once the saved-up movement is a real step, else where it is.
local function carry(gloamerPos, moveX, moveZ, room)
    pendingX, pendingZ = pendingX + moveX, pendingZ + moveZ
    local length = math.sqrt(pendingX * pendingX + pendingZ * pendingZ)
    if length > room then
        local keep = math.max(room, 0.0) / length
        pendingX, pendingZ, length = pendingX * keep, pendingZ * keep, length * keep
    end
    if length <= MIN_STEP then
        return gloamerPos
    end
    local x, z = gloamerPos.x + pendingX, gloamerPos.z + pendingZ
    pendingX, pendingZ = 0.0, 0.0
    return grounded(x, z)
end

-- During the grace period: towards the player at its own pace (step this frame), but no nearer
-- than GRACE_DISTANCE; away from a player who has come nearer than that, faster than anyone runs.
-- ux, uz is the unit way to the player.
local function keepDistance(gloamerPos, ux, uz, flat, step, dt)
    if flat >= GRACE_DISTANCE then
        return carry(gloamerPos, ux * step, uz * step, flat - GRACE_DISTANCE)
    end
    local back = RETREAT_SPEED * dt
    return carry(gloamerPos, -ux * back, -uz * back, GRACE_DISTANCE - flat)
end

function updateGloamer(dt, distance, visible, playerPos, gloamerPos)
    dt = clamp(dt, 0.0, MAX_STEP_TIME)
    clock = clock + dt

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat <= ARM_LENGTH then
        pendingX, pendingZ = 0.0, 0.0
        return gloamerPos
    end

    local speed = STALK_SPEED
    if flat > SEARCH_DISTANCE then speed = SEARCH_SPEED end
    if visible then speed = WATCHED_SPEED end

    local step = speed * dt
    local ux, uz = dx / flat, dz / flat
    if clock < GRACE_TIME then
        return keepDistance(gloamerPos, ux, uz, flat, step, dt)
    end
    -- The weave moves it across its path, never towards the player.
    local sway = math.cos(clock * 2.0 * math.PI / WEAVE_PERIOD) * WEAVE_WIDTH * (2.0 * math.PI / WEAVE_PERIOD) * dt
    return carry(gloamerPos, ux * step - uz * sway, uz * step + ux * sway, flat - ARM_LENGTH)
end
