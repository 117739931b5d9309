#pragma once
// Hit feedback is owned by both stages; the field stage's code and tests name it from here.
#include "stage/hit_feedback.h"
