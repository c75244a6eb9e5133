-- Feeds the parser an endless comment, a few instructions per 60 KB.
local piece = string.rep("-", 60000)
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    load(function() return piece end)
    return selfPos
end
