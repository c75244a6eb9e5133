-- Backtracking over a short subject: a long pattern of lazy items is enough.
function updateGloamer(dt, distance, visible, playerPos, selfPos)
    local subject = string.rep("a", 120)
    string.match(subject, string.rep("a-", 12) .. "b")
    for word in string.gmatch(subject, ".-.-.-b") do end
    string.gsub(subject, "(.-)(.-)(.-)b", "%3")
    return selfPos
end
