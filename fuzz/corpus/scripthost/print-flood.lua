-- Prints a huge line, and a thousand small ones, every frame.
local ok, big = pcall(string.rep, "y", 10000000)
if not ok then big = string.rep("y", 65536) end
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    print(big)
    for i = 1, 1000 do print("line", i) end
    return selfPos
end
