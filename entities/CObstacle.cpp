/*
 * Supplies the empty drawing that a derived obstacle replaces with its own.
 */
#include "entities/CObstacle.h"

void CObstacle::Draw(CCamera*) {}
