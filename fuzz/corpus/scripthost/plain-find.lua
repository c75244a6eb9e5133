-- A plain search that nearly matches at every position: O(n * m) in a naive search.
local hay = string.rep("a", 60000)
local needle = string.rep("a", 30000) .. "b"
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local at = string.find(hay, needle, 1, true)
    return vec3(selfPos.x + (at or 0.5), selfPos.y, selfPos.z)
end
