-- Raises a huge error message every frame.
local ok, big = pcall(string.rep, "x", 10000000)
if not ok then big = string.rep("x", 65536) end
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    error(big, 0)
end
