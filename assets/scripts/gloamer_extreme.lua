-- The Gloamer, Extreme difficulty: the hunter.
--
-- It does not care whether it is seen. It runs faster than the player can walk, aims at where
-- the player is going rather than where the player is, and surges when it is close. Left far
-- behind, it closes the gap in a blink. The only hope is to finish the objectives quickly and
-- keep obstacles and distance between you and it for as long as possible.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 28.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 4.0

-- Speeds in metres per second. The player walks at 5.
local CHASE_SPEED = 6.5
local SURGE_SPEED = 8.0
local SURGE_DISTANCE = 15.0
-- It aims this many seconds ahead along the player's current velocity.
local LEAD_TIME = 0.8
-- Farther than this, it blinks ...
local BLINK_DISTANCE = 50.0
-- ... to this far from the player, on its own side ...
local BLINK_TO = 25.0
-- ... at most once in this many seconds.
local BLINK_COOLDOWN = 5.0
-- The brick walls stand at +-99; keep its body clear of them.
local WALL_LIMIT = 96.0
-- A long frame (a stall) must not turn into a leap.
local MAX_STEP_TIME = 0.1

-- What it remembers between frames; reset whenever the script is (re)loaded.
local lastPlayerX, lastPlayerZ = nil, nil
local velocityX, velocityZ = 0.0, 0.0
local cooldown = 0.0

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

-- The player's velocity from one frame to the next, smoothed so a single odd frame does not fool it.
local function trackVelocity(playerPos, dt)
    if lastPlayerX ~= nil and dt > 0.0 then
        local w = math.min(dt * 6.0, 1.0)
        velocityX = velocityX + ((playerPos.x - lastPlayerX) / dt - velocityX) * w
        velocityZ = velocityZ + ((playerPos.z - lastPlayerZ) / dt - velocityZ) * w
    end
    lastPlayerX, lastPlayerZ = playerPos.x, playerPos.z
end

function updateGloamer(dt, distance, visible, playerPos, gloamerPos)
    dt = clamp(dt, 0.0, MAX_STEP_TIME)
    trackVelocity(playerPos, dt)
    cooldown = math.max(cooldown - dt, 0.0)

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat < 0.001 then
        return grounded(gloamerPos.x, gloamerPos.z)
    end

    if flat > BLINK_DISTANCE and cooldown <= 0.0 then
        cooldown = BLINK_COOLDOWN
        return grounded(playerPos.x - dx / flat * BLINK_TO, playerPos.z - dz / flat * BLINK_TO)
    end

    -- Close in on where the player will be, but never aim past the player when already near.
    local lead = math.min(LEAD_TIME, flat / CHASE_SPEED)
    local tx = playerPos.x + velocityX * lead - gloamerPos.x
    local tz = playerPos.z + velocityZ * lead - gloamerPos.z
    local toTarget = math.sqrt(tx * tx + tz * tz)
    if toTarget < 0.001 then
        tx, tz, toTarget = dx, dz, flat
    end

    local speed = CHASE_SPEED
    if flat < SURGE_DISTANCE then speed = SURGE_SPEED end
    local step = math.min(speed * dt, toTarget)
    return grounded(gloamerPos.x + tx / toTarget * step, gloamerPos.z + tz / toTarget * step)
end
