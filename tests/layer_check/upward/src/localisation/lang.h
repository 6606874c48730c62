#pragma once

#include "model/beam.h"
