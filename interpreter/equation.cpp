#include "interpreter/equation.h"
