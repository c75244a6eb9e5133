-- Runs into the memory cap every frame.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local t = {}
    while true do t[#t + 1] = {} end
end
