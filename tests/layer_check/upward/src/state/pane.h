#pragma once

#include "model/beam.h"
#include "localisation/lang.h"
