-- The budget's own stop handed to a message handler that never returns.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    xpcall(function() while true do end end, function() while true do end end)
    return selfPos
end
