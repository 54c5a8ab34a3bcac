#include "platform/packages/weapons/damage_record.h"
