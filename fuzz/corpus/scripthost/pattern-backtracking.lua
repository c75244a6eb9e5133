-- A pattern that backtracks inside C: no instruction runs while it searches.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    string.find(string.rep("a", 50000), ".-.-.-.-b")
    return selfPos
end
