#include "platform/ui/Text.h"

namespace UI {} // namespace UI
