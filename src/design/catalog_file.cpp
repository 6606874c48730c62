#include "design/catalog_file.h"
