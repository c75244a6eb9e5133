-- The Gloamer, Hard difficulty: the one that moves when you are not looking.
--
-- Unseen it is faster than the player can walk. Watched, it all but freezes, creeping only a
-- little. When it has fallen far behind and nobody is looking, it slips round and waits on the
-- path behind the player, so walking away in a straight line does not shake it off. The way to
-- live is to keep turning round: every look buys time, every look away costs it.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 22.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 3.0

-- Speeds in metres per second. The player walks at 5.
local UNSEEN_SPEED = 5.5
local WATCHED_SPEED = 0.5
-- Unseen and farther than this, it repositions ...
local REPOSITION_DISTANCE = 35.0
-- ... to this far behind the player, along the way the player has been walking ...
local REPOSITION_BEHIND = 20.0
-- ... at most once in this many seconds.
local REPOSITION_COOLDOWN = 8.0
-- How quickly the remembered walking direction follows the player's actual steps (per second).
local HEADING_FOLLOW = 4.0
-- The brick walls stand at +-99; keep its body clear of them.
local WALL_LIMIT = 96.0
-- A long frame (a stall) must not turn into a leap.
local MAX_STEP_TIME = 0.1

-- What it remembers between frames; reset whenever the script is (re)loaded.
local lastPlayerX, lastPlayerZ = nil, nil
local headingX, headingZ = 0.0, 0.0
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

function updateGloamer(dt, distance, visible, playerPos, gloamerPos)
    dt = clamp(dt, 0.0, MAX_STEP_TIME)
    trackHeading(playerPos, dt)
    cooldown = math.max(cooldown - dt, 0.0)

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat < 0.001 then
        return grounded(gloamerPos.x, gloamerPos.z)
    end

    local headingLength = math.sqrt(headingX * headingX + headingZ * headingZ)
    if not visible and flat > REPOSITION_DISTANCE and cooldown <= 0.0 and headingLength > 0.5 then
        local spot = grounded(playerPos.x - headingX / headingLength * REPOSITION_BEHIND,
                              playerPos.z - headingZ / headingLength * REPOSITION_BEHIND)
        -- With the player's back to a wall the spot is pushed in against them; waiting there
        -- would be an unfair instant catch, so it keeps walking instead.
        local sx, sz = spot.x - playerPos.x, spot.z - playerPos.z
        if math.sqrt(sx * sx + sz * sz) >= REPOSITION_BEHIND * 0.5 then
            cooldown = REPOSITION_COOLDOWN
            return spot
        end
    end

    local speed = UNSEEN_SPEED
    if visible then speed = WATCHED_SPEED end
    local step = math.min(speed * dt, flat)
    return grounded(gloamerPos.x + dx / flat * step, gloamerPos.z + dz / flat * step)
end
