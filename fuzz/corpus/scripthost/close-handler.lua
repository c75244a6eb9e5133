-- A to-be-closed value whose handler loops, closed by the budget's own stop.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local guard <close> = setmetatable({}, {__close = function() while true do end end})
    while true do end
end
