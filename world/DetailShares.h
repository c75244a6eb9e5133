#pragma once
// How far into the fog the stand-ins take over, for each render quality: where the middle and far
// models replace the near ones, and beyond which the undergrowth is left out. At high the changes
// sit where the fog hides them; at low (what a software renderer gets, its scene drawn at half
// resolution or less) they come nearer, since there the game thread pays for every triangle and a
// tree's or a tuft's fine parts are a pixel or two.
#include "render/RenderQuality.h"

struct DetailShares {
    // Shares of the way from where the fog begins to where it is total.
    float mid = 0.0f;
    float far = 0.0f;
    float undergrowth = 0.0f;
    // Beyond this the Gloamer is drawn with its far model: deeper in than any other change, as it is
    // the one thing the player watches for.
    float gloamer = 0.0f;
};

// At low: the middle models from a fifth of the way in (about 5.6 units in the game's fog),
// beyond the trees a walker passes under; the far models from 35% (9 units), where the middle ones
// took over at high; the undergrowth left out from half way (12.5 units), where the fog has taken
// half of its dark colour; the Gloamer's far model from three quarters of the way (18.25 units).
inline constexpr DetailShares lowDetailShares{0.2f, 0.35f, 0.5f, 0.75f};

// The shares for `quality` (Low or High; Auto counts as High, the picture as made).
DetailShares detailSharesFor(RenderQuality quality);
