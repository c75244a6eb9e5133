-- Compares two long strings that differ only at the end, as fast as instructions allow.
local a = string.rep("z", 65000) .. "a"
local b = string.rep("z", 65000) .. "b"
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local less = 0
    while true do
        if a < b then less = less + 1 end
        if a == b then less = less - 1 end
    end
end
