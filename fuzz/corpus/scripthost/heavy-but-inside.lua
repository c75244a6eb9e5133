-- Real work well above what a difficulty script needs, yet inside the budget every frame.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local x = 0
    for i = 1, 2000 do x = x + math.sin(i) end
    return vec3(selfPos.x, selfPos.y, selfPos.z + x * 0)
end
