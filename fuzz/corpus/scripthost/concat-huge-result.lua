-- Builds a 26 MB result inside table.concat, where no instruction runs, every frame.
local s = string.rep('x', 65536)
local t = {}
for i = 1, 400 do t[i] = s end
function updateGloamer(dt, d, v, p, self)
    pcall(table.concat, t)
    return self
end
