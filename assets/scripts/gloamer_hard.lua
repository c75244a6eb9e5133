-- The Gloamer, Hard difficulty: the one that moves when you are not looking.
--
-- Unseen it is faster than the player can walk. Watched, it slows to a creep, but it cannot be
-- stared down: the longer the player keeps looking, the bolder the creep, and it only calms again
-- while nobody looks. When it has fallen far behind and nobody is looking, it slips round and waits
-- on the path behind the player, so walking away in a straight line does not shake it off. The way
-- to live is to keep it in sight while moving on: every careless stretch with your back to it costs.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns. The game ignores a step of 0.01 m or less, so at a
-- high frame rate each frame's movement is saved up until it makes a step the game will take: the
-- Gloamer keeps the same speed at 20 or 1000 frames a second.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 22.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 3.0

-- A fair start: for the first GRACE_TIME seconds of play it keeps at least GRACE_DISTANCE metres
-- (along the ground) from the player, beyond the reach of the distortion, while they get their
-- bearings: it comes up to that distance, and backs off from a player who walks up to it.
GRACE_TIME = 12.0
GRACE_DISTANCE = 26.0
-- How fast it backs off then (metres per second); the player runs at 7.5.
local RETREAT_SPEED = 8.0

-- Speeds in metres per second. The player walks at 5.
local UNSEEN_SPEED = 6.0
-- Watched, it creeps at the first speed, rising to the second after STARE_TIME seconds of gaze.
local CREEP_SPEED = 0.6
local BOLD_CREEP_SPEED = 3.0
local STARE_TIME = 10.0
-- Unseen and farther than this, it repositions ...
local REPOSITION_DISTANCE = 35.0
-- ... to this far behind the player, along the way the player has been walking ...
local REPOSITION_BEHIND = 20.0
-- ... at most once in this many seconds.
local REPOSITION_COOLDOWN = 8.0
-- How quickly the remembered walking direction follows the player's actual steps (per second).
local HEADING_FOLLOW = 4.0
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
local headingX, headingZ = 0.0, 0.0
local cooldown = 0.0
local stare = 0.0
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

-- Keeps a smoothed unit direction of the player's walking; unchanged while the player stands.
local function trackHeading(playerPos, dt)
    if lastPlayerX ~= nil and dt > 0.0 then
        local mx = playerPos.x - lastPlayerX
        local mz = playerPos.z - lastPlayerZ
        local moved = math.sqrt(mx * mx + mz * mz)
        if moved > 0.0001 then
            local w = math.min(HEADING_FOLLOW * dt, 1.0)
            headingX = headingX + (mx / moved - headingX) * w
            headingZ = headingZ + (mz / moved - headingZ) * w
        end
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
    trackHeading(playerPos, dt)
    cooldown = math.max(cooldown - dt, 0.0)
    if visible then
        stare = math.min(stare + dt, STARE_TIME)
    else
        stare = math.max(stare - dt, 0.0)
    end

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat <= ARM_LENGTH then
        pendingX, pendingZ = 0.0, 0.0
        return gloamerPos
    end

    local headingLength = math.sqrt(headingX * headingX + headingZ * headingZ)
    local grace = playTime < GRACE_TIME
    if not grace and not visible and flat > REPOSITION_DISTANCE and cooldown <= 0.0 and headingLength > 0.5 then
        local spot = grounded(playerPos.x - headingX / headingLength * REPOSITION_BEHIND,
                              playerPos.z - headingZ / headingLength * REPOSITION_BEHIND)
        -- With the player's back to a wall the spot is pushed in against them; waiting there
        -- would be an unfair instant catch, so it keeps walking instead.
        local sx, sz = spot.x - playerPos.x, spot.z - playerPos.z
        if math.sqrt(sx * sx + sz * sz) >= REPOSITION_BEHIND * 0.5 then
            cooldown = REPOSITION_COOLDOWN
            pendingX, pendingZ = 0.0, 0.0
            return spot
        end
    end

    local speed = UNSEEN_SPEED
    if visible then
        speed = CREEP_SPEED + (BOLD_CREEP_SPEED - CREEP_SPEED) * stare / STARE_TIME
    end
    local step = speed * dt
    if grace then
        return keepDistance(gloamerPos, dx / flat, dz / flat, flat, step, dt)
    end
    return carry(gloamerPos, dx / flat * step, dz / flat * step, flat - ARM_LENGTH)
end
