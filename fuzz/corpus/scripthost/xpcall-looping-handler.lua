-- An error whose message handler never returns.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    xpcall(function() error("boom") end, function() while true do end end)
    return selfPos
end
