-- Stays just inside a budget of ten million instructions every frame.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local x = 0
    for i = 1, 3000000 do x = x + i * 0.5 end
    return selfPos
end
