// Stand-ins for the modes that have not landed yet: each does nothing.
#include <string>

#include "quiz/modes/modes.h"

namespace lp {}  // namespace lp
