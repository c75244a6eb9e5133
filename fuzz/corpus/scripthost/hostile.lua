-- Tries every way out of the sandbox the host must refuse.
pcall(os.exit)
pcall(io.read)
pcall(debug.sethook)
pcall(require, "os")
pcall(load, string.dump(function() end))
pcall(setmetatable, {}, {__gc = function() while true do end end})
local s = pcall(string.rep, "x", 1e9)
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local t = {}
    for i = 1, 100 do t[#t + 1] = vec3(i, getTerrainHeight(i, -i), 0) end
    table.sort(t, function(a, b) return a.x > b.x end)
    return normalize(vec3(selfPos.x, selfPos.y, selfPos.z + distance(t[1], t[2])))
end
