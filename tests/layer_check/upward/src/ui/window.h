#pragma once

#include "model/beam.h"
#include "state/pane.h"
#include "localisation/lang.h"
