-- The Gloamer, Extreme difficulty: the hunter.
--
-- It barely cares whether it is seen: a gaze slows it only a little. It hunts at nearly walking
-- pace, aims at where the player is going rather than where the player is, and when it gets close
-- it lunges in bursts faster than anyone can walk, resting briefly between them. Left far behind, it closes the gap in a blink.
-- It can be beaten only by playing well: keep moving, never walk towards it, spend no time at an
-- objective that is not needed, and step round it when it is in the way.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns. The game ignores a step of 0.01 m or less, so at a
-- high frame rate each frame's movement is saved up until it makes a step the game will take: the
-- Gloamer keeps the same speed at 20 or 1000 frames a second.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 28.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 4.0

-- A fair start: for the first GRACE_TIME seconds of play it keeps at least GRACE_DISTANCE metres
-- (along the ground) from the player, beyond the reach of the distortion, while they get their
-- bearings: it comes up to that distance, and backs off from a player who walks up to it.
GRACE_TIME = 10.0
GRACE_DISTANCE = 30.0
-- How fast it backs off then (metres per second); the player runs at 7.5.
local RETREAT_SPEED = 8.0

-- Speeds in metres per second. The player walks at 5.
local CHASE_SPEED = 3.8
-- Within this distance it lunges at this speed for LUNGE_TIME seconds, then rests LUNGE_REST.
local LUNGE_DISTANCE = 12.0
local LUNGE_SPEED = 7.0
local LUNGE_TIME = 1.0
local LUNGE_REST = 4.0
-- A gaze slows the chase and the lunges to this share of their speed.
local WATCHED_FACTOR = 0.75
-- It aims this many seconds ahead along the player's current velocity.
local LEAD_TIME = 0.8
-- Farther than this, it blinks ...
local BLINK_DISTANCE = 45.0
-- ... to this far from the player, on its own side ...
local BLINK_TO = 24.0
-- ... at most once in this many seconds.
local BLINK_COOLDOWN = 8.0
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
local playTime = 0.0
local lastPlayerX, lastPlayerZ = nil, nil
local velocityX, velocityZ = 0.0, 0.0
local cooldown = 0.0
-- Seconds left of the current lunge (above 0) or of the rest after it (below 0).
local lunge = 0.0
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

-- The player's velocity from one frame to the next, smoothed so a single odd frame does not fool it.
local function trackVelocity(playerPos, dt)
    if lastPlayerX ~= nil and dt > 0.0 then
        local w = math.min(dt * 6.0, 1.0)
        velocityX = velocityX + ((playerPos.x - lastPlayerX) / dt - velocityX) * w
        velocityZ = velocityZ + ((playerPos.z - lastPlayerZ) / dt - velocityZ) * w
    end
    lastPlayerX, lastPlayerZ = playerPos.x, playerPos.z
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
    playTime = playTime + dt
    trackVelocity(playerPos, dt)
    cooldown = math.max(cooldown - dt, 0.0)

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat <= ARM_LENGTH then
        pendingX, pendingZ = 0.0, 0.0
        return gloamerPos
    end

    if playTime < GRACE_TIME then
        local speed = CHASE_SPEED
        if visible then speed = speed * WATCHED_FACTOR end
        return keepDistance(gloamerPos, dx / flat, dz / flat, flat, speed * dt, dt)
    end

    if flat > BLINK_DISTANCE and cooldown <= 0.0 then
        cooldown = BLINK_COOLDOWN
        pendingX, pendingZ = 0.0, 0.0
        return grounded(playerPos.x - dx / flat * BLINK_TO, playerPos.z - dz / flat * BLINK_TO)
    end

    -- Lunges start only when close and rested; the rest counts down wherever it is.
    if lunge > 0.0 then
        lunge = lunge - dt
        if lunge <= 0.0 then lunge = -LUNGE_REST end
    elseif lunge < 0.0 then
        lunge = math.min(lunge + dt, 0.0)
    elseif flat < LUNGE_DISTANCE then
        lunge = LUNGE_TIME
    end
    local speed = CHASE_SPEED
    if lunge > 0.0 then speed = LUNGE_SPEED end
    if visible then speed = speed * WATCHED_FACTOR end

    -- Close in on where the player will be, but never aim past the player when already near.
    local lead = math.min(LEAD_TIME, flat / speed)
    local tx = playerPos.x + velocityX * lead - gloamerPos.x
    local tz = playerPos.z + velocityZ * lead - gloamerPos.z
    local toTarget = math.sqrt(tx * tx + tz * tz)
    if toTarget < 0.001 then
        tx, tz, toTarget = dx, dz, flat
    end
    local step = math.min(speed * dt, toTarget)
    return carry(gloamerPos, tx / toTarget * step, tz / toTarget * step, flat - ARM_LENGTH)
end
