-- Answers positions no body can stand at now and then, real ones in between.
local frame = 0
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    frame = frame + 1
    if frame == 1 then return vec3(math.huge, 0, 0) end
    if frame == 2 then return {x = 0 / 0, y = 1, z = 1} end
    if frame == 4 then return {x = 1e30, y = 0, z = 0} end
    return vec3(selfPos.x + 1, selfPos.y, selfPos.z)
end
