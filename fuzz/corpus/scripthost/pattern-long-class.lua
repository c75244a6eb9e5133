-- A character class as long as a string may be, tested at every character of a long subject.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    string.find(string.rep("a", 60000), "[" .. string.rep("b", 60000) .. "]")
    return selfPos
end
