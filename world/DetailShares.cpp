/*
 * Chooses the fog shares for a quality; every value but Low, Auto included, gets the high set.
 */
#include "world/DetailShares.h"

#include "world/FarModel.h"
#include "world/FogFade.h"

DetailShares detailSharesFor(RenderQuality quality) {
    if (quality == RenderQuality::Low) return lowDetailShares;
    return DetailShares{midModelFogShare, farModelFogShare, undergrowthFogShare, gloamerFarFogShare};
}
