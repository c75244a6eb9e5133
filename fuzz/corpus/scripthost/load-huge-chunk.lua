-- Parses a 15 MB comment every frame: a handful of instructions.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    load("--" .. string.rep("x", 15000000))
    return selfPos
end
