// Particle effects and trail renderers, the two effects the play field uses.
#pragma once

#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TrailRenderer.h"
