-- Recurses until the stack gives out, every frame.
local function deeper(n) return deeper(n + 1) + 1 end
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    return deeper(0)
end
