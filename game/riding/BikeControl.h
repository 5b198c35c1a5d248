#pragma once
// The ridden motorcycle's physics component: region volumes and markers recognise the bike by it.
#include "engine/core/Component.h"

class BikeControl : public engine::Component {};
