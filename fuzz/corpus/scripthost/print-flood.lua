-- Prints a huge line, and two hundred small ones, every frame: a flood that stays well inside the
-- processor-time limit even in a sanitizer build, so it is the console that it tests.
local ok, big = pcall(string.rep, "y", 10000000)
if not ok then big = string.rep("y", 65536) end
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    print(big)
    for i = 1, 200 do print("line", i) end
    return selfPos
end
