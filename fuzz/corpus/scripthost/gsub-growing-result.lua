-- Grows a gsub result by 60 KB per character matched, inside C, every frame.
local s = string.rep('x', 60000)
function updateGloamer(dt, d, v, p, self)
    pcall(string.gsub, s, '.', s)
    return self
end
