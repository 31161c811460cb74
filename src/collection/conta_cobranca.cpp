#include "collection/conta_cobranca.h"
