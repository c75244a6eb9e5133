-- Builds a heap of many small tables, then makes the collector walk all of it every frame.
local heap = {}
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    if #heap < 300000 then
        for i = 1, 1000 do heap[#heap + 1] = {} end
    end
    collectgarbage()
    return selfPos
end
