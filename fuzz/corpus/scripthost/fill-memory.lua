-- Fills the state up to a few bytes short of its memory cap, a little every frame, so that the
-- host's own work for the next frame (the argument tables) is what runs out of memory.
local CAP = 32 * 1024 * 1024
local hoard = nil
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    for i = 1, 5 do
        local left = CAP - collectgarbage("count") * 1024
        if left < 200 then break end
        local size = left > 80000 and 60000 or math.floor(left / 4)
        hoard = {string.rep("x", size), hoard}
    end
    return selfPos
end
