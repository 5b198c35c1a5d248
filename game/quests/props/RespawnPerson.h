#pragma once
// Marks a volume where a rider may be put back; riding into it does nothing by itself.
#include "engine/core/Component.h"

class RespawnPerson : public engine::Component {};
