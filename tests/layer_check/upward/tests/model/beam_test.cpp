#include "model/beam.h"
#include "state/pane.h"
#include "girder.h"
