-- Formats a thousand 60 KB arguments into one result, inside C, every frame.
local s = string.rep('x', 60000)
local f = string.rep('%s', 1000)
local args = {}
for i = 1, 1000 do args[i] = s end
function updateGloamer(dt, d, v, p, self)
    pcall(string.format, f, table.unpack(args))
    return self
end
