/*
 * Records the column layout unchecked; a positive columns makes hasColumnGrid() true.
 */
#include "physics/StaticActor.h"

void StaticActor::setColumnGrid(float originX, float originZ, float cellSize, int columns) {
    gridOriginX_ = originX;
    gridOriginZ_ = originZ;
    gridCellSize_ = cellSize;
    gridColumns_ = columns;
}
