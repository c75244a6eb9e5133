-- The Gloamer, Normal difficulty: the stalker.
--
-- It follows the player at a steady pace below walking speed, weaving a little from side to side
-- as it comes, and it hesitates while the player looks straight at it. A player who keeps moving
-- always outpaces it; one who stands around for long will feel the screen start to crawl and then
-- be caught. It never takes shortcuts: no sudden rushes, no appearing behind you.
--
-- The game calls updateGloamer(dt, distance, visible, playerPos, gloamerPos) once per frame and
-- moves the Gloamer to the position it returns.

-- Screen distortion fades in from this distance (metres) ...
MAX_DISTORTION_DISTANCE = 18.0
-- ... and is at its strongest from this distance in.
MIN_DISTORTION_DISTANCE = 3.0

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
-- The brick walls stand at +-99; keep its body clear of them.
local WALL_LIMIT = 96.0
-- A long frame (a stall) must not turn into a leap.
local MAX_STEP_TIME = 0.1

local clock = 0.0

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

function updateGloamer(dt, distance, visible, playerPos, gloamerPos)
    dt = clamp(dt, 0.0, MAX_STEP_TIME)
    clock = clock + dt

    local dx = playerPos.x - gloamerPos.x
    local dz = playerPos.z - gloamerPos.z
    local flat = math.sqrt(dx * dx + dz * dz)
    if flat < 0.001 then
        return grounded(gloamerPos.x, gloamerPos.z)
    end

    local speed = STALK_SPEED
    if flat > SEARCH_DISTANCE then speed = SEARCH_SPEED end
    if visible then speed = WATCHED_SPEED end

    -- Never step past the player.
    local step = math.min(speed * dt, flat)
    local ux, uz = dx / flat, dz / flat
    -- The weave moves it across its path, never towards the player.
    local sway = math.cos(clock * 2.0 * math.PI / WEAVE_PERIOD) * WEAVE_WIDTH * (2.0 * math.PI / WEAVE_PERIOD) * dt
    local x = gloamerPos.x + ux * step - uz * sway
    local z = gloamerPos.z + uz * step + ux * sway
    return grounded(x, z)
end
